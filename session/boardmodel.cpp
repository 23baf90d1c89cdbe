#include "session/boardmodel.h"

#include "core/tileset.h"
#include "table/table.h"

namespace wl {

using Kind = Place::Kind;

void showModel(GameInPlay& gs, Controls& ui, const GameModel& m) {
    gs.game = m;
    gs.slotPicked = {};
    for (const TileState& t : m.tiles)
        if (t.place.kind == Kind::Laid) gs.slotPicked[t.place.slot] = true;
    gs.lowerRackSaved = m.rack(Side::PlayerOne);
    gs.upperRackSaved = m.rack(Side::Upper);
    for (int box = 0; box < 2; ++box)
        gs.blankInUse[box] = m.tiles[kFirstBlank + box].blankLetter != 0;
    gs.tilePicked = false;
    gs.pickedSlot = 0;
    gs.lastPlaced = {};
    gs.markedToSwap.clear();
    gs.wordRejected = false;
    gs.hintShown = false;
    gs.centreSeeded = false;
    placeTilePictures(ui, m);
    for (Control& marker : ui.moveMarkers) marker.visible = false;
    if (m.gameOver) {
        ui.upperBanner.visible = false;
        ui.playerOneBanner.text = "Game over";
        ui.playerOneBanner.visible = true;
    } else {
        showSideToMove(ui, gs);
    }
}

namespace {

// A tile's picture, and a blank's letter box, where its place is. A tile back in the bag
// is parked as a swap parks it, or, when the whole table is drawn afresh, as a new game
// does; a tile on its way into a rack keeps showing its back until it is there.
void placePicture(Controls& ui, const TileState& tile, int n, bool wholeTable) {
    const Place& p = tile.place;
    Control& pic = ui.tilePictures[n - 1];
    switch (p.kind) {
        case Kind::InBag:
            if (!pictureOutOfPlay(ui, n)) pic.left = wholeTable ? kSetupParkLeft : kSwapParkLeft;
            break;
        case Kind::OutOfPlay:
            pic.left = kRejectParkLeft;
            break;
        case Kind::OnRack:
            pic.left = slotLeft(p.slot);
            pic.top = p.side == Side::Upper ? kUpperRackTop : kLowerRackTop;
            pic.visible = true;
            break;
        case Kind::Laid:
        case Kind::OnBoard:
            pic.left = squareLeft(p.column);
            pic.top = squareTop(p.row);
            pic.visible = true;
            break;
    }
    if (wholeTable) pic.faceDown = false;
    if (n < kFirstBlank) return;
    const TileState& blank = tile;
    Control& label = ui.blankBoxes[n - kFirstBlank];
    if (!blank.blankLetter) {
        if (label.left <= kBinLeft) label.left = kFarParkLeft;
        return;
    }
    label.text = std::string(" ") + blank.blankLetter;
    label.left = squareLeft(blank.place.column);
    label.top = squareTop(blank.place.row);
    ui.toFront(label);
}

}  // namespace

void placeTilePictures(Controls& ui, const GameModel& m) {
    for (int n = 1; n <= kTileCount; ++n) placePicture(ui, m.tiles[n], n, true);
    keepCoversOnTop(ui);
}

void placePictures(Controls& ui, const GameInPlay& gs, const std::vector<int>& tiles) {
    const GameModel& m = gs.game;
    for (int n : tiles)
        if (n >= 1 && n <= kTileCount) placePicture(ui, m.tiles[n], n, false);
    keepCoversOnTop(ui);
}

void placeTile(Controls& ui, int tile, const TileState& state) {
    if (tile < 1 || tile > kTileCount) return;
    placePicture(ui, state, tile, false);
    keepCoversOnTop(ui);
}

}  // namespace wl
