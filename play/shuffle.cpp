/*
 * Shuffles the rack of the side to move. After the usual refusals, tiles laid this turn go back to
 * the rack, the rack's slots are shuffled, each tile's place follows its new slot, and the
 * pictures and the peer are updated slot by slot.
 */
#include "play/shuffle.h"

#include <utility>
#include <vector>

#include "network/messages.h"
#include "play/clear.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "table/table.h"

namespace wl {

void onShuffle(Table& b) {
    GameInPlay& gs = b.play;
    if (refusedBeforeAGame(b.play, b.host) ||
        refusedOnThisMachine(b.play, b.options, b.host, b.link))
        return;
    if (upperToMove(gs.game) && !gs.twoPlayer) {
        b.host.message("Computer is thinking");
        return;
    }
    takeBackMove(b);
    const bool upper = upperToMove(gs.game);
    const Side side = gs.game.toMove;
    RackTiles rack = gs.game.rack(side);
    b.host.randomize();
    // Each k from kRackSlots down to 2 swaps with a slot from 1 to k; min keeps the pick at k
    // should random() return 1.
    for (int k = kRackSlots; k > 1; --k) {  // a fair shuffle, slot by slot
        const int other = 1 + static_cast<int>(b.host.random() * k);
        std::swap(rack[k], rack[std::min(other, k)]);
    }
    std::vector<int> tiles;
    for (int k = 1; k <= kRackSlots; ++k)
        if (const int n = rack[k]) {
            gs.game.tiles[n].place = Place::onRack(side, k);
            tiles.push_back(n);
        }
    placePictures(b.ui, gs, tiles);
    for (int k = 1; k <= kRackSlots; ++k) {
        const int n = rack[k];
        if (n == 0) {
            // An empty slot is cleared on the peer too, since a gap can move with the shuffle.
            send(b.link, upper ? msg::clrCompPiece(k) : msg::clrMyPiece(k));
            continue;
        }
        send(b.link, upper ? msg::compPieces(k, n) : msg::myPieces(k, n));
        send(b.link, upper ? msg::compTile(slotLeft(k), n - 1)
                           : msg::player1Tile(slotLeft(k), n - 1, "9200"));
    }
}

}  // namespace wl
