/*
 * Resets the model and the controls for a fresh table or a game's end, and after a load restarts
 * the turn count and ends the game through showGameOver when needed.
 */
#include "table/record.h"

#include "table/table.h"

namespace wl {

void setUpTable(GameInPlay& gs, Controls& ui) {
    const GameModel fresh = freshGame();
    gs.game.tiles = fresh.tiles;
    gs.game.premiums = fresh.premiums;
    gs.game.scores = {};
    for (Control& tile : ui.tilePictures) tile.left = kSetupParkLeft;
    ui.blankBoxes[0].left = kBlankRestLeft;
    ui.blankBoxes[1].left = kBlankRestLeft;
}

void showGameOver(GameInPlay& gs, Controls& ui) {
    gs.game.gameOver = true;
    ui.upperBanner.visible = false;
    ui.playerOneBanner.text = "Game over";
    ui.playerOneBanner.visible = true;
}

void startCountingTurns(GameInPlay& gs) {
    gs.game.scorelessTurns = 0;
    gs.game.tilesAtHandOver = -1;
    gs.game.gameOver = false;
}

void settleLoadedGame(GameInPlay& gs, Controls& ui) {
    startCountingTurns(gs);
    GameModel& g = gs.game;
    // Overrides startCountingTurns' -1 with the board's tile count as it stands after the load.
    g.tilesAtHandOver = g.tilesOnBoard();
    if (g.tilesInBag() == 0 &&
        (g.tilesOnRack(Side::PlayerOne) == 0 || g.tilesOnRack(Side::Upper) == 0))
        showGameOver(gs, ui);
}

}  // namespace wl
