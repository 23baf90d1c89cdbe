// Ending a move: score it, check its words, commit or reject it, hand the turn over.
#pragma once

#include <bitset>
#include <string>

#include "table/gameinplay.h"

namespace wl {

struct Table;

// Scores the move in progress by the rules in force, checks its words, and commits or
// rejects it, handing the turn over. False when the placement was refused: the move stays
// laid out and the mover keeps the turn.
bool scoreMove(Table& b);

// Makes the move's tiles permanent, except on squares that hold a letter already: those
// go back to their slots, as do tiles laid in the margin. Returns the tiles that went
// onto the board.
std::bitset<kTileCount + 1> commitMove(GameInPlay& gs);

}  // namespace wl
