// Every move a side at this machine makes is played here, whoever chose it: the player's
// tiles, the expert's, the master's or the classic computer's choice, a pass, a swap or
// the computer's trade.
#pragma once

#include <vector>

#include "game/event.h"
#include "game/move.h"

namespace wl {

struct Table;
struct GameInPlay;
struct Controls;
struct Link;

constexpr const char* kComputerBanner = "Computer is thinking";

// Plays a move for the side it names, which has the move. A move of tiles is laid as a
// player lays it unless it lies there already; the computer's is drawn onto the board
// first. It is judged by the rules in force, the player asked of any word the store does
// not hold, and the turn handed over: the history's last turn tells what it did. False
// when the move is not the side's to make or the rules refuse its placement; a refused
// placement the player laid by hand stays on the board to be mended, one laid here or the
// computer's goes back: the move is not made. Tiles already on the board are judged as they lie, as
// the classic verdict judges them; others are checked against the game first. Gives what the move
// did, in order: the peer was told and the player shown each event as it happened.
struct Played {
    bool made = false;
    std::vector<Event> events;
    explicit operator bool() const { return made; }
};
Played playMove(Table& b, const Move& move);

// Lays a move's tiles as a player lays them: they stay in their slots, marked picked, and
// each blank is given its letter. False, laying nothing, when a tile is not on the move's
// side's rack, a square cannot take it, or other tiles are laid already.
bool layMove(GameInPlay& gs, Controls& ui, Link& link, const Move& move);

// The tiles laid this turn, as a move of the side to move.
Move moveOnBoard(const GameInPlay& gs);

}  // namespace wl
