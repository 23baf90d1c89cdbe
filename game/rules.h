// The rules of both rule sets as pure functions of the board: where a move's tiles may
// lie, which words they make and what those score. Nothing is used up here; the verdict
// does that with what these return.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/types.h"
#include "game/model.h"

namespace wl {

// A tile as the rules read it: its letter, upper case, and its value. A blank shows the
// letter it stands for, worth 0 (one not yet named reads as its text begins, 'B').
struct Face {
    char letter = 0;  // 0: no tile
    std::uint8_t value = 0;
    explicit operator bool() const { return letter != 0; }
};

// What the rules see of a game: each square's tile for good and the tile laid on it this
// move (the two may share a square), and the premiums still unused. Made once from the
// model; a search lays and lifts its trial tiles here without touching the game.
struct RulesBoard {
    std::array<std::array<Face, kBoardSize + 2>, kBoardSize + 2> board{}, laid{};
    std::array<std::array<Premium, kBoardSize + 1>, kBoardSize + 1> premiums{};
    bool hasBoard(int c, int r) const { return onBoard(c, r) && board[c][r]; }
    bool hasLaid(int c, int r) const { return onBoard(c, r) && laid[c][r]; }
};

// The board of a game, with the tiles laid this move; laid tiles off the board are not
// the rules' business.
RulesBoard rulesBoardOf(const GameModel& game);
Face faceOf(const GameModel& game, int tile);

// The classic rules: at most one down word and one across word.
struct MoveWords {
    std::string downWord;
    std::string acrossWord;
    double downScore = 0;
    double acrossScore = 0;
    bool tripleWordUsed = false;
    bool doubleWordUsed = false;
    // The last square of each premium kind under the move; column 0 when none.
    Square tripleWordSquare, doubleWordSquare, tripleLetterSquare, doubleLetterSquare;
    // Every premium square under the move, in the order the scan meets them.
    std::array<Square, kBoardSize * kBoardSize> premiumsUsed{};
    int premiumCount = 0;
    bool coversCentreRow = false;  // a tile of the move lies on the centre row
    double moveScore = 0;
};

// Scans the board for at most one down word and one across word of the tiles laid. The
// down scan counts the premium squares under the move's tiles.
MoveWords classicWords(const RulesBoard& board);

// What a move adds to the mover's total by the classic rules: the round, doubled when it
// is the game's first score, and 50 for each word of eight letters.
long long classicPoints(const MoveWords& words, bool firstScoreDoubles);

// The standard rules.
enum class Placement {
    Legal,
    NotInLine,       // the tiles are not in one row or one column
    Gap,             // a square between the first and last tile is empty
    FirstOffCentre,  // the first word does not cover the centre square
    FirstTooShort,   // the first word has one tile
    NotJoined,       // a later word touches no tile on the board
};

// The message that names a broken placement rule; empty for a legal one.
const char* placementMessage(Placement p);

struct FoundWord {
    std::string text;
    int score = 0;
};

struct StandardMove {
    Placement placement = Placement::Legal;
    int tilesLaid = 0;
    bool firstMove = false;        // the board was empty
    std::vector<FoundWord> words;  // the main word first, then the cross words
    int wordsScore = 0;            // all words, doubled for a first move
    bool allSeven = false;         // seven tiles laid from a full rack
    int bonus = 0;                 // 50 for all seven
    int score = 0;                 // wordsScore + bonus
    // The premium squares under the tiles laid, to be used up when the move is committed.
    std::array<Square, kRackSlots> premiumsUsed{};
    int premiumCount = 0;
};

constexpr int kAllSevenBonus = 50;

// Checks and scores the tiles laid against the board. `rackTiles` is how many tiles the
// mover's rack held before the move.
StandardMove standardMove(const RulesBoard& board, int rackTiles);

// The whole word through a square along a line, the board's letters and the laid tiles
// together; empty when the square holds neither.
std::string wordAlong(const RulesBoard& board, int column, int row, bool across);

}  // namespace wl
