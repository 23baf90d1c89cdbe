// Coming back to a game left when the program ended.
#pragma once

namespace wl {

struct Board;

// At start, once the window stands: offers the game left at one machine ("Continue the
// game you left?"); a networked one waits for Load Game, which both players use.
void offerLeftGame(Board& b);

}  // namespace wl
