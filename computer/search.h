// The classic computer's search: a randomised generate-and-test over the rack letters,
// threading one letter already on the board into each arrangement.
#pragma once

#include <optional>
#include <string>

namespace wl {

struct Board;

// Searches the upper rack (or, for a hint, Player One's) for a word that fits the board.
// When one is found its tiles are laid out in moveTiles and the word is returned; when
// none is found, or a hint is stopped, the board and rack are as they were.
// Lets events run throughout, and shows what it tries in the search display.
std::optional<std::string> searchRack(Board& b, bool hint);

// Draws for one try of each draw size 8..1 (the computer's table).
int computerTries(int drawSize, bool quickSearch);
int hintTries(int drawSize);

}  // namespace wl
