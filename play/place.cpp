#include "play/place.h"

#include "core/text.h"
#include "core/tileset.h"
#include "network/messages.h"
#include "play/blank.h"
#include "play/clear.h"
#include "play/keyboard.h"
#include "play/livescore.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "table/table.h"

namespace wl {

namespace {

// Takes a tile of the move off the square it was laid on, here and on the peer: it is on
// its rack slot again, a blank without its letter.
void liftFromSquare(GameInPlay& gs, Link& link, int tile) {
    TileState& t = gs.game.tiles[tile];
    if (t.place.kind != Place::Kind::Laid) return;
    // The peer recorded the tile there too; an empty value takes it off.
    if (gs.twoPlayer) send(link, msg::scoreBoard(t.place.column, t.place.row, 0));
    t.backToSlot();
}

}  // namespace

void onTileBackToRack(Table& b, int index) {
    GameInPlay& gs = b.play;
    if (index < 0 || index >= kTileCount || gs.game.gameOver) return;
    if (upperToMove(gs.game) && !gs.twoPlayer) return;
    // In a networked game only the mover's own machine takes its tiles back, and only
    // while the peer hears of it. The press before it has said why not.
    if (isNetworked(b.options) &&
        (!connected(b.link) ||
         (upperToMove(gs.game) ? !isPlayerTwoHere(b.options) : !isPlayerOneHere(b.options))))
        return;
    const int tile = index + 1;
    const int slot = gs.game.slotOf(gs.game.toMove, tile);
    const bool laid = gs.game.tiles[tile].place.kind == Place::Kind::Laid;
    if (slot == 0 || !laid) return;
    liftFromSquare(b.play, b.link, tile);
    gs.slotPicked[slot] = false;
    gs.tilePicked = false;
    if (tile >= kFirstBlank) gs.blankInUse[tile - kFirstBlank] = false;  // its letter goes too
    placePictures(b.ui, gs, {tile});
    send(b.link, msg::clearPiece(index, slotLeft(slot),
                                 upperToMove(gs.game) ? kUpperRackTop : kLowerRackTop));
    if (tile >= kFirstBlank)
        send(b.link, tile == kFirstBlank ? msg::clearBlnk0() : msg::clearBlnk1());
    showLiveScore(b);
}

void onTileClicked(Table& b, int index) {
    if (index < 0 || index >= kTileCount) return;
    GameInPlay& gs = b.play;
    // With a tile picked, a tile on the board for good stands for its square: the click is
    // the square's, which keeps the pick.
    if (const Place& p = gs.game.tiles[index + 1].place;
        gs.tilePicked && p.kind == Place::Kind::OnBoard) {
        onBoardClicked(b, squareMiddleX(p.column), squareMiddleY(p.row));
        return;
    }
    gs.tilePicked = false;  // a refused pick leaves nothing picked
    if (gs.game.gameOver) {
        refusedBeforeAGame(b.play, b.host);
        return;
    }
    if (upperToMove(gs.game) && !gs.twoPlayer) return;
    const int slot = gs.game.slotOf(gs.game.toMove, index + 1);
    if (slot == 0) {
        if (upperToMove(gs.game))
            b.host.message("You can not pick from Player One's tiles");
        else
            b.host.message(gs.twoPlayer ? "You can not pick from Player Two's tiles"
                                        : "You can not pick from Computer's tiles");
        return;
    }
    // Only the mover's machine picks, whether by a click, a drag or a typed letter.
    if (refusedOnThisMachine(b.play, b.options, b.host, b.link)) return;
    gs.tilePicked = true;
    gs.slotPicked[slot] = true;
    gs.pickedSlot = slot;
    gs.lastPlaced[1] = 0;
    gs.lastPlaced[2] = 0;
    gs.pickedTile = index;
}

void onBoardClicked(Table& b, int x, int y) {
    GameInPlay& gs = b.play;
    if (gs.game.gameOver) {
        refusedBeforeAGame(b.play, b.host);  // says the game is over, whoever had the last move
        return;
    }
    if (upperToMove(gs.game) && !gs.twoPlayer) {
        b.host.message("Not your turn");
        return;
    }
    const int slot = gs.pickedSlot;
    const int tile = gs.pickedTile + 1;
    const bool stillThere =
        slot >= 1 && slot <= kRackSlots && gs.game.tileInSlot(gs.game.toMove, slot) == tile;
    if (!gs.tilePicked || !stillThere) {
        gs.tilePicked = false;
        // No tile picked: the click puts the typing cursor on the square instead.
        placeCursor(b.ui, b.typing, squareFromPoint(x, y));
        return;
    }
    if (refusedOnThisMachine(b.play, b.options, b.host,
                             b.link)) {  // picked before the turn went to the other machine
        gs.tilePicked = false;
        return;
    }
    const Square sq = squareFromPoint(x, y);
    const int c = sq.column, r = sq.row;
    // A square of the board holds one tile for good; the picked tile stays picked.
    if (gs.game.tileOnBoard(c, r)) {
        b.host.message("That square is taken: put the tile on an empty square.");
        return;
    }
    liftFromSquare(b.play, b.link, tile);

    // A tile laid where another of the move lies takes its square; that one is off the
    // board, though still picked, as a click on the square would leave it.
    if (const int under = gs.game.tileLaid(c, r); under && under != tile)
        gs.game.tiles[under].backToSlot();
    gs.game.tiles[tile] = {Place::laid(gs.game.toMove, slot, c, r), 0};
    // A blank typed with its letter is laid with it: a peer applying a read in the order of
    // its keys names the blank before it lays it, and the laying would clear the name.
    if (gs.twoPlayer) {
        const char typed = tileType(tile).blank ? b.typing.blankLetter.value_or(0) : 0;
        send(b.link, msg::scoreBoard(c, r, tile, typed));
    }

    if (tileType(tile).blank) {
        if (!askBlankLetter(b, squareLeft(c), squareTop(r), c, r, tile)) {
            // No letter: the move goes back to the rack, the blank with it, here and on
            // the peer.
            if (upperToMove(gs.game)) {
                send(b.link, msg::blankC(c, r));
                takeBack(b);
            } else {
                send(b.link, msg::blank1(c, r));
                takeBack(b);
            }
            gs.tilePicked = false;
            return;
        }
    }

    b.playout.then([&b, tile, c, r] {
        placePictures(b.ui, b.play, {tile});
        send(b.link, msg::player1Tile(squareLeft(c), tile - 1, signedText(squareTop(r))));
        b.play.lastPlaced[1] = c;
        b.play.lastPlaced[2] = r;
        b.play.tilePicked = false;
        showLiveScore(b);
    });
}

}  // namespace wl
