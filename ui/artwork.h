// The game's pictures, painted from the model: board, tile faces, background.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

namespace wl::art {

inline const QColor kPanelBlue(0, 0, 64);
inline const QColor kTileFace(255, 200, 130);

// The board picture, 657 by 554 pixels: grid, labels, premium squares, centre star.
void paintBoard(QPainter& p, const QRect& area);
// A tile face; an empty letter paints the plain tile of the blanks and rack covers.
void paintTile(QPainter& p, const QRect& area, QChar letter, int value);
// The window's background.
void paintBackground(QPainter& p, const QRect& area, int panelLeftPx);

}  // namespace wl::art
