#include "play/swap.h"

#include "computer/search.h"
#include "core/record.h"
#include "core/table.h"
#include "core/text.h"
#include "play/aftermove.h"
#include "play/clear.h"
#include "play/draw.h"
#include "play/playmove.h"
#include "play/turns.h"
#include "session/boardmodel.h"

namespace wl {

namespace {

// Puts the tile of a rack slot back into the bag, and empties the slot.
void returnTileToBag(GameState& gs, Controls& ui, std::string& slot) {
    const size_t at = slot.find('@');
    const int n = tileNumber(slot);
    if (at != std::string::npos && n != 0) gs.bag[n] = slot.substr(0, at);
    slot.clear();
    placeTile(ui, n, {{Place::Kind::InBag}});
}

}  // namespace

// The peer learns of each emptied slot through the rack-clearing message, which leaves
// its bag entries alone.
void returnRackToBag(Table& b, Side side) {
    const bool upper = side == Side::Upper;
    Rack& rack = rackOf(b.gs, upper);
    for (int slot = 1; slot <= kRackSlots; ++slot) {
        const int n = tileNumber(rack[slot]);
        returnTileToBag(b.gs, b.ui, rack[slot]);
        if (n) happened(b, {.kind = Event::Kind::TileToBag, .tile = n});
        happened(b, {.kind = Event::Kind::SlotEmptied, .upper = upper, .slot = slot});
        if (b.link.up) pause(b.host, 0.05);
    }
}

void onSwap(Table& b) {
    GameState& gs = b.gs;
    if (refusedBeforeAGame(b.gs, b.host)) return;
    if (refusedOnThisMachine(b.gs, b.options, b.host, b.link)) {
        gs.hintShown = false;
        return;
    }
    if (upperToMove(gs.game) && !gs.twoPlayer) {
        gs.hintShown = false;
        b.host.message("Computer is thinking");
        return;
    }
    // Classic play swaps whatever the bag holds; standard rules need a full rack's worth.
    if (b.prefs.standardRules && tilesInBag(gs) < kRackSlots) {
        b.host.message("There are not enough tiles left in the bag to swap.");
        return;
    }
    playMove(b, {Move::Kind::Swap, sideToMove(b.gs), {}});
}

void emptyUpperRack(GameState& gs, Controls& ui) {
    for (int slot = 1; slot <= kRackSlots; ++slot) returnTileToBag(gs, ui, gs.upperRack[slot]);
}

void computerTrades(Table& b) {
    emptyUpperRack(b.gs, b.ui);
    drawUpperRack(b);
}

}  // namespace wl
