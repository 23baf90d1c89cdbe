#include "play/draw.h"

#include <array>

#include "play/aftermove.h"
#include "session/sidewindows.h"
#include "table/table.h"

namespace wl {

namespace {

struct RackSide {
    int limit;  // highest tile number this rack may draw
    bool upper;
};

// 1200 random draws, then a scan from tile 1, as the old program did. 0 when the bag is empty.
int drawFromBag(const GameModel& game, Host& host, int limit) {
    for (int i = 0; i < 1200; ++i) {
        int n = static_cast<int>(host.random() * limit + 1);
        if (n >= 1 && n <= limit && game.inBag(n)) return n;
    }
    for (int n = 1; n <= limit; ++n)
        if (game.inBag(n)) return n;
    return 0;
}

void fillRack(Table& b, const RackSide& side) {
    GameInPlay& gs = b.play;
    const Side rackSide = sideOf(side.upper);
    b.host.randomize();
    gs.blankInUse[0] = false;
    gs.blankInUse[1] = false;

    std::array<bool, kRackSlots + 1> drawn{};  // slides in from the bag
    for (int k = 1; k <= kRackSlots; ++k) {
        const bool lightOn = b.link.up;
        if (side.upper && lightOn) pause(b.host, 0.1);  // paces the peer, whether or not k is empty
        if (gs.game.tileInSlot(rackSide, k)) continue;
        if (!side.upper && lightOn) pause(b.host, 0.1);
        int n = drawFromBag(gs.game, b.host, side.limit);
        if (n == 0) continue;
        gs.game.tiles[n] = {Place::onRack(rackSide, k), 0};
        drawn[k] = true;
        happened(b, {.kind = Event::Kind::TileDrawn, .upper = side.upper, .slot = k, .tile = n});
    }

    const RackTiles rack = gs.game.rack(rackSide);
    for (int k = 1; k <= kRackSlots; ++k) {
        const int n = rack[k];
        if (n == 0) continue;
        happened(b, {.kind = Event::Kind::TileInSlot,
                     .upper = side.upper,
                     .slot = k,
                     .tile = n,
                     .slid = drawn[k]});
    }

    keepCoversOnTop(b.ui);
    if (b.ui.tilesWindow.visible) {
        b.ui.tilesWindow.markerShown = true;
        listRemainingTiles(b.play, b.options, b.ui);
    }
}

}  // namespace

void drawLowerRack(Table& b) {
    if (isNetworked(b.options)) {
        b.ui.covers.overLower = false;
        showCovers(b.ui);
    }
    fillRack(b, {kTileCount, false});
}

void drawUpperRack(Table& b) {
    const int limit = isNetworked(b.options) ? kTileCount : kFirstBlank - 1;
    fillRack(b, {limit, true});
}

}  // namespace wl
