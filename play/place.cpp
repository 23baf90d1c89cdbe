#include "play/place.h"

#include "core/board.h"
#include "core/text.h"
#include "network/messages.h"
#include "play/blank.h"
#include "play/clear.h"

namespace wl {

void onTileClicked(Board& b, int index) {
    if (index < 0 || index >= kTileCount) return;
    GameState& gs = b.gs;
    gs.tilePicked = true;
    if (gs.upperSideToMove && !gs.twoPlayer) return;
    const Control& tile = b.ui.tilePictures[index];
    if (tile.top != kUpperRackTop && gs.upperSideToMove) {
        b.host.message("You can not pick from Player One's tiles");
        return;
    }
    if (tile.top == kLowerRackTop || gs.upperSideToMove) {
        int slot = slotFromLeft(tile.left);
        if (slot == 0) {
            b.host.message("Error 123");
            return;
        }
        gs.slotPicked[slot] = true;
        gs.pickedSlot = slot;
        gs.lastPlaced[1] = 0;
        gs.lastPlaced[2] = 0;
        gs.pickedTile = index;
        return;
    }
    b.host.message(gs.twoPlayer ? "You can not pick from Player Two's tiles"
                                : "You can not pick from Computer's tiles");
}

void onBoardClicked(Board& b, int x, int y) {
    GameState& gs = b.gs;
    if (gs.upperSideToMove && !gs.twoPlayer) {
        b.host.message("Not your turn");
        return;
    }
    if (!gs.tilePicked) {
        b.host.message("First click on the tile to be placed");
        return;
    }
    if (gs.lastPlaced[1] != 0) {
        const int oldColumn = gs.lastPlaced[1], oldRow = gs.lastPlaced[2];
        gs.moveTiles[oldColumn][oldRow].clear();
        // The peer recorded the tile there too; an empty value takes it off.
        if (gs.twoPlayer) send(b, msg::scoreBoard(oldColumn, oldRow, ""));
    }

    const Square sq = squareFromPoint(x, y);
    const int c = sq.column, r = sq.row;
    const int slot = gs.pickedSlot;
    if (slot < 1 || slot > kRackSlots) return;  // nothing was ever picked
    const std::string& moverText =
        (gs.twoPlayer && gs.upperSideToMove) ? gs.upperRack[slot] : gs.lowerRack[slot];
    gs.moveTiles[c][r] = moverText;
    if (gs.twoPlayer) send(b, msg::scoreBoard(c, r, moverText));

    const Rack& rack = gs.upperSideToMove ? gs.upperRack : gs.lowerRack;
    if (rack[slot].rfind("BLANK", 0) == 0) {
        askBlankLetter(b, squareLeft(c), squareTop(r), c, r, tileNumber(rack[slot]));
        if (gs.moveTiles[c][r].rfind("BLANK", 0) == 0) {
            if (gs.upperSideToMove) {
                send(b, msg::blankC(c, r));
                takeBackUpperMove(b);
            } else {
                send(b, msg::blank1(c, r));
                takeBackLowerMove(b);
            }
        }
    }

    Control& tile = b.ui.tilePictures[gs.pickedTile];
    tile.left = squareLeft(c);
    tile.top = squareTop(r);
    send(b, msg::player1Tile(tile.left, gs.pickedTile, signedText(tile.top)));
    gs.lastPlaced[1] = c;
    gs.lastPlaced[2] = r;
    gs.tilePicked = false;
}

}  // namespace wl
