// The standard rules: where the tiles of a move may lie, and every word the move makes
// with its score. A pure function of the board: nothing is used up.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/types.h"
#include "game/rules.h"

namespace wl {

// Checks and scores the move in moveTiles against the board. `rackTiles` is how many
// tiles the mover's rack held before the move.
StandardMove findStandardMove(const GameState& gs, int rackTiles);

}  // namespace wl
