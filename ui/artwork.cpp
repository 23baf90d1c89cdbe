/*
 * Paints the game's pictures with QPainter: the board with lettered columns, numbered rows,
 * premium squares and centre star; a tile face with its letter and value; and the window
 * background with its panel strip. The board's grid is placed from the hit test's twip constants
 * rather than from the area's size, so painted squares sit exactly where clicks are resolved.
 * paintBoard and paintTile wrap their work in save and restore, leaving the caller's pen, font and
 * transform as they were.
 */
#include "ui/artwork.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "core/tileset.h"
#include "core/types.h"

namespace wl::art {

namespace {

// Grid lines in board-picture pixels, from the hit test's twips.
double columnEdge(int i) {
    // Edge i is the left edge of column i + 1, and i = kBoardSize gives the right edge of the last
    // column; dividing as a double keeps fractions of a pixel.
    return (kHitMarginX + kSquarePitchX * i) / double(kTwipsPerPixel);
}
double rowEdge(int i) {
    return (kHitMarginY + kHitPitchY * i) / double(kTwipsPerPixel);
}

// Ten points alternate between the full radius and 0.42 of it, starting straight up at -π/2 and
// turning π/5 each step, which closes a five-pointed star.
void star(QPainter& p, QPointF centre, double radius) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 == 0 ? radius : radius * 0.42;
        double a = -M_PI / 2 + i * M_PI / 5;
        QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    p.fillPath(path, Qt::black);
}

}  // namespace

void paintBoard(QPainter& p, const QRect& area) {
    p.save();
    p.translate(area.topLeft());
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, area.width(), area.height()), QColor(226, 214, 188));
    QFont label = p.font();
    label.setPixelSize(13);
    label.setBold(true);
    p.setFont(label);
    p.setPen(QColor(60, 40, 20));
    for (int c = 1; c <= kBoardSize; ++c) {
        // Column letters fill the strip above the grid and the strip from the grid's bottom edge
        // to the area's bottom, so only the bottom strip depends on the area's height; column 1 is
        // 'A'.
        QRectF top(columnEdge(c - 1), 0, columnEdge(c) - columnEdge(c - 1), rowEdge(0));
        QRectF bottom(top.left(), rowEdge(kBoardSize), top.width(),
                      area.height() - rowEdge(kBoardSize));
        QString letter(QChar('A' + c - 1));
        p.drawText(top, Qt::AlignCenter, letter);
        p.drawText(bottom, Qt::AlignCenter, letter);
    }
    for (int r = 1; r <= kBoardSize; ++r) {
        QRectF left(0, rowEdge(r - 1), columnEdge(0), rowEdge(r) - rowEdge(r - 1));
        QRectF right(columnEdge(kBoardSize), left.top(), area.width() - columnEdge(kBoardSize),
                     left.height());
        p.drawText(left, Qt::AlignCenter, QString::number(r));
        p.drawText(right, Qt::AlignCenter, QString::number(r));
    }
    // Copied from the bold label font, so premium captions are bold too, at 10 pixels.
    QFont small = p.font();
    small.setPixelSize(10);
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            QRectF sq(columnEdge(c - 1), rowEdge(r - 1), columnEdge(c) - columnEdge(c - 1),
                      rowEdge(r) - rowEdge(r - 1));
            // Codes other than the four matched keep a white fill and black ink but still print if
            // not empty; a code prints as its first two characters over the rest, so "3XWS" shows
            // "3X" above "WS".
            const std::string& code = initialPremium(c, r);
            QColor fill = Qt::white, ink = Qt::black;
            if (code == "3XWS")
                fill = QColor(205, 30, 30), ink = Qt::white;
            else if (code == "2XWS")
                fill = QColor(245, 165, 180);
            else if (code == "3XLS")
                fill = QColor(20, 50, 150), ink = Qt::white;
            else if (code == "2XLS")
                fill = QColor(150, 200, 240);
            p.fillRect(sq, fill);
            if (!code.empty()) {
                p.setFont(small);
                p.setPen(ink);
                p.drawText(sq, Qt::AlignCenter,
                           QString::fromLatin1(code.substr(0, 2).c_str()) + "\n" +
                               QString::fromLatin1(code.substr(2).c_str()));
            }
            // Drawn after the square's fill and caption so the star lies on top of them.
            if (c == kCentre && r == kCentre) star(p, sq.center(), sq.height() * 0.4);
        }
    // Grid lines come last, kBoardSize + 1 each way, over every fill.
    p.setPen(QPen(QColor(90, 80, 70), 1));
    for (int i = 0; i <= kBoardSize; ++i) {
        p.drawLine(QPointF(columnEdge(i), rowEdge(0)), QPointF(columnEdge(i), rowEdge(kBoardSize)));
        p.drawLine(QPointF(columnEdge(0), rowEdge(i)), QPointF(columnEdge(kBoardSize), rowEdge(i)));
    }
    p.restore();
}

void paintTile(QPainter& p, const QRect& area, QChar letter, int value) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the one-pixel outline falls on pixel centres inside the area.
    QRectF r = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, kTileFace.lighter(115));
    g.setColorAt(1, kTileFace.darker(112));
    p.setBrush(g);
    p.setPen(QPen(QColor(150, 100, 50), 1));
    p.drawRoundedRect(r, 3, 3);
    p.setPen(QPen(QColor(255, 240, 210), 1));
    p.drawLine(r.topLeft() + QPointF(2, 1), r.topRight() + QPointF(-2, 1));
    p.drawLine(r.topLeft() + QPointF(1, 2), r.bottomLeft() + QPointF(1, -2));
    if (!letter.isNull()) {
        QFont f = p.font();
        f.setBold(true);
        // Letter type is 62% of the tile's height but at least 10 pixels, the value 28% but at
        // least 7: a 40-pixel tile gets 24 and 11 pixels.
        f.setPixelSize(std::max(10, area.height() * 62 / 100));
        p.setFont(f);
        p.setPen(QColor(40, 25, 10));
        // The letter is centred in the tile less its right 22%, leaving the bottom-right corner to
        // the value.
        QRectF letterBox = r.adjusted(0, 0, -r.width() * 0.22, 0);
        p.drawText(letterBox, Qt::AlignCenter, QString(letter));
        QFont s = f;
        s.setBold(false);
        s.setPixelSize(std::max(7, area.height() * 28 / 100));
        p.setFont(s);
        p.drawText(r.adjusted(0, 0, -2, -1), Qt::AlignRight | Qt::AlignBottom,
                   QString::number(value));
    }
    p.restore();
}

void paintBackground(QPainter& p, const QRect& area, int panelLeftPx) {
    // The glow centres at 40% across and 45% down with a radius of 80% of the width; the panel
    // strip then covers it from panelLeftPx to the right edge.
    QRadialGradient g(area.width() * 0.4, area.height() * 0.45, area.width() * 0.8);
    g.setColorAt(0, QColor(34, 92, 78));
    g.setColorAt(1, QColor(12, 40, 36));
    p.fillRect(area, g);
    p.fillRect(QRect(panelLeftPx, 0, area.width() - panelLeftPx, area.height()), kPanelBlue);
}

}  // namespace wl::art
