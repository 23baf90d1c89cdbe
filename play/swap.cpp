#include "play/swap.h"

#include "computer/search.h"
#include "core/board.h"
#include "core/record.h"
#include "core/text.h"
#include "network/messages.h"
#include "play/clear.h"
#include "play/draw.h"
#include "play/playmove.h"
#include "play/turns.h"

namespace wl {

void returnTileToBag(GameState& gs, Controls& ui, Link& link, const std::string& slotText,
                     bool announce) {
    const size_t at = slotText.find('@');
    const int n = tileNumber(slotText);
    if (at == std::string::npos || n == 0) return;
    const std::string entry = slotText.substr(0, at);
    ui.tilePictures[n - 1].left = kSwapParkLeft;
    if (announce) send(link, msg::movePiece(n - 1));
    gs.bag[n] = entry;
    if (announce) send(link, msg::setPiece(n, entry));
}

// The peer learns of each emptied slot through the rack-clearing message, which leaves
// its bag entries alone.
void returnRackToBag(GameState& gs, Controls& ui, Host& host, Link& link, Side side) {
    const bool upper = side == Side::Upper;
    Rack& rack = rackOf(gs, upper);
    for (int slot = 1; slot <= kRackSlots; ++slot) {
        returnTileToBag(gs, ui, link, rack[slot], true);
        rack[slot].clear();
        send(link, upper ? msg::clrCompPiece(slot) : msg::clrMyPiece(slot));
        if (link.up) pause(host, 0.05);
    }
}

void onSwap(Board& b) {
    GameState& gs = b.gs;
    if (refusedBeforeAGame(b.gs, b.host)) return;
    if (refusedOnThisMachine(b.gs, b.options, b.host, b.link)) {
        gs.hintShown = false;
        return;
    }
    if (gs.upperSideToMove && !gs.twoPlayer) {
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

void emptyUpperRack(GameState& gs, Controls& ui, Link& link) {
    for (int slot = 1; slot <= kRackSlots; ++slot) {
        returnTileToBag(gs, ui, link, gs.upperRack[slot], false);
        gs.upperRack[slot].clear();
    }
}

void computerTrades(Board& b) {
    emptyUpperRack(b.gs, b.ui, b.link);
    drawUpperRack(b);
}

}  // namespace wl
