#include "play/keyboard.h"

#include "core/board.h"
#include "core/text.h"
#include "play/place.h"
#include "play/turns.h"

namespace wl {

namespace {

bool filled(const Board& b, int c, int r) {
    return onBoard(c, r) && (!b.gs.boardTiles[c][r].empty() || !b.gs.moveTiles[c][r].empty());
}

void showCursor(Board& b) {
    Control& cursor = b.ui.typingCursor;
    cursor.left = squareLeft(b.cursor.column);
    cursor.top = squareTop(b.cursor.row);
    cursor.text = std::string(1, b.cursorAcross ? '>' : 'v');
    cursor.visible = true;
    b.ui.toFront(cursor);
}

// The square a click in the middle of (c, r) would hit.
int clickX(int c) {
    return kHitMarginX + kSquarePitchX * (c - 1) + kSquarePitchX / 2;
}
int clickY(int r) {
    return kHitMarginY + kHitPitchY * (r - 1) + kHitPitchY / 2;
}

}  // namespace

void placeCursor(Board& b, Square square) {
    if (!onBoard(square.column, square.row)) {
        b.ui.typingCursor.visible = false;
        return;
    }
    if (b.ui.typingCursor.visible && b.cursor == square)
        b.cursorAcross = !b.cursorAcross;
    else
        b.typedTiles.clear();
    b.cursor = square;
    showCursor(b);
}

void onTurnCursor(Board& b) {
    if (!b.ui.typingCursor.visible) return;
    b.cursorAcross = !b.cursorAcross;
    showCursor(b);
}

void onMoveCursor(Board& b, int columns, int rows) {
    Square next = b.ui.typingCursor.visible ? b.cursor : Square{kCentre, kCentre};
    if (b.ui.typingCursor.visible) {
        next.column += columns;
        next.row += rows;
    }
    if (!onBoard(next.column, next.row)) return;
    b.cursor = next;
    b.typedTiles.clear();
    showCursor(b);
}

void onTypeLetter(Board& b, char typed) {
    GameState& gs = b.gs;
    if (!b.ui.typingCursor.visible) return;
    const char letter = upperChar(typed);
    if (letter < 'A' || letter > 'Z') return;
    // As for clicks: only the mover's machine lays, and a covered rack cannot be reached.
    if (refusedOnThisMachine(b) || rackCovered(b, gs.upperSideToMove)) return;
    const int dc = b.cursorAcross ? 1 : 0, dr = b.cursorAcross ? 0 : 1;
    while (filled(b, b.cursor.column, b.cursor.row)) {  // over the letters already there
        b.cursor.column += dc;
        b.cursor.row += dr;
    }
    if (!onBoard(b.cursor.column, b.cursor.row)) return;
    const Rack& rack = moverRack(gs);
    int tile = 0, blank = 0;
    for (int k = 1; k <= kRackSlots && tile == 0; ++k) {
        if (rack[k].empty() || gs.slotPicked[k]) continue;
        if (tileLetter(rack[k]) == letter && rack[k].rfind("BLANK", 0) != 0)
            tile = tileNumber(rack[k]);
        if (!blank && rack[k].rfind("BLANK", 0) == 0) blank = tileNumber(rack[k]);
    }
    if (tile == 0) tile = blank;
    if (tile == 0) return;  // no such tile on the rack
    onTileClicked(b, tile - 1);
    if (!gs.tilePicked) return;  // refused, and said why
    if (tile == blank) b.blankLetter = letter;
    onBoardClicked(b, clickX(b.cursor.column), clickY(b.cursor.row));
    b.blankLetter.reset();
    b.typedTiles.push_back(tile);
    if (onBoard(b.cursor.column + dc, b.cursor.row + dr)) {
        b.cursor.column += dc;
        b.cursor.row += dr;
    }
    showCursor(b);
}

void onTypeBackspace(Board& b) {
    if (b.typedTiles.empty() || refusedOnThisMachine(b)) return;
    const int tile = b.typedTiles.back();
    b.typedTiles.pop_back();
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            if (tileNumber(b.gs.moveTiles[c][r]) == tile) b.cursor = {c, r};
    onTileBackToRack(b, tile - 1);
    showCursor(b);
}

}  // namespace wl
