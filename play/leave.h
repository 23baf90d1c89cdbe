// Coming back to a game left when the program ended.
#pragma once

namespace wl {

struct Table;

// At start, once the window stands: offers the game left at one machine ("Continue the
// game you left?"); a networked one waits for Load Game, which both players use.
void offerLeftGame(Table& b);
// File, "Load Game": the saved game, or a networked one left; a game loaded with the
// computer to move goes on with the computer's move.
void onLoadGame(Table& b);

}  // namespace wl
