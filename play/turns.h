// Whose move it is: the one hand-over of the turn, New Game and Pass, and the guard that
// keeps each side's commands on its own machine in a networked game.
#pragma once

#include "game/model.h"

namespace wl {

struct Table;
struct GameInPlay;
struct Controls;
class Host;
struct Link;
struct Options;
struct Typing;

// Hands the move to a side: the turn flag, the banners and their captions, COMP=TRUE or
// COMP=FALSE to the peer, and, in a game against the computer, the computer's move,
// which hands the move back to Player One when it ends.
void handTurnTo(Table& b, Side side);
// The window shows the side that has the move now: its banner, the covers at one
// machine, the typing cursor put away.
void showTurn(GameInPlay& gs, Controls& ui, Typing& typing, Options& options, Side side);
// The computer's move, started through the host once the handler now running is done.
void scheduleComputerMove(Table& b);
// The same for a hand-over the peer made: nothing is sent and nothing started.
void showTurnFromPeer(Table& b, Side side);
// The side that has the move, and the other one.
Side sideToMove(const GameInPlay& gs);
// In a networked game without a connection, refuses (with its message) a command that
// changes the game.
bool refusedWhileUnlinked(const Options& options, Host& host, Link& link);
// In a networked game, refuses (with its message) a command for the side that does not
// play on this machine, and any while there is no connection. Used by every command that
// changes the move: Score Word, Clear, Swap Tiles, Pass, Shuffle, picking a tile, typing.
bool refusedOnThisMachine(const GameInPlay& gs, const Options& options, Host& host, Link& link);
// Before the first New Game or Load Game, or once the game is over, refuses a move
// command with its message.
bool refusedBeforeAGame(const GameInPlay& gs, Host& host);

// What a new game starts from, alike on the copy whose player started it and on the
// copy that hears of it: the table set up, the flags and the words box of the last game
// gone.
void startAfresh(GameInPlay& gs, Controls& ui, Options& options, Link& link);
void onNewGame(Table& b);
void onPass(Table& b);

}  // namespace wl
