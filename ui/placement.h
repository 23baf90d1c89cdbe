// Where the program's own top-level windows go: dialogs and side windows open over the
// main window and lie wholly on the screen that holds it, even when it stands at an edge.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace wl {

// The rectangle moved, as little as it can be, to lie within the area; one larger than
// the area keeps its top-left corner at the area's.
QRect keepWithin(QRect wanted, const QRect& area);

// Where to move() a top-level window whose client area is `size`: centred on `over`,
// frame included, and moved wholly onto the screen that holds `over` (the primary screen
// when there is none).
QPoint placeOver(QSize size, const QWidget* over);
// The same for a window already shown, whose size and frame are now known.
void placeShownOver(QWidget& window, const QWidget* over);

}  // namespace wl
