// Taking moves back and showing the pieces on the board.
#pragma once

namespace wl {

struct Table;
struct GameInPlay;

// The move's tiles back to a rack: the upper one or Player One's; tells the peer unless
// the peer asked for it.
void takeBack(Table& b, bool upperRack, bool tellPeer = true);
// The move's tiles back to the rack of the side that has the move.
void takeBack(Table& b);
// Gives a premium square its code back.
void restorePremium(GameInPlay& gs, long column, long row);
// Every tile picture onto its square, with markers on the computer's move; tells the peer
// unless the peer asked for it.
void showPiecesOnBoard(Table& b, bool tellPeer = true);

// Whether any tile has been put down during the move in progress.
bool moveInProgress(const GameInPlay& gs);
// Takes the move in progress back to the mover's rack, if there is one.
void takeBackMove(Table& b);

}  // namespace wl
