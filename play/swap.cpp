/*
 * Handles Swap Tiles. onSwap refuses outside a game, off this machine or while the computer
 * thinks, then builds a Swap move and hands it to playMove. Under the standard rules the tiles
 * come from markedToSwap, which onTileMarkedForSwap toggles tile by tile, and the player must
 * confirm; under the classic rules the move goes with no tiles named. emptyUpperRack and
 * computerTrades return the upper rack to the bag, and for the computer's trade a new rack is
 * drawn.
 */
#include "play/swap.h"

#include <algorithm>
#include <string>

#include "computer/search.h"
#include "core/text.h"
#include "core/tileset.h"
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
    // The tile's place goes back to the bag and its picture follows.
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
    Move swap{.kind = Move::Kind::Swap, .side = sideToMove(b.play)};
    // Under the standard rules the player chooses the tiles, and says so before the turn
    // goes.
    if (b.prefs.standardRules) {
        std::string letters;
        // Marks for tiles no longer on the mover's rack are passed over; the rest are listed for
        // the question, such as "A, a blank".
        for (const int n : gs.markedToSwap)
            if (gs.game.slotOf(swap.side, n)) {
                swap.exchanged.push_back(n);
                const TileType& type = tileType(n);
                letters += (letters.empty() ? "" : ", ") +
                           (type.blank ? std::string("a blank") : std::string(1, type.letter));
            }
        // With no tile marked, exchanged stays empty and the whole rack is exchanged, as the
        // question says.
        const std::string question =
            swap.exchanged.empty()
                ? "Exchange your whole rack? (To exchange some tiles, right-click them on "
                  "your rack first.)"
                : "Exchange " + letters + " for as many tiles from the bag?";
        if (!b.host.askNoByDefault(question)) return;
    }
    playMove(b, swap);
}

void onTileMarkedForSwap(Table& b, int index) {
    GameInPlay& gs = b.play;
    // index counts from 0; tiles number from 1.
    const int n = index + 1;
    if (n < 1 || n > kTileCount || refusedBeforeAGame(gs, b.host)) return;
    if (!b.prefs.standardRules) {
        b.host.message("Under the classic rules Swap Tiles exchanges the whole rack.");
        return;
    }
    if (computerToMove(gs) || refusedOnThisMachine(gs, b.options, b.host, b.link)) return;
    const Place& p = gs.game.tiles[n].place;
    if (p.kind != Place::Kind::OnRack || p.side != gs.game.toMove) return;
    std::vector<int>& marked = gs.markedToSwap;
    // Marking a marked tile again removes it, so the list holds each tile at most once.
    if (const auto at = std::find(marked.begin(), marked.end(), n); at != marked.end())
        marked.erase(at);
    else
        marked.push_back(n);
}

void emptyUpperRack(GameInPlay& gs, Controls& ui) {
    for (int slot = 1; slot <= kRackSlots; ++slot) returnTileToBag(gs, ui, Side::Upper, slot);
}

void computerTrades(Table& b) {
    // Every slot of the upper rack goes back to the bag before drawUpperRack fills the rack again.
    emptyUpperRack(b.play, b.ui);
    drawUpperRack(b);
}

}  // namespace wl
