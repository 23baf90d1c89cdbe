#include "computer/swap.h"

#include "computer/search.h"
#include "game/board.h"
#include "game/draw.h"
#include "game/text.h"
#include "game/turns.h"
#include "network/messages.h"
#include "scoring/clear.h"

namespace wl {

void ReturnTileToBag(Board& b, const std::string& slotText, bool announce) {
    const size_t at = slotText.find('@');
    const int n = tileNumber(slotText);
    if (at == std::string::npos || n == 0) return;
    const std::string entry = slotText.substr(0, at);
    b.ui.Picture2[n - 1].Left = kSwapParkLeft;
    if (announce) send(b, msg::movePiece(n - 1));
    b.gs.TileInfo[n] = entry;
    if (announce) send(b, msg::setPiece(n, entry));
}

namespace {


// Empties a whole rack into the bag. The peer learns of each emptied slot through the
// rack-clearing message, which leaves its bag entries alone.
void emptyRack(Board& b, Rack& rack, bool upper) {
    for (int slot = 1; slot <= kRackSlots; ++slot) {
        ReturnTileToBag(b, rack[slot], true);
        rack[slot].clear();
        send(b, upper ? msg::clrCompPiece(slot) : msg::clrMyPiece(slot));
        if (b.ui.Shape1.Visible) pause(b, 0.05);
    }
}

}  // namespace

void Command6_Click(Board& b) {
    GameState& gs = b.gs;
    if (refusedOnThisMachine(b)) {
        gs.HintShown = false;
        return;
    }
    if (gs.CompTurn && !gs.TwoPlayer) {
        gs.HintShown = false;
        b.host.message("Computer is thinking");
        return;
    }
    // Tiles laid this turn (a hint's or the player's own) go back to the rack first,
    // so that the swap returns every one of them to the bag.
    takeBackMove(b);
    gs.HintShown = false;
    if (gs.CompTurn) {
        SwapCompPieces(b);
        return;
    }
    emptyRack(b, gs.MyPieces, false);
    gettiles(b);
    gs.CompTurn = true;
    b.ui.Text2.Visible = true;
    b.ui.Text5.Visible = true;
    if (connected(b)) {
        send(b, msg::compTrue());
        b.ui.Text2.Visible = true;
        b.ui.Text5.Visible = true;
    }
    ComputerIsThinking(b);
    send(b, msg::tradedTiles());
}

void SwapCompPieces(Board& b) {
    b.gs.HintShown = false;
    emptyRack(b, b.gs.CompPieces, true);
    getCtiles(b);
    b.gs.CompTurn = false;
    b.ui.Text5.Visible = true;
    b.ui.Text2.Visible = false;
    send(b, msg::compFalse());
}

void ClearCompPieces(Board& b) {
    for (int slot = 1; slot <= kRackSlots; ++slot) {
        ReturnTileToBag(b, b.gs.CompPieces[slot], false);
        b.gs.CompPieces[slot].clear();
    }
}

void Command7_Click(Board& b) {
    ClearCompPieces(b);
    getCtiles(b);
    b.gs.CompTurn = false;
    b.ui.Text2.Visible = false;
    if (b.gs.TwoPlayer) b.ui.Text5.Visible = true;
}

}  // namespace wl
