#include "play/gameend.h"

#include <algorithm>

#include "game/end.h"
#include "play/aftermove.h"
#include "play/movelist.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/journal.h"
#include "session/sidewindows.h"
#include "table/record.h"
#include "table/table.h"

namespace wl {

namespace {

// Each side loses what is left on its rack; a side that went out gains the other's.
void tally(Table& b, const Side* wentOut) {
    const GameModel start = b.play.game;
    const int lowerLeft = start.rackValue(Side::PlayerOne),
              upperLeft = start.rackValue(Side::Upper);
    const std::array<int, 2> change =
        tallyChanges({lowerLeft, upperLeft}, wentOut ? std::optional(*wentOut) : std::nullopt);
    for (int side : {0, 1}) {
        SideScores& scores = b.play.game.scores[side];
        const long long before = valueOf(scores.total);
        const long long after = totalAfterTally(before, change[side]);
        scores.round = after - before;
        scores.total = after;
    }
    showGameOver(b.play, b.ui);
    const Turn turn = tallyBetween(start, b.play.game, {lowerLeft, upperLeft}, wentOut);
    appendTurn(b, turn);
    const std::string name = upperSideName(b.play);
    const std::string over = gameOverLine(turn, name);
    recordLine(b, over);
    // The tally's totals go out as a move's do: a copy that keeps no end of its own shows
    // them too, and one that does has reached the same.
    happened(b, {.kind = Event::Kind::ScoresSet, .scores = b.play.game.scores});
    happened(b, {.kind = Event::Kind::GameOver, .text = over});
    b.host.message(over + "\n\n" + tallyOf(turn, Side::PlayerOne, name, true) + "\n" +
                   tallyOf(turn, Side::Upper, name, true));
}

}  // namespace

bool gameEndsAfter(Table& b, Side mover) {
    GameInPlay& gs = b.play;
    if (gs.game.gameOver || !gs.game.gameOn) return gs.game.gameOver;
    const int tiles = gs.game.tilesOnBoard();
    if (gs.game.tilesAtHandOver < 0) {  // the hand-over that opens a game
        gs.game.tilesAtHandOver = tiles;
        return false;
    }
    gs.game.scorelessTurns =
        scorelessAfter(gs.game.scorelessTurns, tiles != gs.game.tilesAtHandOver);
    gs.game.tilesAtHandOver = tiles;
    switch (endingAfter(gs.game.scorelessTurns, gs.game.tilesInBag(),
                        gs.game.tilesOnRack(mover) == 0)) {
        case Ending::WentOut:
            tally(b, &mover);
            return true;
        case Ending::Scoreless:
            tally(b, nullptr);
            return true;
        case Ending::None:
            break;
    }
    return false;
}

}  // namespace wl
