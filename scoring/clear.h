// Taking moves back and redrawing the pieces.
#pragma once

namespace wl {

struct Board;

void ClearIt(Board& b);          // the move's tiles back to the moving side's rack
void ClearCOMP(Board& b);        // the same, refilling from the upper rack's copy
void ClearScoreBoard(Board& b);  // undo a trial placement of the computer's search
void ClearMyBoard(Board& b);     // undo a trial placement of the hint search
void RedoPieces(Board& b, long column, long row);  // give a premium square its code back
void ShowPieces(Board& b);                         // every tile picture onto its square

struct GameState;
// Whether any tile has been put down during the move in progress.
bool moveInProgress(const GameState& gs);
// Takes the move in progress back to the mover's rack, if there is one.
void takeBackMove(Board& b);

}  // namespace wl
