/*
 * Fills a rack from the bag and stands its tiles in their slots. gettiles and getCtiles choose the
 * side, and with it the rack Top and the highest tile number it may draw; fillRack does the work
 * in two passes. The first pass draws a tile for each empty slot, records it as a rack string,
 * clears its TileInfo entry so it leaves the bag, and tells the peer when networked. The second
 * pass moves every rack tile's picture to its slot, sliding it in when Check6 is set.
 */
#include "game/draw.h"

#include "game/board.h"
#include "game/sidewindows.h"
#include "game/text.h"
#include "network/messages.h"

namespace wl {

// Picture2 is indexed n-1 because tiles are numbered from 1.
bool inBag(const Board& b, int n) {
    return n >= 1 && n <= kTileCount && !b.gs.TileInfo[n].empty() &&
           b.ui.Picture2[n - 1].Left > kBinLeft;
}

namespace {

// One rack as fillRack needs it: the GameState member that holds its strings, the Top its pictures
// stand at, its draw limit, and whether it is the upper rack.
struct RackSide {
    Rack GameState::*pieces;
    int top;
    int limit;  // highest tile number this rack may draw
    bool upper;
};

// 1200 random draws, then a scan from tile 1, as the old program did. 0 when the bag is empty.
int drawTile(Board& b, int limit) {
    for (int i = 0; i < 1200; ++i) {
        // The range check keeps n within 1..limit whatever value random() returns.
        int n = static_cast<int>(b.host.random() * limit + 1);
        if (n >= 1 && n <= limit && b.ui.Picture2[n - 1].Left >= kBinLeft &&
            !b.gs.TileInfo[n].empty())
            return n;
    }
    // The scan finds any tile that the random tries missed, so 0 means no tile up to limit is
    // left.
    for (int n = 1; n <= limit; ++n)
        if (inBag(b, n)) return n;
    return 0;
}

void slideIn(Board& b, Control& tile, bool upper) {
    // Starts off to the right and moves 500 twips left per step, so after 20 steps Left is 4000.
    // Top moves 400 per step, from 9000 up to 1000 or from 700 down to 8700. fillRack then sets
    // the final Left and Top.
    tile.Left = 14000;
    tile.Top = upper ? 9000 : 700;
    for (int step = 0; step < 20; ++step) {
        tile.Visible = true;
        b.host.yield();
        tile.Left -= 500;
        tile.Top += upper ? -400 : 400;
        if (!upper) b.ui.toFront(tile);
        b.host.yield();
        pause(b, 0.01);
    }
}

void fillRack(Board& b, const RackSide& side) {
    GameState& gs = b.gs;
    Rack& rack = gs.*side.pieces;
    const bool networked = b.ui.Netwrkd.Value != 0;
    b.host.randomize();
    gs.BlankInUse[0] = false;
    gs.BlankInUse[1] = false;

    for (int k = 1; k <= kRackSlots; ++k) {
        const bool lightOn = b.ui.Shape1.Visible;
        if (side.upper && lightOn) pause(b, 0.1);  // paces the peer, whether or not k is empty
        if (!rack[k].empty()) continue;
        if (!side.upper && lightOn) pause(b, 0.1);
        int n = drawTile(b, side.limit);
        if (n == 0) continue;
        // A rack entry is the tile's text, "@" and its number: text "E" and tile 5 give "E@5".
        // tileNumber reads the number back in the second pass.
        rack[k] = gs.TileInfo[n] + "@" + std::to_string(n);
        if (networked) {
            send(b, side.upper ? msg::compPieces(k, rack[k]) : msg::myPieces(k, rack[k]));
            send(b, msg::clearPc(n));
        }
        // Clearing the entry is what takes the tile out of the bag for inBag and drawTile.
        gs.TileInfo[n].clear();
    }

    // Covers every filled slot, kept tiles included, so each ends at slotLeft(k) and side.top.
    for (int k = 1; k <= kRackSlots; ++k) {
        int n = tileNumber(rack[k]);
        if (n == 0) continue;
        Control& tile = b.ui.Picture2[n - 1];
        const int x = slotLeft(k);
        tile.Visible = true;
        // Only a tile not yet at the rack's Top slides in.
        if (tile.Top != side.top && b.ui.Check6.Value != 0) slideIn(b, tile, side.upper);
        tile.Left = x;
        tile.Top = side.top;
        if (networked)
            send(b, side.upper ? msg::compTile(x, n - 1) : msg::player1Tile(x, n - 1, "9200"));
    }

    if (b.ui.Tilesx.Visible) {
        b.ui.Tilesx.Shape1Visible = true;
        ShowTIles(b);
    }
}

}  // namespace

void gettiles(Board& b) {
    if (b.ui.Netwrkd.Value != 0)
        for (Control& cover : b.ui.Picture1) {
            cover.Top = kUpperRackTop;
            b.ui.toFront(cover);
        }
    fillRack(b, {&GameState::MyPieces, kLowerRackTop, kTileCount, false});
}

void getCtiles(Board& b) {
    // Unless networked, the upper rack draws only tiles below kFirstBlank, so it never gets a
    // blank.
    const int limit = b.ui.Netwrkd.Value != 0 ? kTileCount : kFirstBlank - 1;
    fillRack(b, {&GameState::CompPieces, kUpperRackTop, limit, true});
}

}  // namespace wl
