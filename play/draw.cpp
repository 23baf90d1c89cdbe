#include "play/draw.h"

#include <array>

#include "core/board.h"
#include "core/text.h"
#include "network/messages.h"
#include "session/sidewindows.h"

namespace wl {

namespace {

struct RackSide {
    Rack GameState::*pieces;
    int top;
    int limit;  // highest tile number this rack may draw
    bool upper;
};

// 1200 random draws, then a scan from tile 1, as the old program did. 0 when the bag is empty.
int drawTile(const GameState& gs, Host& host, int limit) {
    for (int i = 0; i < 1200; ++i) {
        int n = static_cast<int>(host.random() * limit + 1);
        if (n >= 1 && n <= limit && inBag(gs, n)) return n;
    }
    for (int n = 1; n <= limit; ++n)
        if (inBag(gs, n)) return n;
    return 0;
}

void slideIn(Controls& ui, Host& host, Control& tile, bool upper) {
    tile.faceDown = rackCovered(ui, upper);  // shows its back on its way under the covers
    tile.left = 14000;
    tile.top = upper ? 9000 : 700;
    for (int step = 0; step < 20; ++step) {
        tile.visible = true;
        host.yield();
        tile.left -= 500;
        tile.top += upper ? -400 : 400;
        if (!upper) ui.toFront(tile);
        host.yield();
        pause(host, 0.01);
    }
    tile.faceDown = false;  // under the covers now
}

void fillRack(Board& b, const RackSide& side) {
    GameState& gs = b.gs;
    Rack& rack = gs.*side.pieces;
    const bool networked = isNetworked(b.options);
    b.host.randomize();
    gs.blankInUse[0] = false;
    gs.blankInUse[1] = false;

    std::array<bool, kRackSlots + 1> drawn{};  // slides in from the bag
    for (int k = 1; k <= kRackSlots; ++k) {
        const bool lightOn = b.link.up;
        if (side.upper && lightOn) pause(b.host, 0.1);  // paces the peer, whether or not k is empty
        if (!rack[k].empty()) continue;
        if (!side.upper && lightOn) pause(b.host, 0.1);
        int n = drawTile(b.gs, b.host, side.limit);
        if (n == 0) continue;
        rack[k] = gs.bag[n] + "@" + std::to_string(n);
        drawn[k] = true;
        if (networked) {
            send(b.link, side.upper ? msg::compPieces(k, rack[k]) : msg::myPieces(k, rack[k]));
            send(b.link, msg::clearPc(n));
        }
        gs.bag[n].clear();
    }

    for (int k = 1; k <= kRackSlots; ++k) {
        int n = tileNumber(rack[k]);
        if (n == 0) continue;
        Control& tile = b.ui.tilePictures[n - 1];
        const int x = slotLeft(k);
        tile.visible = true;
        if (drawn[k] && automationOn(b.options)) slideIn(b.ui, b.host, tile, side.upper);
        tile.left = x;
        tile.top = side.top;
        if (networked)
            send(b.link, side.upper ? msg::compTile(x, n - 1) : msg::player1Tile(x, n - 1, "9200"));
    }

    keepCoversOnTop(b.ui);
    if (b.ui.tilesWindow.visible) {
        b.ui.tilesWindow.markerShown = true;
        listRemainingTiles(b.gs, b.ui);
    }
}

}  // namespace

void drawLowerRack(Board& b) {
    if (isNetworked(b.options))
        for (Control& cover : b.ui.rackCovers) {
            cover.top = kUpperRackTop;
            b.ui.toFront(cover);
        }
    fillRack(b, {&GameState::lowerRack, kLowerRackTop, kTileCount, false});
}

void drawUpperRack(Board& b) {
    const int limit = isNetworked(b.options) ? kTileCount : kFirstBlank - 1;
    fillRack(b, {&GameState::upperRack, kUpperRackTop, limit, true});
}

}  // namespace wl
