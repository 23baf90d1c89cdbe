// Taking moves back and redrawing the pieces.
#pragma once

namespace wl {

struct Board;

void takeBackLowerMove(Board& b);  // the move's tiles back to the moving side's rack
void takeBackUpperMove(Board& b);  // the same, refilling from the upper rack's copy
// Gives a premium square its code back; tells the peer unless the peer asked for it.
void restorePremium(Board& b, long column, long row, bool tellPeer = true);
// Every tile picture onto its square, with markers on the computer's move; tells the peer
// unless the peer asked for it.
void redrawPieces(Board& b, bool tellPeer = true);

struct GameState;
// Whether any tile has been put down during the move in progress.
bool moveInProgress(const GameState& gs);
// Takes the move in progress back to the mover's rack, if there is one.
void takeBackMove(Board& b);

}  // namespace wl
