// Swapping a whole rack for new tiles from the bag.
#pragma once

#include <string>

#include "game/model.h"

namespace wl {

struct Table;
struct GameInPlay;
struct Controls;

void onSwap(Table& b);  // "Swap Tiles" for the side that has the move
// A player's rack back into the bag, the peer told of each slot, left empty.
void returnRackToBag(Table& b, Side side);
// The upper rack back into the bag, left empty.
void emptyUpperRack(GameInPlay& gs, Controls& ui);
void computerTrades(Table& b);  // the computer's trade

}  // namespace wl
