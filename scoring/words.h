// Finding the words a move made and what they score, by the classic rules: at most one
// down word and one across word. A pure function of the board: nothing is used up.
#pragma once

#include <array>
#include <string>

#include "core/state.h"
#include "core/types.h"

namespace wl {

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

// Scans the board for at most one down word and one across word of the move in
// moveTiles. The down scan counts the premium squares under the move's tiles.
MoveWords findMoveWords(const GameState& gs);

}  // namespace wl
