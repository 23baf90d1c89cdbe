#include "play/computerturn.h"

#include <algorithm>

#include "computer/search.h"
#include "core/board.h"
#include "core/record.h"
#include "core/text.h"
#include "network/messages.h"
#include "play/clear.h"
#include "play/draw.h"
#include "play/swap.h"
#include "play/turns.h"
#include "play/verdict.h"

namespace wl {

namespace {

constexpr const char* kComputerBanner = "Computer is thinking";

void afterSearch(Board& b) {
    b.ui.upperBanner.text = kComputerBanner;
    b.gs.firstWordPlayed = true;
}

void startBanner(Board& b) {
    b.gs.tilePicked = false;
    b.gs.bannerLeft = 3960;
    b.ui.upperBanner.left = 3960;
    b.ui.upperBanner.top = 720;
    b.gs.centreSeeded = false;
}

bool rackHasVowel(const Rack& rack) {
    for (int k = 1; k <= kRackSlots; ++k) {
        const char first = tileLetter(rack[k]);
        if (first != '\0' && std::string_view("AEIOUY").find(first) != std::string_view::npos)
            return true;
    }
    return false;
}

// The search takes the tiles it lays out of their slots; a player's move leaves them
// there, marked picked, until the move ends. So a hint or the computer's word is scored,
// cleared or rejected exactly as the same move laid by hand.
void layOutAsPlayersMove(GameState& gs, bool upper) {
    Rack& rack = upper ? gs.upperRack : gs.lowerRack;
    for (int k = 1; k <= kRackSlots; ++k) {
        rack[k] = upper ? gs.upperRackSaved[k] : gs.lowerRackSaved[k];
        const int n = tileNumber(rack[k]);
        gs.slotPicked[k] = false;
        for (int c = 1; c <= kBoardSize && n != 0; ++c)
            for (int r = 1; r <= kBoardSize; ++r)
                if (tileNumber(gs.moveTiles[c][r]) == n) gs.slotPicked[k] = true;
    }
}

void runHint(Board& b) {
    GameState& gs = b.gs;
    Controls& ui = b.ui;
    if (!gs.firstWordPlayed) {
        b.host.message("Can't give a hint on the first move");
        return;
    }
    for (int k = 1; k <= kRackSlots; ++k)
        if (gs.lowerRack[k].find("BLANK") != std::string::npos) {
            b.host.message("Can't give a hint when a tile is blank");
            return;
        }
    // A move in progress (an earlier hint or the player's own tiles) goes back to the
    // rack first, so the rack the search copies holds every tile.
    takeBackMove(b);

    b.hintRunning = true;
    gs.stopHintRequested = false;
    gs.tilePicked = false;
    gs.hintShown = true;
    startBanner(b);
    gs.blankInUse[0] = gs.blankInUse[1] = false;
    for (int k = 1; k <= kRackSlots; ++k) gs.lowerRackSaved[k] = gs.lowerRack[k];

    const bool found = searchRack(b, true).has_value();
    b.hintRunning = false;
    if (found) {
        layOutAsPlayersMove(gs, false);
        redrawPieces(b);
        afterSearch(b);
        const std::string& word = ui.foundWord.text;
        b.host.message("'" + word.substr(std::min<size_t>(2, word.size()), 20) +
                       "' found. Now either touch the score button or touch the clear button");
    } else {
        gs.stopHintRequested = true;
        gs.hintShown = false;
        b.host.message("Hint not found");
        afterSearch(b);
    }
    gs.stopHintRequested = false;
}

}  // namespace

void playComputerMove(Board& b) {
    GameState& gs = b.gs;
    Controls& ui = b.ui;
    startBanner(b);
    ui.wordsBox.text.clear();
    gs.blankInUse[0] = gs.blankInUse[1] = false;
    for (int k = 1; k <= kRackSlots; ++k) gs.upperRackSaved[k] = gs.upperRack[k];

    // With too few tiles left to swap or trade, the computer passes.
    const bool canSwap = tilesInBag(gs) >= kRackSlots;
    auto pass = [&] {
        b.host.message("The computer passes.");
        handTurnTo(b, Side::PlayerOne);
    };
    if (!rackHasVowel(gs.upperRack)) {
        if (!canSwap) return pass();
        ui.upperBanner.text = "    Swaping tiles";
        emptyUpperRack(b);
        pause(b, 4);
        drawUpperRack(b);
        ui.upperBanner.text = kComputerBanner;
        handTurnTo(b, Side::PlayerOne);
        return;
    }

    const bool found = searchRack(b, false).has_value();
    if (found) {
        layOutAsPlayersMove(gs, true);
        redrawPieces(b);
    }
    if (found && scoreMove(b)) {
        // scored: the move is handed back
    } else if (found) {
        takeBack(b);  // refused by the rules in force: the computer does not play it
        pass();
    } else if (!canSwap) {
        pass();
    } else {
        computerTrades(b);
        ui.upperBanner.text = "   Traded Tiles";
        send(b, msg::tradedTiles());
        emptyUpperRack(b);
        drawUpperRack(b);
        pause(b, 2);
        handTurnTo(b, Side::PlayerOne);
    }
    afterSearch(b);
}

void onHint(Board& b) {
    if (refusedBeforeAGame(b)) return;
    if (b.gs.upperSideToMove) {
        b.host.message("Computer is thinking");
        return;
    }
    if (b.hintRunning) return;  // one search at a time
    runHint(b);
}

void onStopHint(Board& b) {
    // A hint already laid out stays recoverable: "Clear" still refills its rack slots.
    const bool laidOut = b.gs.hintShown && !b.hintRunning && moveInProgress(b.gs);
    if (!laidOut) b.gs.hintShown = false;
    if (!b.gs.upperSideToMove) b.gs.stopHintRequested = true;
}

}  // namespace wl
