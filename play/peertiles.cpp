#include "play/peertiles.h"

#include <algorithm>
#include <bitset>
#include <functional>
#include <utility>

#include "core/board.h"
#include "core/consistency.h"
#include "core/text.h"
#include "core/tileset.h"
#include "play/verdict.h"
#include "session/boardmodel.h"

namespace wl {

namespace {

bool tileInRange(long n) {
    return n >= 1 && n <= kTileCount;
}

// The tile a rack text names when it is the very text this game writes for that tile
// ("E,1@22", "BLANK@99"), or 0.
int tileOfRackText(const std::string& text) {
    const int n = wellFormedTile(text);
    return n != 0 && text == initialTileText(n) + "@" + std::to_string(n) ? n : 0;
}

int slotHolding(const Rack& rack, int n) {
    for (int k = 1; k <= kRackSlots; ++k)
        if (tileNumber(rack[k]) == n) return k;
    return 0;
}

bool onTheBoard(const GameState& gs, int n) {
    if (n == 0) return false;
    for (const auto& column : gs.boardTiles)
        for (const std::string& square : column)
            if (tileNumber(square) == n) return true;
    return false;
}

bool laid(const GameState& gs, int n) {
    if (n == 0) return false;
    for (const auto& column : gs.moveTiles)
        for (const std::string& square : column)
            if (tileNumber(square) == n) return true;
    return false;
}

// Takes a tile off the square it was laid on this move.
void lift(GameState& gs, int n) {
    for (auto& column : gs.moveTiles)
        for (std::string& square : column)
            if (tileNumber(square) == n) square.clear();
}

bool nowhere(const GameState& gs, int n) {
    return gs.bag[n].empty() && !slotHolding(gs.lowerRack, n) && !slotHolding(gs.upperRack, n) &&
           !onTheBoard(gs, n) && !laid(gs, n);
}

bool sound(const GameState& gs) {
    return !inconsistency(gs) && !modelOf(gs).problem();
}

// Makes the change on a copy of the record and keeps it only when the game stays sound.
// A record that was not sound before is not held against the change.
bool keepIfSound(Board& b, const std::function<bool(GameState&)>& change) {
    GameState& gs = b.gs;
    std::string received = std::move(gs.received);  // the peer's bytes are not copied
    GameState trial = gs;
    gs.received = std::move(received);
    if (!change(trial) || (!sound(trial) && sound(gs))) return false;
    trial.received = std::move(gs.received);
    gs = std::move(trial);
    return true;
}

// A blank off the board: its letter box is put away.
void putAwayLetter(Board& b, int n) {
    if (n < kFirstBlank || laid(b.gs, n) || onTheBoard(b.gs, n)) return;
    const int box = n - kFirstBlank;
    b.ui.blankBoxes[box].left = kFarParkLeft;
    b.gs.blankInUse[box] = false;
}

// A tile the peer's message took out of the game: its picture stands where such tiles
// stand, so that a game saved now loads.
void leftTheGame(Board& b, int n) {
    if (n == 0 || !nowhere(b.gs, n)) return;
    b.ui.tilePictures[n - 1].left = kRejectParkLeft;
    putAwayLetter(b, n);
}

}  // namespace

bool peerFillsSlot(Board& b, bool upper, long slot, const std::string& text) {
    const int n = tileOfRackText(text);
    if (slot < 1 || slot > kRackSlots || n == 0) return false;
    const int k = static_cast<int>(slot);
    if (slotHolding(upper ? b.gs.upperRack : b.gs.lowerRack, n) == k) return true;
    int displaced = 0;
    const bool kept = keepIfSound(b, [&](GameState& gs) {
        Rack& rack = upper ? gs.upperRack : gs.lowerRack;
        // A tile laid this move keeps its slot until the move ends.
        if (onTheBoard(gs, n) || laid(gs, n) || laid(gs, tileNumber(rack[k])) ||
            slotHolding(upper ? gs.lowerRack : gs.upperRack, n))
            return false;
        if (const int from = slotHolding(rack, n)) {  // a shuffle: the two slots change tiles
            std::swap(rack[k], rack[from]);
            return true;
        }
        displaced = tileNumber(rack[k]);
        rack[k] = text;
        gs.bag[n].clear();
        return true;
    });
    if (kept) leftTheGame(b, displaced);
    return kept;
}

void peerEmptiesSlot(Board& b, bool upper, long slot) {
    if (slot < 1 || slot > kRackSlots) return;
    std::string& text = (upper ? b.gs.upperRack : b.gs.lowerRack)[slot];
    const int n = tileNumber(text);
    if (n != 0 && laid(b.gs, n)) return;
    text.clear();
    leftTheGame(b, n);
}

bool peerReturnsToBag(Board& b, long tile, const std::string& entry) {
    if (!tileInRange(tile) || entry != initialTileText(static_cast<int>(tile))) return false;
    const int n = static_cast<int>(tile);
    if (!b.gs.bag[n].empty()) return true;
    const bool kept = keepIfSound(b, [&](GameState& gs) {
        Rack& mover = gs.upperSideToMove ? gs.upperRack : gs.lowerRack;
        const Rack& other = gs.upperSideToMove ? gs.lowerRack : gs.upperRack;
        if (onTheBoard(gs, n) || slotHolding(other, n)) return false;
        if (const int k = slotHolding(mover, n)) {
            mover[k].clear();
            lift(gs, n);
        }
        gs.bag[n] = entry;
        return true;
    });
    if (!kept) return false;
    if (!pictureOutOfPlay(b, n)) b.ui.tilePictures[n - 1].left = kSwapParkLeft;
    putAwayLetter(b, n);
    return true;
}

bool peerDrewFromBag(Board& b, long tile) {
    return tileInRange(tile) && b.gs.bag[tile].empty();
}

bool peerLays(Board& b, long column, long row, const std::string& text) {
    if (!onBoard(static_cast<int>(column), static_cast<int>(row))) return false;
    if (text.empty()) {
        b.gs.moveTiles[column][row].clear();
        return true;
    }
    const int n = tileOfRackText(text);
    if (n == 0) return false;
    return keepIfSound(b, [&](GameState& gs) {
        if (!slotHolding(moverRack(gs), n)) return false;
        lift(gs, n);  // laid again elsewhere: a copy that moves a tile just put down
        gs.moveTiles[column][row] = text;
        return true;
    });
}

bool peerNamesBlank(Board& b, long column, long row, const std::string& text) {
    if (!onBoard(static_cast<int>(column), static_cast<int>(row))) return false;
    // The letter belongs to the blank laid there, whichever box the peer showed it in.
    const int n = tileNumber(b.gs.moveTiles[column][row]);
    const int named = wellFormedTile(text);
    if (n < kFirstBlank || named < kFirstBlank || text.rfind("BLANK", 0) == 0) return false;
    const int box = n - kFirstBlank;
    b.gs.moveTiles[column][row] = text.substr(0, 1) + "0@" + std::to_string(n);
    b.gs.blankInUse[box] = true;
    Control& label = b.ui.blankBoxes[box];
    label.text = " " + text.substr(0, 1);
    label.left = squareLeft(static_cast<int>(column));
    label.top = squareTop(static_cast<int>(row));
    b.ui.toFront(label);
    return true;
}

void peerCommits(Board& b) {
    GameState& gs = b.gs;
    const std::bitset<kTileCount + 1> committed = commitMove(gs);
    for (Rack* rack : {&gs.lowerRack, &gs.upperRack})
        for (int k = 1; k <= kRackSlots; ++k)
            if (committed[tileNumber((*rack)[k])]) (*rack)[k].clear();
}

bool peerMovesPicture(Board& b, long picture, long left, long top) {
    if (picture < 0 || picture >= kTileCount) return false;
    const GameState& gs = b.gs;
    const int n = static_cast<int>(picture) + 1;
    const int x = static_cast<int>(std::min(left, 100000L)),
              y = static_cast<int>(std::min(top, 100000L));
    const int slot = slotFromLeft(x);
    if (slot != 0 && (y == kLowerRackTop || y == kUpperRackTop)) {
        if (tileNumber((y == kUpperRackTop ? gs.upperRack : gs.lowerRack)[slot]) != n) return false;
    } else {
        int c = 0, r = 0;
        for (int i = 1; i < kGridSize; ++i) {
            if (squareLeft(i) == x) c = i;
            if (squareTop(i) == y) r = i;
        }
        if (c == 0 || r == 0) return false;
        // A tile of the mover's rack may stand on a square the record has not got: a copy
        // that lays in the margin, or puts down a blank left without a letter.
        if (tileNumber(gs.moveTiles[c][r]) != n && tileNumber(gs.boardTiles[c][r]) != n &&
            !slotHolding(moverRack(gs), n))
            return false;
    }
    Control& tile = b.ui.tilePictures[n - 1];
    tile.visible = true;
    tile.left = x;
    tile.top = y;
    return true;
}

void peerHidesPicture(Board& b, long picture) {
    if (picture < 0 || picture >= kTileCount) return;
    leftTheGame(b, static_cast<int>(picture) + 1);
}

void ignorePeerMove(Board& b) {
    if (b.toldOfIgnoredPeerMove) return;
    b.toldOfIgnoredPeerMove = true;
    b.host.message(
        "The other player's copy of the game sent a move that this game cannot apply. The move "
        "was left out, so the two games may no longer match.");
}

}  // namespace wl
