#include "play/turns.h"

#include "core/board.h"
#include "core/record.h"
#include "core/tileset.h"
#include "network/messages.h"
#include "play/clear.h"
#include "play/computerturn.h"
#include "play/draw.h"
#include "play/gameend.h"
#include "play/gate.h"
#include "play/movelist.h"
#include "play/playmove.h"
#include "session/journal.h"
#include "session/options.h"
#include "session/sidewindows.h"

namespace wl {

namespace {

void showTurn(Board& b, Side side) {
    endPick(b.gs);
    b.gs.upperSideToMove = side == Side::Upper;
    showSideToMove(b);
    coverRacksBetweenTurns(b);
    // The move is made: the typing cursor goes until the next player puts it down.
    b.ui.typingCursor.visible = false;
    b.typedTiles.clear();
}

}  // namespace

Side sideToMove(const Board& b) {
    return b.gs.upperSideToMove ? Side::Upper : Side::PlayerOne;
}

void announceNextSide(Board& b) {
    showBannerOf(b, !b.gs.upperSideToMove);
    coverRacksBetweenTurns(b);
}

void handTurnTo(Board& b, Side side) {
    showTurn(b, side);
    send(b, side == Side::Upper ? msg::compTrue() : msg::compFalse());
    recordTurn(b, other(side));
    const bool over = gameEndsAfter(b, other(side));
    if (!over && side == Side::Upper && !b.gs.twoPlayer) {
        scheduleComputerMove(b);  // its own hand-over keeps the position that follows
        return;
    }
    if (!isNetworked(b)) keepUndoPoint(b);
}

void scheduleComputerMove(Board& b) {
    // The player's move is finished and drawn before the computer starts on its own.
    b.computerMoveDue = true;
    b.host.later([&b] {
        enter(b, Entry::Always, [](Board& board) {
            const GameState& gs = board.gs;
            if (!board.computerMoveDue) return;
            board.computerMoveDue = false;
            if (gs.gameOn && !gs.gameOver && gs.upperSideToMove && !gs.twoPlayer)
                playComputerMove(board);
        });
    });
}

void showTurnFromPeer(Board& b, Side side) {
    // A move this copy still holds, in the margins too, ends with the hand-over, as it does
    // on a copy that hands over: left laid, it would be taken for the next side's.
    bool laid = false;
    for (const auto& column : b.gs.moveTiles)
        for (const std::string& square : column) laid = laid || !square.empty();
    if (laid) takeBack(b, b.gs.upperSideToMove, false);
    showTurn(b, side);
    // The receiving copy's caption has one blank more, as a copy that follows the classic
    // program shows it.
    if (side == Side::Upper) b.ui.upperBanner.text = "      PLAYER TWO";
    recordTurn(b, other(side));
    gameEndsAfter(b, other(side));
}

bool refusedBeforeAGame(Board& b) {
    if (!b.gs.gameOn) {
        b.host.message("Press New Game to start a game.");
        return true;
    }
    if (b.gs.gameOver) {
        b.host.message("The game is over. Press New Game to play again.");
        return true;
    }
    return false;
}

bool refusedWhileUnlinked(Board& b) {
    if (!isNetworked(b) || connected(b)) return false;
    // The peer would never hear of the change: the copies would part for good.
    b.host.message("Not connected: the other player must connect first.");
    return true;
}

bool refusedOnThisMachine(Board& b) {
    if (!isNetworked(b)) return false;
    if (refusedWhileUnlinked(b)) return true;
    if (sideToMove(b) == Side::PlayerOne && !isPlayerOneHere(b)) {
        b.host.message("You are not user 1");
        return true;
    }
    if (sideToMove(b) == Side::Upper && !isPlayerTwoHere(b)) {
        b.host.message("You are not user 2");
        return true;
    }
    return false;
}

void startAfresh(Board& b) {
    GameState& gs = b.gs;
    setUpTable(b);
    gs.gameOn = true;
    startCountingTurns(gs);
    gs.firstScoreDoubles = true;
    gs.firstWordPlayed = false;
    gs.wordRejected = false;
    gs.hintShown = false;
    gs.tilePicked = false;
    gs.slotPicked = {};
    gs.lastPlaced = {};
    gs.blankInUse = {};
    b.ui.wordsBox.text.clear();
    b.toldOfIgnoredPeerMove = false;
    b.upperToMoveAfterEnd.reset();
    coverRacksBetweenTurns(b);  // the racks are drawn out of sight
}

void onNewGame(Board& b) {
    GameState& gs = b.gs;
    Controls& ui = b.ui;
    if (isNetworked(b) && !isPlayerOneHere(b)) {
        b.host.message("Only Player One can start a new game in network mode");
        return;
    }
    if (refusedWhileUnlinked(b)) return;
    b.host.randomize();
    if (!b.host.ask("Start a new game?")) return;
    endBackgroundSearch(b);
    const int toss = static_cast<int>(b.host.random() * 2 + 1);
    bool upperStarts = toss == 2 || b.options.computerStarts;
    if (gs.twoPlayer && toss == 1) upperStarts = false;
    if (b.options.playerStarts) upperStarts = false;

    startAfresh(b);
    // The new game's starter is named at once: a search ended by the new game leaves
    // "Computer is thinking" up while the racks are drawn.
    showBannerOf(b, upperStarts);
    send(b, msg::formSetup());
    drawLowerRack(b);
    drawUpperRack(b);
    ui.blankBoxes[0].left = kBlankRestLeft;
    send(b, msg::clearBlnk0());
    ui.blankBoxes[1].left = kBlankRestLeft;
    send(b, msg::clearBlnk1());
    handTurnTo(b, upperStarts ? Side::Upper : Side::PlayerOne);
}

void onPass(Board& b) {
    GameState& gs = b.gs;
    if (refusedBeforeAGame(b) || refusedOnThisMachine(b)) return;
    if (gs.upperSideToMove && !gs.twoPlayer) {
        b.host.message("Not your turn");
        return;
    }
    playMove(b, {Move::Kind::Pass, sideToMove(b), {}});
}

}  // namespace wl
