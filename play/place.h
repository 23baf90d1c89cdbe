// Laying a tile: a click on a rack tile, then a click on a board square.
#pragma once

namespace wl {

struct Table;

void onTileClicked(Table& b, int index);
// A tile laid this move back to its rack slot: a double-click, a drag back to the rack.
void onTileBackToRack(Table& b, int index);
// With a tile picked, lays it on the square; with none, puts the typing cursor there.
void onBoardClicked(Table& b, int x, int y);  // twips from the board picture's corner

}  // namespace wl
