// The classic computer's search: a randomised generate-and-test over the rack letters,
// threading one letter already on the board into each arrangement.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace wl {

class WordIndex;
struct GameModel;

// What the search reads and changes, and what it shows. It runs beside the window on its
// own copy of the model: it touches nothing else.
struct SearchContext {
    GameModel& game;
    // The centre has been seeded this turn.
    bool& centreSeeded;
    // Set from the window to end the search: a hint stopped, or the game it was for ended.
    const std::atomic<bool>& stop;
    const WordIndex* words;          // none before the list is loaded: no word is found
    std::function<double()> random;  // uniform in [0, 1)
    bool quick = false;              // Quick Search: fewer tries of the short picks
    bool standardRules = false;
    // The search display: the arrangement tried last, and the last one in the word list.
    std::string& triedWord;
    std::string& foundWord;
};

// Searches the upper rack (or, for a hint, Player One's) for a word that fits the board.
// When one is found its tiles are laid from their slots and the word is returned; when
// none is found, or the search is stopped, the board and rack are as they were, but for a tile
// the classic opening drew from the bag to the centre.
std::optional<std::string> searchRack(SearchContext& context, bool hint);

// How many random picks of each number of letters, 8..1, to try (the computer's table).
int computerTries(int letterCount, bool quickSearch);
int hintTries(int letterCount);

}  // namespace wl
