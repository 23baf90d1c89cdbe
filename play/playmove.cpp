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
#include "session/journal.h"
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

Seating seatingOf(const Table& b) {
    return {.rules = ruleSetOf(b.prefs),
            .twoPlayer = b.play.twoPlayer,
            .networked = isNetworked(b.options),
            .upperName = upperSideName(b.play)};
}

// Applies the move and acts on what it did. False when it was refused, with the player
// told why.
bool applyHere(Table& b, const Move& move, const std::vector<WordCheck>& judgement) {
    const bool opening = b.play.game.tilesAtHandOver < 0;
    const Applied a =
        apply(b.play.game, move, judgement, drawFromBag(b), seatingOf(b), b.play.wordRejected);
    if (!a) {
        if (!a.refusal.empty()) b.host.message(a.refusal);
        return false;
    }
    afterApply(b, move, a, opening);
    return true;
}

bool placeTiles(Table& b, const Move& move) {
    const bool computer = isComputer(b.play, move.side);
    const bool laidHere = !laidAlready(b.play, move);
    if (laidHere && !layMove(b.play, b.ui, b.link, move)) return false;
    if (computer) showPiecesOnBoard(b);
    // A refused move the player laid by hand stays laid to be mended.
    const std::optional<std::vector<WordCheck>> judgement = judgeMove(b);
    if (judgement && applyHere(b, moveOnBoard(b.play), *judgement)) return true;
    if (computer || laidHere) takeBack(b);
    return false;
}

bool playOnTable(Table& b, const Move& move) {
    GameInPlay& gs = b.play;
    if (!gs.game.gameOn || gs.game.gameOver || move.side != sideToMove(gs)) return false;
    if (move.kind == Move::Kind::Place) return placeTiles(b, move);
    if (moveProblem(gs.game, move)) return false;
    if (move.kind == Move::Kind::Trade && !isComputer(gs, move.side)) return false;
    // Tiles put down this turn (a hint's or the player's own) go back to the rack first:
    // left on the board they would be scored as the next player's move, and a swap
    // returns every one of them to the bag.
    if (!isComputer(gs, move.side)) takeBackMove(b);
    return applyHere(b, move, {});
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
    result.made = playOnTable(b, move);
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
    const RackTiles rack = gs.game.rack(move.side);
    for (int i = 1; i <= kRackSlots; ++i)
        if (const int n = rack[i]; gs.slotPicked[i] && n) {
            const Place& p = gs.game.tiles[n].place;
            if (p.kind != Place::Kind::Laid || !onBoard(p.column, p.row)) move.lifted.push_back(n);
        }
    return move;
}

}  // namespace wl
