// Ending a move: score it, check its words, commit or reject it, hand the turn over.
#pragma once

#include <bitset>
#include <string>

#include "table/state.h"

namespace wl {

struct Table;

// Scores the move in progress by the rules in force, checks its words, and commits or
// rejects it, handing the turn over. False when the placement was refused: the move stays
// laid out and the mover keeps the turn.
bool scoreMove(Table& b);

// Makes the move's tiles permanent: moveTiles into boardTiles, except on squares
// that hold a letter already. Returns the tile numbers that went onto the board.
std::bitset<kTileCount + 1> commitMove(GameState& gs);

}  // namespace wl
