#include "play/draw.h"

#include <array>

#include "core/table.h"
#include "core/text.h"
#include "play/aftermove.h"
#include "session/sidewindows.h"

namespace wl {

namespace {

struct RackSide {
    Rack GameState::*pieces;
    int limit;  // highest tile number this rack may draw
    bool upper;
};

// 1200 random draws, then a scan from tile 1, as the old program did. 0 when the bag is empty.
int drawFromBag(const GameState& gs, Host& host, int limit) {
    for (int i = 0; i < 1200; ++i) {
        int n = static_cast<int>(host.random() * limit + 1);
        if (n >= 1 && n <= limit && inBag(gs, n)) return n;
    }
    for (int n = 1; n <= limit; ++n)
        if (inBag(gs, n)) return n;
    return 0;
}

void fillRack(Table& b, const RackSide& side) {
    GameState& gs = b.gs;
    Rack& rack = gs.*side.pieces;
    b.host.randomize();
    gs.blankInUse[0] = false;
    gs.blankInUse[1] = false;

    std::array<bool, kRackSlots + 1> drawn{};  // slides in from the bag
    for (int k = 1; k <= kRackSlots; ++k) {
        const bool lightOn = b.link.up;
        if (side.upper && lightOn) pause(b.host, 0.1);  // paces the peer, whether or not k is empty
        if (!rack[k].empty()) continue;
        if (!side.upper && lightOn) pause(b.host, 0.1);
        int n = drawFromBag(b.gs, b.host, side.limit);
        if (n == 0) continue;
        rack[k] = gs.bag[n] + "@" + std::to_string(n);
        gs.bag[n].clear();
        drawn[k] = true;
        happened(b, {.kind = Event::Kind::TileDrawn, .upper = side.upper, .slot = k, .tile = n});
    }

    for (int k = 1; k <= kRackSlots; ++k) {
        const int n = tileNumber(rack[k]);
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
        listRemainingTiles(b.gs, b.options, b.ui);
    }
}

}  // namespace

void drawLowerRack(Table& b) {
    if (isNetworked(b.options)) {
        b.ui.covers.overLower = false;
        showCovers(b.ui);
    }
    fillRack(b, {&GameState::lowerRack, kTileCount, false});
}

void drawUpperRack(Table& b) {
    const int limit = isNetworked(b.options) ? kTileCount : kFirstBlank - 1;
    fillRack(b, {&GameState::upperRack, limit, true});
}

}  // namespace wl
