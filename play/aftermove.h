// The one place a played move's events are acted on: the peer is told in the wire's terms,
// a drawn tile slides in, and the player hears what the other side did.
#pragma once

#include "game/apply.h"

namespace wl {

struct Table;

// After a move is applied: the window, the peer and the history follow its events in
// order, and the next turn is set going. `opening`: the game's first hand-over, which
// starts its history.
void afterApply(Table& b, const Move& move, const Applied& a, bool opening);
// A rack's draw outside a move, shown and told.
void afterDraw(Table& b, const std::vector<Event>& events);
// The game is kept once the handler that handed the turn over is done, so that what it
// still does to the finished turn is kept with it.
void keepOnceTheTurnIsDone(Table& b);
// The same for a hand-over outside a move (a new game's first): its events, the turn
// recorded, and the end shown if it came.
void afterHandOver(Table& b, Side mover, const std::vector<Event>& events, bool opening,
                   const std::optional<Turn>& tally);
// The end of the game: the tally shown and recorded, its totals and line sent.
void showEnd(Table& b, const Turn& tally, const std::vector<Event>& events);
// Acts on an event as it happens, and keeps it for the move being played, if one is.
void happened(Table& b, Event event);

}  // namespace wl
