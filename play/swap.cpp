#include "play/swap.h"

#include "computer/search.h"
#include "core/text.h"
#include "play/aftermove.h"
#include "play/clear.h"
#include "play/draw.h"
#include "play/playmove.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "table/record.h"
#include "table/table.h"

namespace wl {

namespace {

// Puts the tile of a rack slot back into the bag, which empties the slot. Gives the tile,
// or 0 for an empty slot.
int returnTileToBag(GameInPlay& gs, Controls& ui, Side side, int slot) {
    const int n = gs.game.tileInSlot(side, slot);
    if (n == 0) return 0;
    gs.game.tiles[n] = {Place::inBag(), 0};
    placeTile(ui, n, gs.game.tiles[n]);
    return n;
}

}  // namespace

void onSwap(Table& b) {
    GameInPlay& gs = b.play;
    if (refusedBeforeAGame(b.play, b.host)) return;
    if (refusedOnThisMachine(b.play, b.options, b.host, b.link)) {
        gs.hintShown = false;
        return;
    }
    if (upperToMove(gs.game) && !gs.twoPlayer) {
        gs.hintShown = false;
        b.host.message("Computer is thinking");
        return;
    }
    // Classic play swaps whatever the bag holds; standard rules need a full rack's worth.
    if (b.prefs.standardRules && gs.game.tilesInBag() < kRackSlots) {
        b.host.message("There are not enough tiles left in the bag to swap.");
        return;
    }
    playMove(b, {.kind = Move::Kind::Swap, .side = sideToMove(b.play)});
}

void emptyUpperRack(GameInPlay& gs, Controls& ui) {
    for (int slot = 1; slot <= kRackSlots; ++slot) returnTileToBag(gs, ui, Side::Upper, slot);
}

void computerTrades(Table& b) {
    emptyUpperRack(b.play, b.ui);
    drawUpperRack(b);
}

}  // namespace wl
