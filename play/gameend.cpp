/*
 * Lets the game model decide after each turn whether the game is over, and shows the final tally
 * and its events when it ends there.
 */
#include "play/gameend.h"

#include <vector>

#include "game/apply.h"
#include "play/aftermove.h"
#include "session/journal.h"
#include "table/table.h"

namespace wl {

bool gameEndsAfter(Table& b, Side mover) {
    std::vector<Event> events;
    if (const std::optional<Turn> tally =
            endIfOver(b.play.game, mover, upperSideName(b.play), events))
        showEnd(b, *tally, events);
    return b.play.game.gameOver;
}

}  // namespace wl
