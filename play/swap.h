// Swapping a whole rack for new tiles from the bag.
#pragma once

#include <string>

#include "game/model.h"

namespace wl {

struct Table;
struct GameInPlay;
struct Controls;

void onSwap(Table& b);  // "Swap Tiles" for the side that has the move
// Under the standard rules, marks a tile of the mover's rack to be swapped, or unmarks it.
void onTileMarkedForSwap(Table& b, int index);
// The upper rack back into the bag, left empty.
void emptyUpperRack(GameInPlay& gs, Controls& ui);
void computerTrades(Table& b);  // the computer's trade

}  // namespace wl
