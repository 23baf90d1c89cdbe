// The turns of a game in order, each as what happened to the model: the words and how the
// mover's total moved, a rejected word, a pass, a change of tiles, the final tally. The
// move list and the last move's outline are drawn from it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/model.h"

namespace wl {

enum class RuleSet : std::uint8_t { Classic, Standard };

enum class TurnKind { Word, Rejected, Pass, Swap, Trade, Tally };

struct Turn {
    Side mover = Side::PlayerOne;
    TurnKind kind = TurnKind::Pass;
    std::vector<std::string> words;
    bool acrossOnly = false;                 // the classic rules' one word runs across
    long long wordsScore = 0;                // the "This Round" score
    bool doubled = false;                    // the game's first score counts twice
    long long bonus = 0;                     // added to the bonus box
    std::array<long long, 2> gained{};       // how each total moved, by index(Side)
    std::array<long long, 2> totals{};       // after the turn
    std::array<int, 2> leftOnRack{};         // the tally: values left on the racks
    std::array<std::string, 2> lettersLeft;  // the tally: "E, Q" or "" for an empty rack
    int wentOut = -1;        // the tally: index(Side) of the side that used every tile, or -1
    std::vector<int> tiles;  // laid for good this turn
    std::string rack;        // the mover's letters before the turn, '?' for a blank
    std::string placed;      // a word's first square and way: "H8 across"
    std::string changed;     // a swap or trade: the letters given back; a rejected word: its
                             // tiles that left the game
    friend bool operator==(const Turn&, const Turn&) = default;
};

// What the verdict knew that the model after the turn no longer shows.
struct TurnNote {
    bool rejected = false;
    bool traded = false;
    std::vector<std::string> words;  // of the rejected move
    // Tiles the mover put back in the bag, as the peer told them: a swap may draw some of
    // them again.
    std::vector<int> returned;
    bool acrossOnly = false;  // the rejected move's one classic word ran across
};

// The words a move makes by the rules in force: the model before it and the tiles laid.
using WordsOfMove = std::function<std::vector<std::string>(
    const GameModel& before, const std::vector<int>& laid, const GameModel& after)>;

// The turn `mover` has just ended, from the model at the last hand-over and now.
Turn turnBetween(const GameModel& before, const GameModel& after, Side mover, const TurnNote& note,
                 const WordsOfMove& wordsOf);
// The final tally, from the model before and after it; `wentOut` is the side that used
// every tile, if one did.
Turn tallyBetween(const GameModel& before, const GameModel& after, std::array<int, 2> leftOnRack,
                  const Side* wentOut);

// A square as the move list names it: "H8" for column 8, row 8; columns run A to O.
std::string squareName(int column, int row);
// Where the tiles laid make their word, from the game after them: the first square of the
// word along the line the tiles share, and which way it runs ("H8 across"). A single tile
// runs across when it touches a tile across, down otherwise.
std::string placementOf(const GameModel& after, const std::vector<int>& laid);
// Tiles with their squares in the order they stand, "C G8, A H8, t I8": a blank as its
// letter in small.
std::string tilesWithSquares(const GameModel& game, std::vector<int> tiles);
// The letters of tiles, '?' for a blank.
std::string lettersOf(const std::vector<int>& tiles);

// The words box after a turn that laid tiles, as the rules in force show its words: the
// classic rules show the down word, then "2-" and the across word on a line of its own.
std::string wordsBoxOf(const Turn& t, RuleSet rules);

// The two totals before the first turn and after each, for a chart of the game.
std::vector<std::array<long long, 2>> totalsByTurn(const std::vector<Turn>& turns);

// One line of the move list. `upperName` is "Computer" or "Player Two".
std::string describe(const Turn& t, const std::string& upperName);

// The tally explained, a line for each side: the total before it, what was added or taken
// off and why, and the final total, as in "The computer: 142 - 7 for E, Q left on the
// rack = 135". `capital` starts a line of its own; without it the side is named as inside
// a sentence ("the computer 142 - 7 ...").
std::string tallyOf(const Turn& t, Side side, const std::string& upperName, bool capital);
// "Game over: Player One 167, the computer 135. Player One wins."
std::string gameOverLine(const Turn& t, const std::string& upperName);

}  // namespace wl
