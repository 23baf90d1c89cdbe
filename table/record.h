// The game's end shown, and the turns counted afresh.
#pragma once

#include "table/state.h"

namespace wl {

struct Table;
struct GameState;
struct Controls;

// Every tile in the bag, every premium unused, the scores emptied; every tile picture
// parked in the storage bin, both blank boxes put away.
void setUpTable(GameState& gs, Controls& ui);
// The game has ended: the banner area says so.
void showGameOver(GameState& gs, Controls& ui);
// Forgets the turns counted so far: the next hand-over of the turn is a game's first.
void startCountingTurns(GameState& gs);
// After a load: the turns are counted from here, and a game with an empty bag and an
// empty rack is over.
void settleLoadedGame(GameState& gs, Controls& ui);

}  // namespace wl
