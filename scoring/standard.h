// The standard rules: where the tiles of a move may lie, and every word the move makes
// with its score. A pure function of the board: nothing is used up.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/state.h"
#include "core/types.h"

namespace wl {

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

// Checks and scores the move in moveTiles against the board. `rackTiles` is how many
// tiles the mover's rack held before the move.
StandardMove findStandardMove(const GameState& gs, int rackTiles);

}  // namespace wl
