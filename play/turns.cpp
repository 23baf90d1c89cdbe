#include "play/turns.h"

#include "core/tileset.h"
#include "network/messages.h"
#include "play/aftermove.h"
#include "play/clear.h"
#include "play/computerturn.h"
#include "play/draw.h"
#include "play/gameend.h"
#include "play/gate.h"
#include "play/keyboard.h"
#include "play/movelist.h"
#include "play/playmove.h"
#include "session/connection.h"
#include "session/journal.h"
#include "session/keptgames.h"
#include "session/optionspanel.h"
#include "session/sidewindows.h"
#include "session/startup.h"
#include "table/record.h"
#include "table/table.h"

namespace wl {

void showTurn(GameInPlay& gs, Controls& ui, Typing& typing, Options& options, Side side) {
    endPick(gs);
    gs.game.toMove = sideOf(side == Side::Upper);
    showSideToMove(ui, gs);
    coverRacksBetweenTurns(gs, ui, options);
    putCursorAway(ui, typing);
    // At one machine the list is the next player's.
    relistTilesIfOpen(gs, options, ui);
}

Side sideToMove(const GameInPlay& gs) {
    return gs.game.toMove;
}

void handTurnTo(Table& b, Side side) {
    std::vector<Event> events;
    const bool opening = b.play.game.tilesAtHandOver < 0;
    const std::optional<Turn> tally = handOver(b.play.game, side, upperSideName(b.play), events);
    afterHandOver(b, other(side), events, opening, tally);
}

void scheduleComputerMove(Table& b) {
    // The player's move is finished and drawn before the computer starts on its own.
    b.searches.computerMoveDue = true;
    b.host.later([&b] {
        enterWhenFree(b, [](Table& board) {
            const GameInPlay& gs = board.play;
            if (!board.searches.computerMoveDue) return;
            board.searches.computerMoveDue = false;
            if (gs.game.gameOn && !gs.game.gameOver && upperToMove(gs.game) && !gs.twoPlayer)
                playComputerMove(board);
        });
    });
}

void showTurnFromPeer(Table& b, Side side) {
    // A move this copy still holds, in the margins too, ends with the hand-over, as it does
    // on a copy that hands over: left laid, it would be taken for the next side's.
    if (b.play.game.countIn(Place::Kind::Laid) > 0) takeBack(b, upperToMove(b.play.game), false);
    // Its blanks' boxes are free again, as the mover's copy frees them once it has moved.
    if (side != b.play.game.toMove) b.play.blankInUse = {};
    showTurn(b.play, b.ui, b.typing, b.options, side);
    // The receiving copy's caption has one blank more, as a copy that follows the classic
    // program shows it.
    if (side == Side::Upper) b.ui.upperBanner.text = "      PLAYER TWO";
    if (b.play.game.tilesAtHandOver < 0) {
        startJournal(b);
        keepNewGame(b);
    } else
        recordTurn(b, other(side));
    gameEndsAfter(b, other(side));
    keepOnceTheTurnIsDone(b);
}

bool refusedBeforeAGame(const GameInPlay& gs, Host& host) {
    if (!gs.game.gameOn) {
        host.message("Press New Game to start a game.");
        return true;
    }
    if (gs.game.gameOver) {
        host.message("The game is over. Press New Game to play again.");
        return true;
    }
    return false;
}

bool refusedWhileUnlinked(const Options& options, Host& host, Link& link) {
    if (!isNetworked(options) || connected(link)) return false;
    // The peer would never hear of the change: the copies would part for good.
    host.message("Not connected: the other player must connect first.");
    return true;
}

bool refusedOnThisMachine(const GameInPlay& gs, const Options& options, Host& host, Link& link) {
    if (!isNetworked(options)) return false;
    if (refusedWhileUnlinked(options, host, link)) return true;
    if (sideToMove(gs) == Side::PlayerOne && !isPlayerOneHere(options)) {
        host.message("You are not user 1");
        return true;
    }
    if (sideToMove(gs) == Side::Upper && !isPlayerTwoHere(options)) {
        host.message("You are not user 2");
        return true;
    }
    return false;
}

void startAfresh(GameInPlay& gs, Controls& ui, Options& options, Link& link) {
    setUpTable(gs, ui);
    gs.game.gameOn = true;
    startCountingTurns(gs);
    gs.game.firstScoreDoubles = true;
    gs.game.firstWordPlayed = false;
    gs.wordRejected = false;
    gs.hintShown = false;
    gs.tilePicked = false;
    gs.slotPicked = {};
    gs.lastPlaced = {};
    gs.markedToSwap.clear();
    gs.blankInUse = {};
    gs.blankNamedAs = {};
    ui.wordsBox.text.clear();
    link.toldOfIgnoredPeerMove = false;
    link.upperToMoveAfterEnd.reset();
    coverRacksBetweenTurns(gs, ui, options);  // the racks are drawn out of sight
}

void onNewGame(Table& b) {
    GameInPlay& gs = b.play;
    Controls& ui = b.ui;
    if (isNetworked(b.options) && !isPlayerOneHere(b.options)) {
        b.host.message("Only Player One can start a new game in network mode");
        return;
    }
    listenAgainIfDeaf(b);
    if (refusedWhileUnlinked(b.options, b.host, b.link)) return;
    b.host.randomize();
    if (!b.host.ask("Start a new game?")) return;
    endBackgroundSearch(b.searches);
    const int toss = static_cast<int>(b.host.random() * 2 + 1);
    bool upperStarts = toss == 2 || b.options.computerStarts;
    if (gs.twoPlayer && toss == 1) upperStarts = false;
    if (b.options.playerStarts) upperStarts = false;

    startAfresh(b.play, b.ui, b.options, b.link);
    // The new game's starter is named at once: a search ended by the new game leaves
    // "Computer is thinking" up while the racks are drawn.
    showBannerOf(b.ui, b.play, upperStarts);
    send(b.link, msg::formSetup());
    drawLowerRack(b);
    drawUpperRack(b);
    // Once the racks have come in, as the peer hears of them.
    b.playout.then([&b, &ui, upperStarts] {
        ui.blankBoxes[0].left = kBlankRestLeft;
        send(b.link, msg::clearBlnk0());
        ui.blankBoxes[1].left = kBlankRestLeft;
        send(b.link, msg::clearBlnk1());
        handTurnTo(b, upperStarts ? Side::Upper : Side::PlayerOne);
    });
}

void onPass(Table& b) {
    GameInPlay& gs = b.play;
    if (refusedBeforeAGame(b.play, b.host) ||
        refusedOnThisMachine(b.play, b.options, b.host, b.link))
        return;
    if (upperToMove(gs.game) && !gs.twoPlayer) {
        b.host.message("Not your turn");
        return;
    }
    playMove(b, {.kind = Move::Kind::Pass, .side = sideToMove(b.play)});
}

}  // namespace wl
