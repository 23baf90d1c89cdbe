/*
 * Takes a move in progress back to the mover's rack and redraws tile pictures from the game state.
 * ClearIt and ClearCOMP share clearMove, which resets the picked slots, puts each rack tile's
 * picture back on its slot, empties BoardLetters and tells the peer; takeBackMove chooses between
 * them by CompTurn. ClearScoreBoard and ClearMyBoard undo a search's trial placement by restoring
 * a rack from its saved copy. RedoPieces and ShowPieces forward themselves to the peer unless
 * their Remote flag shows the call came from the peer's own message, and clear that flag either
 * way.
 */
#include "scoring/clear.h"

#include <algorithm>

#include "game/board.h"
#include "game/setup.h"
#include "game/text.h"
#include "network/messages.h"

namespace wl {

namespace {

void emptyBoardLetters(GameState& gs) {
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) gs.BoardLetters[c][r].clear();
}

// The rack refilled from its saved copy is the caller's, while the rack whose pictures are redrawn
// is chosen by CompTurn. After a hint, empty slots are filled from the saved copy; slots that hold
// a tile keep it.
template <typename Saved>
void clearMove(Board& b, Rack& refill, const Saved& saved) {
    GameState& gs = b.gs;
    if (gs.HintShown)
        for (int i = 1; i <= kRackSlots; ++i)
            if (refill[i].empty()) refill[i] = saved[i];
    const Rack& rack = gs.CompTurn ? gs.CompPieces : gs.MyPieces;
    const int top = gs.CompTurn ? kUpperRackTop : kLowerRackTop;
    for (int i = 1; i <= kRackSlots; ++i) {
        gs.SlotPicked[i] = false;
        const int x = slotLeft(i);
        const int n = tileNumber(rack[i]);
        // A tile number of 0 has no picture and is skipped; tile n is drawn by Picture2[n - 1].
        if (n == 0) continue;
        Control& tile = b.ui.Picture2[n - 1];
        tile.Visible = true;
        tile.Left = x;
        tile.Top = top;
        // The peer is sent each tile's new slot position so both tables show the rack alike.
        send(b, msg::clearPiece(n - 1, x, top));
    }
    emptyBoardLetters(gs);
    send(b, msg::clrScoreBoard());
    // Cleared last, so a later take-back with no new hint does not refill empty slots from the
    // saved copy again.
    gs.HintShown = false;
}

}  // namespace

void ClearIt(Board& b) {
    clearMove(b, b.gs.MyPieces, b.gs.MyPiecesSaved);
}

void ClearCOMP(Board& b) {
    clearMove(b, b.gs.CompPieces, b.gs.CompPiecesSaved);
}

bool moveInProgress(const GameState& gs) {
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            if (!gs.BoardLetters[c][r].empty()) return true;
    return false;
}

void takeBackMove(Board& b) {
    // A tile put in the margin is picked but not on the board: it comes back too.
    const auto& picked = b.gs.SlotPicked;
    // With nothing on the board and no slot still marked picked there is no move to take back, so
    // the racks are left alone.
    if (!moveInProgress(b.gs) && std::find(picked.begin(), picked.end(), true) == picked.end())
        return;
    if (b.gs.CompTurn)
        ClearCOMP(b);
    else
        ClearIt(b);
}

void ClearScoreBoard(Board& b) {
    emptyBoardLetters(b.gs);
    // The upper rack gets back every slot from CompPiecesSaved, whatever the trial took from it.
    for (int i = 1; i <= kRackSlots; ++i) b.gs.CompPieces[i] = b.gs.CompPiecesSaved[i];
}

void ClearMyBoard(Board& b) {
    emptyBoardLetters(b.gs);
    for (int i = 1; i <= kRackSlots; ++i) b.gs.MyPieces[i] = b.gs.MyPiecesSaved[i];
}

void RedoPieces(Board& b, long column, long row) {
    // Forwarded only while Shape1 shows and the socket is connected, and not when the call came
    // from the peer's message, so a redo does not echo back and forth; RemoteRedo is cleared
    // either way.
    if (b.ui.Shape1.Visible && !b.gs.RemoteRedo && b.Winsock1.state() == Socket::Connected)
        b.Winsock1.sendData(msg::redoPieces(static_cast<int>(column), static_cast<int>(row)));
    b.gs.RemoteRedo = false;
    // Off-board squares stop here, after forwarding; a square with no initial premium keeps its
    // current code.
    if (column < 1 || column > kBoardSize || row < 1 || row > kBoardSize) return;
    const std::string& code = initialPremium(static_cast<int>(column), static_cast<int>(row));
    if (!code.empty()) b.gs.PremiumSquare[column][row] = code;
}

void ShowPieces(Board& b) {
    GameState& gs = b.gs;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            // The first pass places committed tiles from ScoredLetters; the second places the
            // tiles of the move in progress.
            int n = tileNumber(gs.ScoredLetters[c][r]);
            if (n == 0) continue;
            b.ui.Picture2[n - 1].Left = squareLeft(c);
            b.ui.Picture2[n - 1].Top = squareTop(r);
        }
    const bool automation = b.ui.Check6.Value != 0;
    int markers = 0;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            if (gs.BoardLetters[c][r].empty()) continue;
            int n = tileNumber(gs.BoardLetters[c][r]);
            if (n == 0) continue;
            Control& tile = b.ui.Picture2[n - 1];
            tile.Left = squareLeft(c);
            tile.Top = squareTop(r);
            // On the computer's turn with Check6 ticked, up to nine markers show the squares it
            // played; ++markers starts at 1, so Picture3[1] to Picture3[9] are used.
            if (gs.CompTurn && automation && markers < 9) {
                Control& marker = b.ui.Picture3[++markers];
                marker.Left = tile.Left;
                marker.Top = tile.Top;
                marker.Visible = true;
                b.ui.toFront(marker);
            }
        }
    b.ui.Text2.Visible = false;
    if (gs.CompTurn) {
        b.ui.Text5.Visible = false;
        if (automation) {
            // The markers stay up for the pause, then every Picture3 is hidden again.
            pause(b, 2);
            for (Control& marker : b.ui.Picture3) marker.Visible = false;
        }
    }
    // Both BLNK controls are brought in front of the tile pictures just moved.
    b.ui.toFront(b.ui.BLNK[0]);
    b.ui.toFront(b.ui.BLNK[1]);
    if (b.ui.Shape1.Visible && !gs.RemoteShowPieces && b.Winsock1.state() == Socket::Connected)
        b.Winsock1.sendData(msg::showPieces());
    gs.RemoteShowPieces = false;
}

}  // namespace wl
