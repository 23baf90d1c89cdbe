#include "play/clear.h"

#include <algorithm>
#include <vector>

#include "core/table.h"
#include "core/text.h"
#include "core/tileset.h"
#include "play/aftermove.h"
#include "play/livescore.h"
#include "session/boardmodel.h"

namespace wl {

void takeBack(Table& b, bool upper, bool tellPeer) {
    GameState& gs = b.gs;
    Rack& rack = upper ? gs.upperRack : gs.lowerRack;
    // A hint's search emptied the slots it used; they are refilled from its copy.
    if (gs.hintShown && !upper)
        for (int i = 1; i <= kRackSlots; ++i)
            if (rack[i].empty()) rack[i] = gs.lowerRackSaved[i];
    // The rack's tiles, and the move's: a rejected move's tiles have left the rack.
    std::vector<int> moved;
    for (int i = 1; i <= kRackSlots; ++i) {
        gs.slotPicked[i] = false;
        const int n = tileNumber(rack[i]);
        if (n == 0) continue;
        moved.push_back(n);
        if (tellPeer)
            happened(b, {.kind = Event::Kind::TileOnRack, .upper = upper, .slot = i, .tile = n});
    }
    for (const auto& column : gs.moveTiles)
        for (const std::string& square : column)
            if (const int n = tileNumber(square)) moved.push_back(n);
    clearMoveTiles(gs);
    placePictures(b.ui, gs, moved);
    endPick(gs);
    if (tellPeer) happened(b, {.kind = Event::Kind::MoveTakenBack});
    gs.hintShown = false;
    if (b.roundBeforeHint && !upper) gs.game.scores[0].round = *b.roundBeforeHint;
    b.roundBeforeHint.reset();
    showLiveScore(b);
}

void takeBack(Table& b) {
    takeBack(b, upperToMove(b.gs.game));
}

bool moveInProgress(const GameState& gs) {
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            if (!gs.moveTiles[c][r].empty()) return true;
    return false;
}

void takeBackMove(Table& b) {
    // A tile put in the margin is picked but not on the board: it comes back too.
    const auto& picked = b.gs.slotPicked;
    if (!moveInProgress(b.gs) && std::find(picked.begin(), picked.end(), true) == picked.end())
        return;
    takeBack(b);
}

void restorePremium(GameState& gs, long column, long row) {
    if (column < 1 || column > kBoardSize || row < 1 || row > kBoardSize) return;
    const std::string& code = initialPremium(static_cast<int>(column), static_cast<int>(row));
    if (!code.empty()) gs.premiums[column][row] = code;
}

void showPiecesOnBoard(Table& b, bool tellPeer) {
    GameState& gs = b.gs;
    std::vector<int> onBoard;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            for (const Grid* grid : {&gs.boardTiles, &gs.moveTiles})
                if (const int n = tileNumber((*grid)[c][r])) onBoard.push_back(n);
    placePictures(b.ui, gs, onBoard);
    const bool automation = automationOn(b.options);
    int markers = 0;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            if (tileNumber(gs.moveTiles[c][r]) == 0) continue;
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
    if (markers > 0) {
        pause(b.host, 2);
        for (Control& marker : b.ui.moveMarkers) marker.visible = false;
    }
    b.ui.toFront(b.ui.blankBoxes[0]);
    b.ui.toFront(b.ui.blankBoxes[1]);
    if (tellPeer) happened(b, {.kind = Event::Kind::PiecesShown});
}

}  // namespace wl
