// Counts and facts read off the game record.
#pragma once

#include "core/state.h"

namespace wl {

struct Table;
struct GameState;
struct Controls;

int tilesInBag(const GameState& gs);
int tilesOnBoard(const GameState& gs);
int tilesOnRack(const Rack& rack);
bool rackEmpty(const Rack& rack);
// The sum of the tile values on a rack.
int rackValue(const Rack& rack);

// The game has ended: the banner area says so.
void showGameOver(GameState& gs, Controls& ui);
// Forgets the turns counted so far: the next hand-over of the turn is a game's first.
void startCountingTurns(GameState& gs);
// After a load: the turns are counted from here, and a game with an empty bag and an
// empty rack is over.
void settleLoadedGame(GameState& gs, Controls& ui);

}  // namespace wl
