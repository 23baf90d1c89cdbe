#include "play/peertiles.h"

#include <algorithm>
#include <bitset>
#include <functional>
#include <utility>

#include "core/consistency.h"
#include "core/table.h"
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
bool keepIfSound(GameState& gs, const std::function<bool(GameState&)>& change) {
    GameState trial = gs;
    if (!change(trial) || (!sound(trial) && sound(gs))) return false;
    gs = std::move(trial);
    return true;
}

// A tile off the board: a blank's letter goes, and the picture stands where its place
// says (out of play, so that a game saved now loads, or parked in the bag).
void putAway(GameState& gs, Controls& ui, int n) {
    if (n >= kFirstBlank && !laid(gs, n) && !onTheBoard(gs, n))
        gs.blankInUse[n - kFirstBlank] = false;
    placePictures(ui, gs, {n});
}

// A tile the peer's message took out of the game.
void leftTheGame(GameState& gs, Controls& ui, int n) {
    if (n == 0 || !nowhere(gs, n)) return;
    putAway(gs, ui, n);
}

}  // namespace

bool peerFillsSlot(GameState& gs, Controls& ui, bool upper, long slot, const std::string& text) {
    const int n = tileOfRackText(text);
    if (slot < 1 || slot > kRackSlots || n == 0) return false;
    const int k = static_cast<int>(slot);
    if (slotHolding(upper ? gs.upperRack : gs.lowerRack, n) == k) return true;
    int displaced = 0;
    const bool kept = keepIfSound(gs, [&](GameState& trial) {
        Rack& rack = upper ? trial.upperRack : trial.lowerRack;
        // A tile laid this move keeps its slot until the move ends.
        if (onTheBoard(trial, n) || laid(trial, n) || laid(trial, tileNumber(rack[k])) ||
            slotHolding(upper ? trial.lowerRack : trial.upperRack, n))
            return false;
        if (const int from = slotHolding(rack, n)) {  // a shuffle: the two slots change tiles
            std::swap(rack[k], rack[from]);
            return true;
        }
        displaced = tileNumber(rack[k]);
        rack[k] = text;
        trial.bag[n].clear();
        return true;
    });
    if (kept) leftTheGame(gs, ui, displaced);
    return kept;
}

void peerEmptiesSlot(GameState& gs, Controls& ui, bool upper, long slot) {
    if (slot < 1 || slot > kRackSlots) return;
    std::string& text = (upper ? gs.upperRack : gs.lowerRack)[slot];
    const int n = tileNumber(text);
    if (n != 0 && laid(gs, n)) return;
    text.clear();
    leftTheGame(gs, ui, n);
}

bool peerReturnsToBag(GameState& gs, Controls& ui, long tile, const std::string& entry) {
    if (!tileInRange(tile) || entry != initialTileText(static_cast<int>(tile))) return false;
    const int n = static_cast<int>(tile);
    if (!gs.bag[n].empty()) return true;
    const bool kept = keepIfSound(gs, [&](GameState& trial) {
        Rack& mover = upperToMove(trial.game) ? trial.upperRack : trial.lowerRack;
        const Rack& other = upperToMove(trial.game) ? trial.lowerRack : trial.upperRack;
        if (onTheBoard(trial, n) || slotHolding(other, n)) return false;
        if (const int k = slotHolding(mover, n)) {
            mover[k].clear();
            lift(trial, n);
        }
        trial.bag[n] = entry;
        return true;
    });
    if (!kept) return false;
    putAway(gs, ui, n);
    return true;
}

bool peerDrewFromBag(const GameState& gs, long tile) {
    return tileInRange(tile) && gs.bag[tile].empty();
}

bool peerLays(GameState& gs, long column, long row, const std::string& text) {
    if (!onBoard(static_cast<int>(column), static_cast<int>(row))) return false;
    if (text.empty()) {
        gs.moveTiles[column][row].clear();
        return true;
    }
    const int n = tileOfRackText(text);
    if (n == 0) return false;
    return keepIfSound(gs, [&](GameState& trial) {
        if (!slotHolding(moverRack(trial), n)) return false;
        lift(trial, n);  // laid again elsewhere: a copy that moves a tile just put down
        trial.moveTiles[column][row] = text;
        return true;
    });
}

bool peerNamesBlank(GameState& gs, Controls& ui, long column, long row, const std::string& text) {
    if (!onBoard(static_cast<int>(column), static_cast<int>(row))) return false;
    // The letter belongs to the blank laid there, whichever box the peer showed it in.
    const int n = tileNumber(gs.moveTiles[column][row]);
    const int named = wellFormedTile(text);
    if (n < kFirstBlank || named < kFirstBlank || text.rfind("BLANK", 0) == 0) return false;
    const int box = n - kFirstBlank;
    gs.moveTiles[column][row] = text.substr(0, 1) + "0@" + std::to_string(n);
    gs.blankInUse[box] = true;
    Control& label = ui.blankBoxes[box];
    label.text = " " + text.substr(0, 1);
    label.left = squareLeft(static_cast<int>(column));
    label.top = squareTop(static_cast<int>(row));
    ui.toFront(label);
    return true;
}

void peerCommits(GameState& gs) {
    const std::bitset<kTileCount + 1> committed = commitMove(gs);
    for (Rack* rack : {&gs.lowerRack, &gs.upperRack})
        for (int k = 1; k <= kRackSlots; ++k)
            if (committed[tileNumber((*rack)[k])]) (*rack)[k].clear();
}

bool peerMovesPicture(const GameState& gs, Controls& ui, long picture, long left, long top) {
    if (picture < 0 || picture >= kTileCount) return false;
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
    Control& tile = ui.tilePictures[n - 1];
    tile.visible = true;
    tile.left = x;
    tile.top = y;
    return true;
}

void peerHidesPicture(GameState& gs, Controls& ui, long picture) {
    if (picture < 0 || picture >= kTileCount) return;
    leftTheGame(gs, ui, static_cast<int>(picture) + 1);
}

void ignorePeerMove(Host& host, Link& link) {
    if (link.toldOfIgnoredPeerMove) return;
    link.toldOfIgnoredPeerMove = true;
    host.message(
        "The other player's copy of the game sent a move that this game cannot apply. The move "
        "was left out, so the two games may no longer match.");
}

}  // namespace wl
