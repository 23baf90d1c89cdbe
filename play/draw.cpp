/*
 * Draws rack tiles from the bag. It tries random tile numbers until one is still in the bag, then
 * falls back to a scan; outside networked games the upper rack's range stops before the blanks.
 */
#include "play/draw.h"

#include <vector>

#include "play/aftermove.h"
#include "table/table.h"

namespace wl {

DrawTile drawFromBag(Table& b) {
    b.host.randomize();
    const int upperLimit = isNetworked(b.options) ? kTileCount : kFirstBlank - 1;
    // The closure holds the host by reference, so it must be used only while the table lives.
    return [&host = b.host, upperLimit](const GameModel& game, Side side) {
        const int limit = side == Side::Upper ? upperLimit : kTileCount;
        for (int i = 0; i < 1200; ++i) {
            const int n = static_cast<int>(host.random() * limit + 1);
            if (n >= 1 && n <= limit && game.inBag(n)) return n;
        }
        for (int n = 1; n <= limit; ++n)
            if (game.inBag(n)) return n;
        // Returns 0 when no tile up to the limit is left in the bag.
        return 0;
    };
}

namespace {

void drawRack(Table& b, Side side) {
    std::vector<Event> events;
    fillRack(b.play.game, side, drawFromBag(b), events);
    b.play.blankInUse = {};
    afterDraw(b, events);
}

}  // namespace

void drawLowerRack(Table& b) {
    drawRack(b, Side::PlayerOne);
}

void drawUpperRack(Table& b) {
    drawRack(b, Side::Upper);
}

}  // namespace wl
