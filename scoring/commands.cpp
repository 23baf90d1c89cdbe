/*
 * Handles the Score Word and Clear buttons. Each first checks refusedOnThisMachine, then acts only
 * when it is not the computer's turn in a one-player game.
 */
#include "scoring/commands.h"

#include "game/blank.h"
#include "game/board.h"
#include "game/turns.h"
#include "scoring/clear.h"
#include "scoring/verdict.h"

namespace wl {

void Command3_Click(Board& b) {
    GameState& gs = b.gs;
    if (refusedOnThisMachine(b)) return;
    if (!moveInProgress(gs)) {
        // With no tile down, Score Word becomes an offer to pass the turn through Command11_Click.
        if (b.host.ask("You have not placed a piece. Do you want to pass?")) Command11_Click(b);
        return;
    }
    gs.TileSelected = false;
    gs.HintShown = false;
    if (!gs.CompTurn || gs.TwoPlayer) {
        Scoreit(b);
        clearBLNK(b);
    } else {
        b.host.message("Computer is thinking");
    }
}

void Command4_Click(Board& b) {
    if (refusedOnThisMachine(b)) return;
    if (!b.gs.CompTurn || b.gs.TwoPlayer) {
        ClearIt(b);
        clearBLNK(b);
    } else {
        b.host.message("Computer is thinking");
    }
}

}  // namespace wl
