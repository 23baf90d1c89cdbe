// The game's end shown, and the turns counted afresh.
#pragma once

#include "table/gameinplay.h"

namespace wl {

struct Table;
struct GameInPlay;
struct Controls;

// Every tile in the bag, every premium unused, the scores emptied; every tile picture
// parked in the storage bin, both blank boxes put away.
void setUpTable(GameInPlay& gs, Controls& ui);
// The game has ended: the banner area says so.
void showGameOver(GameInPlay& gs, Controls& ui);
// Forgets the turns counted so far: the next hand-over of the turn is a game's first.
void startCountingTurns(GameInPlay& gs);
// After a load: the turns are counted from here, and a game with an empty bag and an
// empty rack is over.
void settleLoadedGame(GameInPlay& gs, Controls& ui);

}  // namespace wl
