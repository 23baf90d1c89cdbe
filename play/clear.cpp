/*
 * Takes the move in progress back to a rack and repaints tile pictures on the board. takeBack
 * refills the rack slots a hint's search emptied from lowerRackSaved, returns every laid tile to
 * its slot, clears the slot picks and repaints each tile it touched. It also puts back the round
 * score a hint had replaced. takeBackMove calls it only when a tile is laid or a slot is picked.
 * showPiecesOnBoard repaints every tile on the board and may show move markers on the squares just
 * laid, then hides them through the playout queue after a pause.
 */
#include "play/clear.h"

#include <algorithm>
#include <vector>

#include "core/text.h"
#include "core/tileset.h"
#include "game/apply.h"
#include "play/aftermove.h"
#include "play/livescore.h"
#include "session/boardmodel.h"
#include "table/table.h"

namespace wl {

void takeBack(Table& b, bool upper, bool tellPeer) {
    GameInPlay& gs = b.play;
    GameModel& game = gs.game;
    const Side side = sideOf(upper);
    // A hint's search emptied the slots it used; they are refilled from its copy.
    if (gs.hintShown && !upper)
        for (int i = 1; i <= kRackSlots; ++i)
            if (const int n = gs.lowerRackSaved[i];
                n && game.tileInSlot(side, i) == 0 &&
                game.tiles[n].place.kind == Place::Kind::OutOfPlay)
                game.tiles[n] = {Place::onRack(side, i), 0};
    // The move's tiles back on their slots.
    std::vector<int> moved;
    // Every laid tile goes back, whichever rack it came from.
    for (int n = 1; n <= kTileCount; ++n)
        if (TileState& t = game.tiles[n]; t.place.kind == Place::Kind::Laid) {
            t.backToSlot();
            moved.push_back(n);
        }
    // The rack is read after the return, so every tile now on it is repainted and, for the peer,
    // reported slot by slot.
    const RackTiles rack = game.rack(side);
    for (int i = 1; i <= kRackSlots; ++i) {
        gs.slotPicked[i] = false;
        const int n = rack[i];
        if (n == 0) continue;
        moved.push_back(n);
        if (tellPeer)
            happened(b, {.kind = Event::Kind::TileOnRack, .upper = upper, .slot = i, .tile = n});
    }
    placePictures(b.ui, gs, moved);
    endPick(gs);
    if (tellPeer) happened(b, {.kind = Event::Kind::MoveTakenBack});
    gs.hintShown = false;
    // A hint had put its own score into Player One's round; only Player One's take-back restores
    // the saved value.
    if (b.roundBeforeHint && !upper) gs.game.scores[0].round = *b.roundBeforeHint;
    b.roundBeforeHint.reset();
    showLiveScore(b);
}

void takeBack(Table& b) {
    takeBack(b, upperToMove(b.play.game));
}

bool moveInProgress(const GameInPlay& gs) {
    return gs.game.moveOnBoard();
}

void takeBackMove(Table& b) {
    // A tile put in the margin is picked but not on the board: it comes back too.
    const auto& picked = b.play.slotPicked;
    if (!moveInProgress(b.play) && std::find(picked.begin(), picked.end(), true) == picked.end())
        return;
    takeBack(b);
}

void restorePremium(GameInPlay& gs, long column, long row) {
    // Squares off the board are ignored, so the cast to int only sees values from 1 to kBoardSize.
    if (column < 1 || column > kBoardSize || row < 1 || row > kBoardSize) return;
    givePremiumBack(gs.game, static_cast<int>(column), static_cast<int>(row));
}

void showPiecesOnBoard(Table& b, bool tellPeer) {
    GameInPlay& gs = b.play;
    std::vector<int> onBoard;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            for (const int n : {gs.game.tileOnBoard(c, r), gs.game.tileLaid(c, r)})
                if (n) onBoard.push_back(n);
    placePictures(b.ui, gs, onBoard);
    const bool automation = automationOn(b.options);
    int markers = 0;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            if (gs.game.tileLaid(c, r) == 0) continue;
            // Markers show only on the upper side's move with automation on, at most nine, filling
            // moveMarkers from index 1.
            if (upperToMove(gs.game) && automation && markers < 9) {
                Control& marker = b.ui.moveMarkers[++markers];
                marker.left = squareLeft(c);
                marker.top = squareTop(r);
                marker.visible = true;
                b.ui.toFront(marker);
            }
        }
    // The markers stay up a while so the player sees where the move went; with none
    // shown there is nothing to wait for.
    if (markers > 0) pause(b.host, b.playout, 2);
    // This runs on the playout queue after the pause, if one was taken: all markers are hidden and
    // both blank letter boxes are raised above the tile pictures.
    b.playout.then([&b, tellPeer] {
        for (Control& marker : b.ui.moveMarkers) marker.visible = false;
        b.ui.toFront(b.ui.blankBoxes[0]);
        b.ui.toFront(b.ui.blankBoxes[1]);
        if (tellPeer) happened(b, {.kind = Event::Kind::PiecesShown});
    });
}

}  // namespace wl
