// The expert opponent: every legal move on the board, generated from anchor squares with
// cross-check sets and a walk of the word graph both ways around the anchor, and the
// best of them by the rules in force.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/types.h"
#include "game/model.h"
#include "game/rules.h"

namespace wl {

class WordGraph;

struct PlacedTile {
    int column = 0;
    int row = 0;
    char letter = 0;     // 'A'..'Z'
    bool blank = false;  // a blank standing for the letter
};

struct ExpertMove {
    std::array<PlacedTile, kRackSlots> tiles{};
    int count = 0;
    bool across = true;
    int score = 0;  // by the standard rules
};

using TileCounts = std::array<int, 27>;  // tiles of each letter A..Z, then blanks

// The board and a rack as the generator reads them.
struct ExpertPosition {
    char letter[kGridSize][kGridSize] = {};  // [column][row]; 0 for an empty square
    uint8_t value[kGridSize][kGridSize] = {};
    uint8_t letterTimes[kGridSize][kGridSize] = {};  // premiums still on empty squares
    uint8_t wordTimes[kGridSize][kGridSize] = {};
    int rack[27] = {};  // tiles of each letter A..Z, then blanks
    int rackTiles = 0;
    bool boardEmpty = true;
};

// Made once for a search, from the board as the rules read it and the rack's tiles.
ExpertPosition expertPosition(const RulesBoard& board, const TileCounts& rack);
// The tiles a side holds, laid this move or not, by letter.
TileCounts rackCounts(const GameModel& game, Side side);
// The letter index a tile counts under: 0..25, 26 for a blank.
int countIndex(int tile);

// Calls `visit` once for every legal move: tiles from the rack in one row or column,
// forming a word of the list through or beside the board's tiles, every cross word one
// too, the first move covering the centre.
void generateMoves(const ExpertPosition& p, const WordGraph& graph,
                   const std::function<void(const ExpertMove&)>& visit);

// How good the tiles left on the rack are: fewer duplicates and a balance of vowels and
// consonants score higher. Breaks ties between moves of the same score.
int leaveValue(const ExpertPosition& p, const ExpertMove& m);

// The highest-scoring move, by `score` when given (the rules in force), otherwise by the
// standard score; ties go to the better leave. Nothing when there is no legal move.
std::optional<ExpertMove> bestMove(const ExpertPosition& p, const WordGraph& graph,
                                   const std::function<int(const ExpertMove&)>& score = {});

}  // namespace wl
