#include "ui/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace wl {

QRect keepWithin(QRect r, const QRect& area) {
    const int left = std::max(area.left(), std::min(r.left(), area.right() - r.width() + 1));
    const int top = std::max(area.top(), std::min(r.top(), area.bottom() - r.height() + 1));
    r.moveTopLeft(QPoint(left, top));
    return r;
}

namespace {

// The free area of the screen that holds `over`, or of the primary screen.
QRect screenArea(const QWidget* over, QSize fallback) {
    const bool shown = over && over->isVisible();
    QScreen* screen = shown ? over->screen() : nullptr;
    if (shown) {
        if (QScreen* at = QGuiApplication::screenAt(over->frameGeometry().center())) screen = at;
    }
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), fallback);
}

}  // namespace

void placeShownOver(QWidget& window, const QWidget* over) {
    QRect framed = window.frameGeometry();
    const QRect area = screenArea(over, framed.size());
    framed.moveCenter(over && over->isVisible() ? over->frameGeometry().center() : area.center());
    window.move(keepWithin(framed, area).topLeft());
}

QPoint placeOver(QSize size, const QWidget* over) {
    const bool shown = over && over->isVisible();
    const QRect area = screenArea(over, size);
    // The new window's frame is not known before it is shown: the main window's is a
    // good guess, as the same window manager draws both.
    QMargins frame;
    if (shown) {
        const QRect outer = over->frameGeometry(), inner = over->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    QRect framed(QPoint(0, 0), size.grownBy(frame));
    framed.moveCenter(shown ? over->frameGeometry().center() : area.center());
    return keepWithin(framed, area).topLeft();
}

}  // namespace wl
