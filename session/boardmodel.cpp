#include "session/boardmodel.h"

#include "core/table.h"
#include "core/text.h"
#include "core/tileset.h"

namespace wl {

namespace {

using Kind = Place::Kind;

char blankLetterOf(int n, const std::string& text) {
    if (n < kFirstBlank || text.empty() || text.rfind("BLANK", 0) == 0) return 0;
    return text[0];
}

std::string squareText(int n, const TileState& t) {
    if (t.blankLetter) return std::string(1, t.blankLetter) + "0@" + std::to_string(n);
    return initialTileText(n) + "@" + std::to_string(n);
}

}  // namespace

GameModel modelOf(const GameState& gs) {
    GameModel m;
    for (int n = 1; n <= kTileCount; ++n)
        m.tiles[n].place.kind = gs.bag[n].empty() ? Kind::OutOfPlay : Kind::InBag;
    for (Side side : {Side::PlayerOne, Side::Upper}) {
        const Rack& rack = side == Side::Upper ? gs.upperRack : gs.lowerRack;
        for (int k = 1; k <= kRackSlots; ++k)
            if (const int n = tileNumber(rack[k]); n && m.tiles[n].place.kind == Kind::OutOfPlay)
                m.tiles[n].place = {Kind::OnRack, side, static_cast<std::uint8_t>(k), 0, 0};
    }
    for (int c = 0; c < kGridSize; ++c)
        for (int r = 0; r < kGridSize; ++r) {
            const auto cc = static_cast<std::uint8_t>(c), rr = static_cast<std::uint8_t>(r);
            if (const int n = tileNumber(gs.moveTiles[c][r]);
                n && m.tiles[n].place.kind != Kind::InBag) {
                Place& p = m.tiles[n].place;
                p = {Kind::Laid, p.side, p.kind == Kind::OnRack ? p.slot : std::uint8_t{0}, cc, rr};
                m.tiles[n].blankLetter = blankLetterOf(n, gs.moveTiles[c][r]);
            }
        }
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            if (const int n = tileNumber(gs.boardTiles[c][r])) {
                m.tiles[n].place = {Kind::OnBoard, Side::PlayerOne, 0, static_cast<std::uint8_t>(c),
                                    static_cast<std::uint8_t>(r)};
                m.tiles[n].blankLetter = blankLetterOf(n, gs.boardTiles[c][r]);
            }
            m.premiums[c][r] = premiumOfCode(gs.premiums[c][r]);
        }
    m.scores = gs.game.scores;
    m.toMove = upperToMove(gs.game) ? Side::Upper : Side::PlayerOne;
    m.gameOn = gs.game.gameOn;
    m.gameOver = gs.game.gameOver;
    m.firstScoreDoubles = gs.game.firstScoreDoubles;
    m.firstWordPlayed = gs.game.firstWordPlayed;
    m.scorelessTurns = gs.game.scorelessTurns;
    m.tilesAtHandOver = gs.game.tilesAtHandOver;
    return m;
}

void writeRecord(const GameModel& m, GameState& gs) {
    for (auto& column : gs.boardTiles)
        for (std::string& square : column) square.clear();
    clearMoveTiles(gs);
    for (int k = 0; k <= kRackSlots; ++k) {
        gs.lowerRack[k].clear();
        gs.upperRack[k].clear();
        gs.slotPicked[k] = false;
    }
    for (int n = 1; n <= kTileCount; ++n) {
        const TileState& t = m.tiles[n];
        const Place& p = t.place;
        gs.bag[n] = p.kind == Kind::InBag ? initialTileText(n) : std::string();
        if (p.kind == Kind::OnRack || p.kind == Kind::Laid)
            (p.side == Side::Upper ? gs.upperRack : gs.lowerRack)[p.slot] =
                initialTileText(n) + "@" + std::to_string(n);
        if (p.kind == Kind::Laid) {
            gs.moveTiles[p.column][p.row] = squareText(n, t);
            gs.slotPicked[p.slot] = true;
        }
        if (p.kind == Kind::OnBoard) gs.boardTiles[p.column][p.row] = squareText(n, t);
    }
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) gs.premiums[c][r] = codeOfPremium(m.premiums[c][r]);
    for (int k = 1; k <= kRackSlots; ++k) {
        gs.lowerRackSaved[k] = gs.lowerRack[k];
        gs.upperRackSaved[k] = gs.upperRack[k];
    }
    gs.game.toMove = sideOf(m.toMove == Side::Upper);
    gs.game.gameOn = m.gameOn;
    gs.game.gameOver = m.gameOver;
    gs.game.firstScoreDoubles = m.firstScoreDoubles;
    gs.game.firstWordPlayed = m.firstWordPlayed;
    gs.game.scores = m.scores;
    for (int box = 0; box < 2; ++box)
        gs.blankInUse[box] = m.tiles[kFirstBlank + box].blankLetter != 0;
    gs.game.scorelessTurns = m.scorelessTurns;
    gs.game.tilesAtHandOver = m.tilesAtHandOver;
    gs.tilePicked = false;
    gs.pickedSlot = 0;
    gs.lastPlaced = {};
    gs.wordRejected = false;
    gs.hintShown = false;
    gs.centreSeeded = false;
}

void showModel(GameState& gs, Controls& ui, const GameModel& m) {
    writeRecord(m, gs);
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

void placePictures(Controls& ui, const GameState& gs, const std::vector<int>& tiles) {
    const GameModel m = modelOf(gs);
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
