// Finding the words a move made and what they score.
#pragma once

#include <string>

#include "game/types.h"

namespace wl {

struct Board;

struct MoveWords {
    std::string DownWord;
    std::string AcrossWord;
    double DownScore = 0;
    double AcrossScore = 0;
    bool TripleWordUsed = false;
    bool DoubleWordUsed = false;
    Square TripleWordSquare, DoubleWordSquare, TripleLetterSquare, DoubleLetterSquare;
    double MoveScore = 0;
};

// Scans the board for at most one down word and one across word of the move in
// BoardLetters, using up the premium squares under the move's tiles.
MoveWords FindMoveWords(Board& b);

}  // namespace wl
