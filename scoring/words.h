// Finding the words a move made and what they score, by the classic rules: at most one
// down word and one across word. A pure function of the board: nothing is used up.
#pragma once

#include <array>
#include <string>

#include "core/state.h"
#include "core/types.h"
#include "game/rules.h"

namespace wl {

// Scans the board for at most one down word and one across word of the move in
// moveTiles. The down scan counts the premium squares under the move's tiles.
MoveWords findMoveWords(const GameState& gs);

}  // namespace wl
