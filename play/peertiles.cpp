#include "play/peertiles.h"

#include <algorithm>
#include <bitset>
#include <functional>
#include <utility>

#include "core/tileset.h"
#include "core/tiletext.h"
#include "session/boardmodel.h"
#include "table/table.h"

namespace wl {

namespace {

using Kind = Place::Kind;

bool tileInRange(long n) {
    return n >= 1 && n <= kTileCount;
}

// Makes the change on the game and keeps it only when the game stays sound. A game that
// was not sound before is not held against the change.
bool keepIfSound(GameModel& game, const std::function<bool(GameModel&)>& change) {
    const GameModel before = game;
    if (change(game) && (!game.problem() || before.problem())) return true;
    game = before;
    return false;
}

// A tile off the board: a blank's letter goes, and the picture stands where its place
// says (out of play, so that a game saved now loads, or parked in the bag).
void putAway(GameInPlay& gs, Controls& ui, int n) {
    const Kind kind = gs.game.tiles[n].place.kind;
    if (n >= kFirstBlank && kind != Kind::Laid && kind != Kind::OnBoard)
        gs.blankInUse[n - kFirstBlank] = false;
    placePictures(ui, gs, {n});
}

// A tile the peer's message took out of the game.
void leftTheGame(GameInPlay& gs, Controls& ui, int n) {
    if (n == 0 || gs.game.tiles[n].place.kind != Kind::OutOfPlay) return;
    putAway(gs, ui, n);
}

}  // namespace

bool peerFillsSlot(GameInPlay& gs, Controls& ui, bool upper, long slot, const std::string& text) {
    const int n = tileOfRackText(text);
    if (slot < 1 || slot > kRackSlots || n == 0) return false;
    const int k = static_cast<int>(slot);
    const Side side = sideOf(upper);
    if (gs.game.tileInSlot(side, k) == n) return true;
    int displaced = 0;
    const bool kept = keepIfSound(gs.game, [&](GameModel& trial) {
        const Place from = trial.tiles[n].place;
        const int held = trial.tileInSlot(side, k);
        // A tile laid this move keeps its slot until the move ends.
        if (from.kind == Kind::OnBoard || from.kind == Kind::Laid ||
            (held && trial.tiles[held].place.kind == Kind::Laid) ||
            (from.held() && from.side != side))
            return false;
        if (from.held()) {  // a shuffle: the two slots change tiles
            if (held) trial.tiles[held].place = Place::onRack(side, from.slot);
        } else if (held) {
            displaced = held;
            trial.tiles[held] = {Place::outOfPlay(), 0};
        }
        trial.tiles[n] = {Place::onRack(side, k), 0};
        return true;
    });
    if (kept) leftTheGame(gs, ui, displaced);
    return kept;
}

void peerEmptiesSlot(GameInPlay& gs, Controls& ui, bool upper, long slot) {
    if (slot < 1 || slot > kRackSlots) return;
    const int n = gs.game.tileInSlot(sideOf(upper), static_cast<int>(slot));
    if (n == 0 || gs.game.tiles[n].place.kind == Kind::Laid) return;
    gs.game.tiles[n] = {Place::outOfPlay(), 0};
    leftTheGame(gs, ui, n);
}

bool peerReturnsToBag(GameInPlay& gs, Controls& ui, long tile, const std::string& entry) {
    if (!tileInRange(tile) || entry != initialTileText(static_cast<int>(tile))) return false;
    const int n = static_cast<int>(tile);
    if (gs.game.inBag(n)) return true;
    const bool kept = keepIfSound(gs.game, [&](GameModel& trial) {
        const Place& from = trial.tiles[n].place;
        if (from.kind == Kind::OnBoard || (from.held() && from.side != trial.toMove)) return false;
        trial.tiles[n] = {Place::inBag(), 0};
        return true;
    });
    if (!kept) return false;
    putAway(gs, ui, n);
    return true;
}

bool peerDrewFromBag(const GameInPlay& gs, long tile) {
    return tileInRange(tile) && !gs.game.inBag(static_cast<int>(tile));
}

bool peerLays(GameInPlay& gs, long column, long row, const std::string& text) {
    const int c = static_cast<int>(column), r = static_cast<int>(row);
    if (!onBoard(c, r)) return false;
    GameModel& game = gs.game;
    // Whatever the move laid on the square is off it again: on its slot, a blank without
    // its letter.
    auto clearSquare = [c, r](GameModel& g) {
        if (const int under = g.tileLaid(c, r)) g.tiles[under].backToSlot();
    };
    if (text.empty()) {
        clearSquare(game);
        return true;
    }
    // A blank typed with its letter comes laid with it ("E0@100").
    const int blank = wellFormedTile(text);
    const char letter = blank >= kFirstBlank ? blankLetterOf(blank, text) : 0;
    const int n = letter >= 'A' && letter <= 'Z' ? blank : tileOfRackText(text);
    if (n == 0) return false;
    const bool laid = keepIfSound(game, [&](GameModel& trial) {
        const int slot = trial.slotOf(trial.toMove, n);
        if (!slot) return false;
        clearSquare(trial);
        // Laid again elsewhere: a copy that moves a tile just put down.
        trial.tiles[n] = {Place::laid(trial.toMove, slot, c, r), letter};
        return true;
    });
    // The blank's name comes with its letter, in the message that follows.
    if (laid && n >= kFirstBlank) gs.blankNamedAs[static_cast<size_t>(n - kFirstBlank)] = 0;
    return laid;
}

bool peerNamesBlank(GameInPlay& gs, Controls& ui, long column, long row, const std::string& text) {
    const int c = static_cast<int>(column), r = static_cast<int>(row);
    if (!onBoard(c, r)) return false;
    // The letter belongs to the blank laid there, whichever box the peer showed it in.
    const int n = gs.game.tileLaid(c, r);
    const int named = wellFormedTile(text);
    if (n < kFirstBlank || named < kFirstBlank || text.rfind("BLANK", 0) == 0) return false;
    const int box = n - kFirstBlank;
    gs.game.tiles[n].blankLetter = text[0];
    gs.blankInUse[box] = true;
    gs.blankNamedAs[box] = named == n ? 0 : named;
    Control& label = ui.blankBoxes[box];
    label.text = " " + text.substr(0, 1);
    label.left = squareLeft(c);
    label.top = squareTop(r);
    ui.toFront(label);
    return true;
}

void peerCommits(GameInPlay& gs, Controls& ui) {
    const GameModel before = gs.game;
    commitLaidTiles(gs.game);
    // A tile the peer laid over another takes its square: the other leaves the game, its
    // picture too.
    for (int n = 1; n <= kTileCount; ++n)
        if (before.tiles[n].place.kind == Kind::OnBoard &&
            gs.game.tiles[n].place.kind == Kind::OutOfPlay)
            placeTile(ui, n, gs.game.tiles[n]);
}

void peerTakesMoveBack(GameInPlay& gs) {
    gs.game = withLaidTilesBack(gs.game);
}

bool peerMovesPicture(const GameInPlay& gs, Controls& ui, long picture, long left, long top) {
    if (picture < 0 || picture >= kTileCount) return false;
    const int n = static_cast<int>(picture) + 1;
    const int x = static_cast<int>(std::min(left, 100000L)),
              y = static_cast<int>(std::min(top, 100000L));
    const int slot = slotFromLeft(x);
    if (slot != 0 && (y == kLowerRackTop || y == kUpperRackTop)) {
        if (gs.game.tileInSlot(sideOf(y == kUpperRackTop), slot) != n) return false;
    } else {
        int c = 0, r = 0;
        for (int i = 1; i < kGridSize; ++i) {
            if (squareLeft(i) == x) c = i;
            if (squareTop(i) == y) r = i;
        }
        if (c == 0 || r == 0) return false;
        // A tile of the mover's rack may stand on a square the game has not got: a copy
        // that lays in the margin, or puts down a blank left without a letter.
        if (gs.game.tileLaid(c, r) != n && gs.game.tileOnBoard(c, r) != n &&
            !gs.game.slotOf(gs.game.toMove, n))
            return false;
    }
    Control& tile = ui.tilePictures[n - 1];
    tile.visible = true;
    tile.left = x;
    tile.top = y;
    return true;
}

void peerHidesPicture(GameInPlay& gs, Controls& ui, long picture) {
    if (picture < 0 || picture >= kTileCount) return;
    leftTheGame(gs, ui, static_cast<int>(picture) + 1);
}

void ignorePeerMove(Host& host, Link& link) {
    if (link.toldOfIgnoredPeerMove) return;
    link.toldOfIgnoredPeerMove = true;
    host.messageLater(
        "The other player's copy of the game sent a move that this game cannot apply. The move "
        "was left out, so the two games may no longer match.");
}

}  // namespace wl
