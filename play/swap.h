// Swapping a whole rack for new tiles from the bag.
#pragma once

#include <string>

namespace wl {

struct Board;

// Puts the tile of a rack slot text back into the bag; with `announce`, tells the peer.
void returnTileToBag(Board& b, const std::string& slotText, bool announce);

void onSwap(Board& b);          // "Swap Tiles" for the side that has the move
void swapUpperRack(Board& b);   // Player Two's swap
void emptyUpperRack(Board& b);  // the upper rack back into the bag, left empty
void computerTrades(Board& b);  // the computer's trade

}  // namespace wl
