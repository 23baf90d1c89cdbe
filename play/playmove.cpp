#include "play/playmove.h"

#include <optional>
#include <utility>

#include "core/tileset.h"
#include "play/aftermove.h"
#include "play/blank.h"
#include "play/clear.h"
#include "play/draw.h"
#include "play/movelist.h"
#include "play/swap.h"
#include "play/turns.h"
#include "play/verdict.h"
#include "session/boardmodel.h"
#include "table/record.h"
#include "table/table.h"

namespace wl {

namespace {

bool isComputer(const GameInPlay& gs, Side side) {
    return side == Side::Upper && !gs.twoPlayer;
}

// Each of the move's tiles lies laid on its square, and no other.
bool laidAlready(const GameInPlay& gs, const Move& move) {
    int laid = 0;
    for (const TileState& t : gs.game.tiles)
        laid += t.place.kind == Place::Kind::Laid && onBoard(t.place.column, t.place.row);
    if (laid != static_cast<int>(move.tiles.size())) return false;
    for (const MoveTile& t : move.tiles)
        if (gs.game.tileLaid(t.column, t.row) != t.tile) return false;
    return true;
}

bool placeTiles(Table& b, const Move& move) {
    const bool computer = isComputer(b.play, move.side);
    const bool laidHere = !laidAlready(b.play, move);
    if (laidHere && !layMove(b.play, b.ui, b.link, move)) return false;
    if (computer) showPiecesOnBoard(b);
    if (scoreMove(b)) return true;
    if (computer || laidHere) takeBack(b);
    return false;
}

void pass(Table& b, const Move& move) {
    if (isComputer(b.play, move.side)) {
        happened(b, {.kind = Event::Kind::Passed, .upper = true, .computer = true});
        b.ui.upperBanner.text = kComputerBanner;
    } else {
        // Tiles put down this turn go back to the passing player's rack: left on the board
        // they would be scored as the next player's move.
        takeBackMove(b);
        b.play.hintShown = false;
        // The peer hears of the pass before the hand-over, which may end the game there.
        happened(b, {.kind = Event::Kind::Passed, .upper = move.side == Side::Upper});
    }
    handTurnTo(b, other(move.side));
}

void swap(Table& b, const Move& move) {
    GameInPlay& gs = b.play;
    if (isComputer(b.play, move.side)) {
        b.ui.upperBanner.text = "    Swaping tiles";
        emptyUpperRack(b.play, b.ui);
        // The classic computer's empty rack shows longer.
        pause(b.host, b.prefs.expertOpponent || b.prefs.masterOpponent ? 2 : 4);
        drawUpperRack(b);
        b.ui.upperBanner.text = kComputerBanner;
        handTurnTo(b, Side::PlayerOne);
        return;
    }
    // Tiles laid this turn (a hint's or the player's own) go back to the rack first, so
    // that the swap returns every one of them to the bag.
    takeBackMove(b);
    gs.hintShown = false;
    returnRackToBag(b, move.side);
    if (move.side == Side::Upper) {
        drawUpperRack(b);
        handTurnTo(b, Side::PlayerOne);
        return;
    }
    drawLowerRack(b);
    handTurnTo(b, Side::Upper);
    happened(b, {.kind = Event::Kind::TilesChanged});
}

void trade(Table& b) {
    computerTrades(b);
    noteTrade(b);
    b.ui.upperBanner.text = "   Traded Tiles";
    happened(b, {.kind = Event::Kind::TilesChanged});
    emptyUpperRack(b.play, b.ui);
    drawUpperRack(b);
    pause(b.host, 2);
    handTurnTo(b, Side::PlayerOne);
}

bool apply(Table& b, const Move& move) {
    const GameInPlay& gs = b.play;
    if (!gs.game.gameOn || gs.game.gameOver || move.side != sideToMove(gs)) return false;
    if (move.kind == Move::Kind::Place) return placeTiles(b, move);
    if (moveProblem(b.play.game, move)) return false;
    switch (move.kind) {
        case Move::Kind::Pass:
            pass(b, move);
            return true;
        case Move::Kind::Swap:
            swap(b, move);
            return true;
        case Move::Kind::Trade:
            if (!isComputer(b.play, move.side)) return false;
            trade(b);
            return true;
        case Move::Kind::Place:
            break;
    }
    return false;
}

}  // namespace

Played playMove(Table& b, const Move& move) {
    // The events are gathered for this move, and the one it is part of, if any, keeps them
    // too; a failure part-way leaves the gathering as it was.
    struct Gathering {
        Table& b;
        std::optional<std::vector<Event>> outer;
        ~Gathering() {
            std::vector<Event> mine = std::move(*b.played);
            b.played = std::move(outer);
            if (b.played) b.played->insert(b.played->end(), mine.begin(), mine.end());
        }
    } gathering{b, std::exchange(b.played, std::vector<Event>{})};
    Played result;
    result.made = apply(b, move);
    result.events = *b.played;
    return result;
}

bool layMove(GameInPlay& gs, Controls& ui, Link& link, const Move& move) {
    if (move.kind != Move::Kind::Place || moveInProgress(gs) || moveProblem(gs.game, move))
        return false;
    for (const MoveTile& t : move.tiles) {
        const int k = gs.game.slotOf(move.side, t.tile);
        // Laid already, from a slot the check counted.
        if (k == 0 || gs.game.tiles[t.tile].place.kind == Place::Kind::Laid) return false;
        gs.slotPicked[k] = true;
        if (t.blankLetter)
            giveBlankLetter(gs, ui, link, squareLeft(t.column), squareTop(t.row), t.column, t.row,
                            t.tile, t.blankLetter);
        else
            gs.game.tiles[t.tile] = {Place::laid(move.side, k, t.column, t.row), 0};
    }
    return true;
}

Move moveOnBoard(const GameInPlay& gs) {
    Move move;
    move.kind = Move::Kind::Place;
    move.side = sideToMove(gs);
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            const int n = gs.game.tileLaid(c, r);
            if (n == 0) continue;
            const TileState& t = gs.game.tiles[n];
            move.tiles.push_back({n, c, r, tileType(n).blank ? t.blankLetter : '\0'});
        }
    return move;
}

}  // namespace wl
