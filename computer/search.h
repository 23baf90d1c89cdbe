// The classic computer's search: a randomised generate-and-test over the rack letters,
// threading one letter already on the board into each arrangement.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace wl {

class Host;
class WordIndex;
struct GameModel;

// What the search reads and changes, what it shows, and the platform it runs on.
struct SearchContext {
    GameModel& game;
    // The centre has been seeded this turn; a hint's Stop was pressed.
    bool& centreSeeded;
    const bool& stopHintRequested;
    const WordIndex* words;  // none before the list is loaded: no word is found
    Host& host;              // random numbers, and events let run while it searches
    bool quick = false;      // Quick Search: fewer tries of the short picks
    bool standardRules = false;
    // The search display: the arrangement tried last, and the last one in the word list.
    std::string& triedWord;
    std::string& foundWord;
    // A tile drawn from the bag to seed the centre: shown at once.
    std::function<void(int tile)> seeded;
};

// Searches the upper rack (or, for a hint, Player One's) for a word that fits the board.
// When one is found its tiles are laid from their slots and the word is returned; when
// none is found, or a hint is stopped, the board and rack are as they were, but for a tile
// the classic opening drew from the bag to the centre.
// Lets events run throughout, and shows what it tries in the search display.
std::optional<std::string> searchRack(SearchContext& context, bool hint);

// How many random picks of each number of letters, 8..1, to try (the computer's table).
int computerTries(int letterCount, bool quickSearch);
int hintTries(int letterCount);

}  // namespace wl
