// Draws the game's icon as PNG files at the sizes desktops ask for, the same picture as
// data/wordlark.svg: a letter tile on a green square.
//
//   render_icon OUTPUT_FOLDER     (writes OUTPUT_FOLDER/<size>/wordlark.png)
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) return 2;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 256.0, size / 256.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#1e5a46"));
        p.drawRoundedRect(QRectF(8, 8, 240, 240), 36, 36);
        p.setPen(QPen(QColor("#96643c"), 8));
        p.setBrush(QColor("#ffc882"));
        p.drawRoundedRect(QRectF(40, 40, 176, 176), 22, 22);
        p.setPen(QColor("#2a1a0a"));
        QFont letter("DejaVu Sans");
        letter.setBold(true);
        letter.setPixelSize(120);
        p.setFont(letter);
        p.drawText(QRectF(40, 40, 168, 176), Qt::AlignCenter, "W");
        letter.setPixelSize(34);
        p.setFont(letter);
        p.drawText(QRectF(172, 168, 40, 40), Qt::AlignCenter, "4");
        p.end();
        const QString folder = QString("%1/%2").arg(argv[1]).arg(size);
        QDir().mkpath(folder);
        if (!image.save(folder + "/wordlark.png")) return 1;
    }
    return 0;
}
