/*
 * Handles the two clicks that put a rack tile on the board. A click on a tile records its rack
 * slot and control index in the game state, and a later click on the board writes that slot's text
 * into BoardLetters, moves the tile's control onto the square and sends both to the peer.
 * Picture2_MouseDown must come first: Image1_MouseDown needs TileSelected and a SelectedSlot of
 * 1..kRackSlots. LastPlacedSquare holds the square last filled; while it is set, a board click
 * empties that square first, and a successful pick resets it.
 */
#include "game/place.h"

#include "game/blank.h"
#include "game/board.h"
#include "game/text.h"
#include "network/messages.h"
#include "scoring/clear.h"

namespace wl {

void Picture2_MouseDown(Board& b, int index) {
    if (index < 0 || index >= kTileCount) return;
    GameState& gs = b.gs;
    // Set before the checks below, so it stays set even when the pick is refused.
    gs.TileSelected = true;
    // With one player, clicks during the computer's turn pick nothing.
    if (gs.CompTurn && !gs.TwoPlayer) return;
    const Control& tile = b.ui.Picture2[index];
    // On the second player's turn in two-player mode, only tiles at the upper rack's top may be
    // picked.
    if (tile.Top != kUpperRackTop && gs.CompTurn) {
        b.host.message("You can not pick from Player One's tiles");
        return;
    }
    if (tile.Top == kLowerRackTop || gs.CompTurn) {
        // A slot of 0 means the tile's left edge matches no rack slot.
        int slot = slotFromLeft(tile.Left);
        if (slot == 0) {
            b.host.message("Error 123");
            return;
        }
        gs.SlotPicked[slot] = true;
        gs.SelectedSlot = slot;
        // Forgetting the last square means the next board click leaves earlier tiles where they
        // are.
        gs.LastPlacedSquare[1] = 0;
        gs.LastPlacedSquare[2] = 0;
        gs.SelectedTile = index;
        return;
    }
    b.host.message(gs.TwoPlayer ? "You can not pick from Player Two's tiles"
                                : "You can not pick from Computer's tiles");
}

void Image1_MouseDown(Board& b, int x, int y) {
    GameState& gs = b.gs;
    if (gs.CompTurn && !gs.TwoPlayer) {
        b.host.message("Not your turn");
        return;
    }
    if (!gs.TileSelected) {
        b.host.message("First click on the tile to be placed");
        return;
    }
    if (gs.LastPlacedSquare[1] != 0) {
        const int oldColumn = gs.LastPlacedSquare[1], oldRow = gs.LastPlacedSquare[2];
        // In two-player mode the peer is told too; an empty value takes the tile off there.
        gs.BoardLetters[oldColumn][oldRow].clear();
        // The peer recorded the tile there too; an empty value takes it off.
        if (gs.TwoPlayer) send(b, msg::scoreBoard(oldColumn, oldRow, ""));
    }

    const Square sq = squareFromPoint(x, y);
    const int c = sq.column, r = sq.row;
    const int slot = gs.SelectedSlot;
    // Slots run 1..kRackSlots; 0 means no tile was ever picked.
    if (slot < 1 || slot > kRackSlots) return;  // nothing was ever picked
    const std::string& moverText =
        (gs.TwoPlayer && gs.CompTurn) ? gs.CompPieces[slot] : gs.MyPieces[slot];
    gs.BoardLetters[c][r] = moverText;
    if (gs.TwoPlayer) send(b, msg::scoreBoard(c, r, moverText));

    const Rack& rack = gs.CompTurn ? gs.CompPieces : gs.MyPieces;
    // A rack text starting "BLANK" is a blank. If the square still starts with "BLANK" after
    // ChangeBlank, the peer is told with blankC or blank1 according to whose turn it is, and
    // ClearCOMP or ClearIt runs.
    if (rack[slot].rfind("BLANK", 0) == 0) {
        ChangeBlank(b, squareLeft(c), squareTop(r), c, r, tileNumber(rack[slot]));
        if (gs.BoardLetters[c][r].rfind("BLANK", 0) == 0) {
            if (gs.CompTurn) {
                send(b, msg::blankC(c, r));
                ClearCOMP(b);
            } else {
                send(b, msg::blank1(c, r));
                ClearIt(b);
            }
        }
    }

    Control& tile = b.ui.Picture2[gs.SelectedTile];
    tile.Left = squareLeft(c);
    tile.Top = squareTop(r);
    // The tile's new position goes to the peer, the top as signed text.
    send(b, msg::player1Tile(tile.Left, gs.SelectedTile, signedText(tile.Top)));
    gs.LastPlacedSquare[1] = c;
    gs.LastPlacedSquare[2] = r;
    gs.TileSelected = false;
}

}  // namespace wl
