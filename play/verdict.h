// The player's word on a move's words, asked before the move is applied: the one place
// the player is asked about a word the store does not hold.
#pragma once

#include <optional>
#include <vector>

#include "game/apply.h"

namespace wl {

struct Table;

// Looks up each word of the move laid out, by the rules in force: the classic rules ask
// about every word the store lacks (Yes adds it), the standard rules stop at the first.
// Nothing, with the player told, when the store could not answer: the move is not judged.
std::optional<std::vector<WordCheck>> judgeMove(Table& b);

}  // namespace wl
