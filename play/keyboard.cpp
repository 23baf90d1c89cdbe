/*
 * Drives the typing cursor and lays typed letters through the same handlers as mouse clicks. A
 * letter picks a rack tile with onTileClicked, then lays it with onBoardClicked at the middle of
 * the cursor's square. Typed tiles are kept in order, so Backspace returns the last one first;
 * putting the cursor on another square starts that list afresh.
 */
#include "play/keyboard.h"

#include "core/text.h"
#include "core/tileset.h"
#include "play/place.h"
#include "play/turns.h"
#include "table/table.h"

namespace wl {

namespace {

// Off the board counts as not filled, so the skip over letters already placed stops at the edge.
bool filled(const GameInPlay& gs, int c, int r) {
    return onBoard(c, r) && (gs.game.tileOnBoard(c, r) || gs.game.tileLaid(c, r));
}

}  // namespace

void showCursor(Controls& ui, const Typing& typing) {
    Control& cursor = ui.typingCursor;
    cursor.visible = typing.shown;
    if (!typing.shown) return;
    cursor.left = squareLeft(typing.cursor.column);
    cursor.top = squareTop(typing.cursor.row);
    cursor.text = std::string(1, typing.across ? '>' : 'v');
    ui.toFront(cursor);
}

void putCursorAway(Controls& ui, Typing& typing) {
    typing.shown = false;
    typing.tiles.clear();
    showCursor(ui, typing);
}

void placeCursor(Controls& ui, Typing& typing, Square square) {
    if (!onBoard(square.column, square.row)) {
        typing.shown = false;
        showCursor(ui, typing);
        return;
    }
    // Placing the cursor on a different square starts a new run, so Backspace cannot take back
    // tiles typed before it.
    if (typing.shown && typing.cursor == square)
        typing.across = !typing.across;
    else
        typing.tiles.clear();
    typing.cursor = square;
    typing.shown = true;
    showCursor(ui, typing);
}

void onTurnCursor(Table& b) {
    if (!b.typing.shown) return;
    b.typing.across = !b.typing.across;
    showCursor(b.ui, b.typing);
}

void onMoveCursor(Table& b, int columns, int rows) {
    // With no cursor shown, an arrow key puts it on the centre square without stepping.
    Square next = b.typing.shown ? b.typing.cursor : Square{kCentre, kCentre};
    if (b.typing.shown) {
        next.column += columns;
        next.row += rows;
    }
    if (!onBoard(next.column, next.row)) return;
    b.typing.cursor = next;
    b.typing.shown = true;
    b.typing.tiles.clear();
    showCursor(b.ui, b.typing);
}

void onTypeLetter(Table& b, char typed) {
    GameInPlay& gs = b.play;
    if (!b.typing.shown) return;
    const char letter = upperChar(typed);
    if (letter < 'A' || letter > 'Z') return;
    // As for clicks: only the mover's machine lays, and a covered rack cannot be reached.
    if (refusedOnThisMachine(b.play, b.options, b.host, b.link) ||
        rackCovered(b.ui.covers, upperToMove(gs.game)))
        return;
    const int dc = b.typing.across ? 1 : 0, dr = b.typing.across ? 0 : 1;
    // Across from column 3, with columns 3 and 4 already taken, the cursor moves to column 5
    // before laying.
    while (filled(b.play, b.typing.cursor.column,
                  b.typing.cursor.row)) {  // over the letters already there
        b.typing.cursor.column += dc;
        b.typing.cursor.row += dr;
    }
    if (!onBoard(b.typing.cursor.column, b.typing.cursor.row)) return;
    const RackTiles rack = gs.game.rack(gs.game.toMove);
    int tile = 0, blank = 0;
    // A tile with the typed letter ends the search; the first free blank is remembered as the
    // fallback. Typing E on a rack of A, blank, E takes the E in slot 3.
    for (int k = 1; k <= kRackSlots && tile == 0; ++k) {
        if (rack[k] == 0 || gs.slotPicked[k]) continue;
        const TileType& type = tileType(rack[k]);
        if (!type.blank && type.letter == letter) tile = rack[k];
        if (!blank && type.blank) blank = rack[k];
    }
    if (tile == 0) tile = blank;
    if (tile == 0) return;  // no such tile on the rack
    onTileClicked(b, tile - 1);
    if (!gs.tilePicked) return;  // refused, and said why
    // The board click reads this letter for the blank; it is cleared right after, so no later
    // click reuses it.
    if (tile == blank) b.typing.blankLetter = letter;
    onBoardClicked(b, squareMiddleX(b.typing.cursor.column), squareMiddleY(b.typing.cursor.row));
    b.typing.blankLetter.reset();
    b.typing.tiles.push_back(tile);
    // On the last square of the line, the cursor stays put.
    if (onBoard(b.typing.cursor.column + dc, b.typing.cursor.row + dr)) {
        b.typing.cursor.column += dc;
        b.typing.cursor.row += dr;
    }
    showCursor(b.ui, b.typing);
}

void onTypeBackspace(Table& b) {
    if (b.typing.tiles.empty() || refusedOnThisMachine(b.play, b.options, b.host, b.link)) return;
    const int tile = b.typing.tiles.back();
    b.typing.tiles.pop_back();
    // The cursor goes back to the square the tile came off, so the next letter lays there again.
    if (const Place& p = b.play.game.tiles[tile].place;
        p.kind == Place::Kind::Laid && onBoard(p.column, p.row))
        b.typing.cursor = {p.column, p.row};
    onTileBackToRack(b, tile - 1);
    showCursor(b.ui, b.typing);
}

}  // namespace wl
