// Swapping a whole rack for new tiles from the bag.
#pragma once

#include <string>

namespace wl {

struct Board;

// Puts the tile of a rack slot text back into the bag; with `announce`, tells the peer.
void ReturnTileToBag(Board& b, const std::string& slotText, bool announce);

void Command6_Click(Board& b);   // "Swap Tiles" for the side that has the move
void SwapCompPieces(Board& b);   // Player Two's swap
void ClearCompPieces(Board& b);  // the upper rack back into the bag, left empty
void Command7_Click(Board& b);   // the computer's trade

}  // namespace wl
