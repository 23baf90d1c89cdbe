// Laying a tile: a click on a rack tile, then a click on a board square.
#pragma once

namespace wl {

struct Board;

void onTileClicked(Board& b, int index);
void onBoardClicked(Board& b, int x, int y);  // twips from the board picture's corner

}  // namespace wl
