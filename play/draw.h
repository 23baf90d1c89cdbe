// Filling the racks from the bag.
#pragma once

#include "game/apply.h"

namespace wl {

struct Table;

// Tiles out of the bag as the old program drew them: 1200 random tries, then a scan from
// tile 1. The computer's rack draws no blank, except from a networked game's bag.
DrawTile drawFromBag(Table& b);

// A rack's empty slots filled, outside a move: a new game's.
void drawLowerRack(Table& b);  // Player One's rack, top 9200
void drawUpperRack(Table& b);  // the upper rack, top 120

}  // namespace wl
