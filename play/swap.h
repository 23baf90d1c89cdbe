// Swapping a whole rack for new tiles from the bag.
#pragma once

#include <string>

#include "game/model.h"

namespace wl {

struct Table;
struct GameInPlay;
struct Controls;

void onSwap(Table& b);  // "Swap Tiles" for the side that has the move
// The upper rack back into the bag, left empty.
void emptyUpperRack(GameInPlay& gs, Controls& ui);
void computerTrades(Table& b);  // the computer's trade

}  // namespace wl
