/*
 * Handles the Score Word, Clear and Undo commands. Each first checks whether the action is allowed
 * on this machine at this point in the game. When the upper side is to move in a one-player game,
 * the computer holds the move and only a message is shown. Score Word with nothing laid offers a
 * pass instead. Otherwise it plays the laid move and, once that has played out, puts away the
 * blank letter boxes.
 */
#include "play/commands.h"

#include "play/blank.h"
#include "play/clear.h"
#include "play/playmove.h"
#include "play/turns.h"
#include "session/journal.h"
#include "session/optionspanel.h"
#include "table/table.h"

namespace wl {

void onScoreWord(Table& b) {
    GameInPlay& gs = b.play;
    if (refusedBeforeAGame(b.play, b.host) ||
        refusedOnThisMachine(b.play, b.options, b.host, b.link))
        return;
    if (!moveInProgress(gs)) {
        // No is the default answer, so the pass happens only when the player agrees.
        if (b.host.askNoByDefault("You have not placed a piece. Do you want to pass?")) onPass(b);
        return;
    }
    gs.tilePicked = false;
    gs.hintShown = false;
    // A person is to move: either Player One, or either side in a two-player game.
    if (!upperToMove(gs.game) || gs.twoPlayer) {
        playMove(b, moveOnBoard(gs));
        // This is queued behind the move's playout, so the letter boxes go only after the tiles
        // have settled.
        b.playout.then([&b] { putAwayBlankLetters(b.play, b.ui, b.link); });
    } else {
        b.host.message("Computer is thinking");
    }
}

void onClear(Table& b) {
    if (refusedOnThisMachine(b.play, b.options, b.host, b.link)) return;
    if (!upperToMove(b.play.game) || b.play.twoPlayer) {
        takeBack(b);
        putAwayBlankLetters(b.play, b.ui, b.link);
    } else {
        b.host.message("Computer is thinking");
    }
}

void onUndo(Table& b) {
    if (isNetworked(b.options)) {
        b.host.message("Undo is not offered in a networked game.");
        return;
    }
    if (!b.play.game.gameOn) {
        b.host.message("Press New Game to start a game.");
        return;
    }
    if (computerToMove(b.play)) {
        b.host.message("Computer is thinking");
        return;
    }
    // False means there is no earlier point saved to go back to.
    if (!restorePreviousPoint(b)) {
        b.host.message("There is no move to undo.");
        return;
    }
    coverRacksBetweenTurns(b.play, b.ui, b.options);  // the player to move shows their own tiles
}

}  // namespace wl
