/*
 * Carries the New Game, Pass, Quit and Exit commands and the guard that refuses a networked
 * command meant for the other side. Turn state lives in gs.CompTurn together with the Text5 and
 * Text2 banners. Each turn change is also sent to the peer as a message, so both copies stay in
 * step. New Game and Pass start ComputerIsThinking when the turn ends with the computer's side.
 */
#include "game/turns.h"

#include "computer/search.h"
#include "game/board.h"
#include "game/draw.h"
#include "game/setup.h"
#include "game/startup.h"
#include "network/messages.h"
#include "scoring/clear.h"

namespace wl {

bool refusedOnThisMachine(Board& b) {
    if (b.ui.Netwrkd.Value == 0) return false;
    // Text5 shown with Player[0] unchecked refuses the command; Text2 shown with Player[1]
    // unchecked does the same for the other side.
    if (b.ui.Text5.Visible && b.ui.Player[0].Value == 0) {
        b.host.message("You are not user 1");
        return true;
    }
    if (b.ui.Text2.Visible && b.ui.Player[1].Value == 0) {
        b.host.message("You are not user 2");
        return true;
    }
    return false;
}

void Command2_Click(Board& b) {
    GameState& gs = b.gs;
    Controls& ui = b.ui;
    b.host.randomize();
    // Set before the guard and the question, so it stays set even when no game is started.
    gs.FirstScorePending = true;
    if (ui.Netwrkd.Value != 0 && ui.Player[0].Value == 0) {
        b.host.message("Only Player One can start a new game in network mode");
        return;
    }
    if (!b.host.ask("Start a new game?")) return;
    gs.CompTurn = false;
    ui.Text2.Visible = false;
    // The random draw is scaled and truncated: a draw of 0.7 gives 2.4, that is 2, and the
    // computer's side starts.
    const int toss = static_cast<int>(b.host.random() * 2 + 1);
    // Check4 gives the computer's side the first move whatever the toss.
    if (toss == 2 || ui.Check4.Value != 0) {
        gs.CompTurn = true;
        ui.Text2.Visible = false;
        send(b, msg::compTrue());
    }
    // In a two-player game, a toss of 1 hands the move to the Text5 side and tells the peer.
    if (gs.TwoPlayer && toss == 1) {
        ui.Text5.Visible = true;
        ui.Text2.Visible = false;
        gs.CompTurn = false;
        send(b, msg::compFalse());
    }
    gs.LastPlacedSquare[1] = 0;
    gs.LastPlacedSquare[2] = 0;
    gs.TileSelected = false;
    // Check3 clears CompTurn after the toss and Check4 have been applied, so it outranks both for
    // the local turn.
    if (ui.Check3.Value != 0) gs.CompTurn = false;
    send(b, msg::compFalse());
    // FormSetup runs here and on the peer before gettiles and getCtiles.
    FormSetup(b);
    send(b, msg::formSetup());
    gettiles(b);
    getCtiles(b);
    ui.Text1.Text.clear();
    gs.FirstWordPlayed = false;
    gs.WordRejected = false;
    ui.BLNK[0].Left = kBlankRestLeft;
    send(b, msg::clearBlnk0());
    ui.BLNK[1].Left = kBlankRestLeft;
    send(b, msg::clearBlnk1());
    gs.HintShown = false;
    if (gs.CompTurn) ComputerIsThinking(b);
}

void Command11_Click(Board& b) {
    GameState& gs = b.gs;
    if (refusedOnThisMachine(b)) return;
    // In a one-player game only the human may pass; in two-player mode either side's turn may be
    // passed.
    if (gs.CompTurn && !gs.TwoPlayer) {
        b.host.message("Not your turn");
        return;
    }
    // Tiles put down this turn go back to the passing player's rack: left on the board
    // they would be scored as the next player's move.
    takeBackMove(b);
    // The turn swaps, and the peer gets the new turn before the pass message.
    if (gs.CompTurn) {
        send(b, msg::compFalse());
        gs.CompTurn = false;
        b.ui.Text5.Visible = true;
        b.ui.Text2.Visible = false;
    } else {
        send(b, msg::compTrue());
        gs.CompTurn = true;
        b.ui.Text5.Visible = false;
        gs.HintShown = false;
        ComputerIsThinking(b);
    }
    send(b, msg::pass());
}

void Command5_Click(Board& b) {
    if (b.host.ask("Do you want to quit?")) closeMainWindow(b);
}

void EXIT_Click(Board& b) {
    // Exit closes the dictionary and chat windows itself before taking the common close path.
    b.ui.DictF = DictWindow{};
    b.ui.ChatBox = ChatWindow{};
    b.ui.LoadDF.Visible = false;
    closeMainWindow(b);
}

void closeMainWindow(Board& b) {
    Form_Unload(b);
    b.host.quit();
}

}  // namespace wl
