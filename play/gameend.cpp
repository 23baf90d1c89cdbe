#include "play/gameend.h"

#include <algorithm>

#include "core/board.h"
#include "core/record.h"
#include "core/text.h"
#include "play/events.h"
#include "play/movelist.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/journal.h"
#include "session/sidewindows.h"

namespace wl {

namespace {

constexpr int kScorelessTurnsToEnd = 4;

// Each side loses what is left on its rack; a side that went out gains the other's.
void tally(Board& b, const Side* wentOut) {
    const GameModel start = modelOf(b.gs);
    const int lowerLeft = rackValue(b.gs.lowerRack), upperLeft = rackValue(b.gs.upperRack);
    int lowerChange = -lowerLeft, upperChange = -upperLeft;
    if (wentOut && *wentOut == Side::PlayerOne) lowerChange = upperLeft;
    if (wentOut && *wentOut == Side::Upper) upperChange = lowerLeft;
    auto settle = [](SideScores& scores, int change) {
        const long long before = valueOf(scores.total);
        const long long after = std::max<long long>(0, before + change);  // never below 0
        scores.round = after - before;
        scores.total = after;
    };
    settle(b.gs.scores[0], lowerChange);
    settle(b.gs.scores[1], upperChange);
    showGameOver(b.gs, b.ui);
    const Turn turn = tallyBetween(start, modelOf(b.gs), {lowerLeft, upperLeft}, wentOut);
    appendTurn(b, turn);
    const std::string name = upperSideName(b.gs);
    const std::string over = gameOverLine(turn, name);
    recordLine(b.ui, over);
    happened(b, {.kind = Event::Kind::GameOver, .text = over});
    b.host.message(over + "\n\n" + tallyOf(turn, Side::PlayerOne, name, true) + "\n" +
                   tallyOf(turn, Side::Upper, name, true));
}

}  // namespace

bool gameEndsAfter(Board& b, Side mover) {
    GameState& gs = b.gs;
    if (gs.gameOver || !gs.gameOn) return gs.gameOver;
    const int tiles = tilesOnBoard(gs);
    if (gs.tilesAtHandOver < 0) {  // the hand-over that opens a game
        gs.tilesAtHandOver = tiles;
        return false;
    }
    gs.scorelessTurns = tiles == gs.tilesAtHandOver ? gs.scorelessTurns + 1 : 0;
    gs.tilesAtHandOver = tiles;
    const Rack& moverRack = mover == Side::Upper ? gs.upperRack : gs.lowerRack;
    if (tilesInBag(gs) == 0 && rackEmpty(moverRack)) {
        tally(b, &mover);
        return true;
    }
    if (gs.scorelessTurns >= kScorelessTurnsToEnd) {
        tally(b, nullptr);
        return true;
    }
    return false;
}

}  // namespace wl
