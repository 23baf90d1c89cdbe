/*
 * Builds the table and copies the game, the options, the preferences and the link state into the
 * controls before each repaint. It also places the rack covers above the tiles, gates sends on the
 * socket's state and link.up, and queues the timed waits that pace the peer. Most functions take
 * only the parts of the table they set or read.
 */
#include "table/table.h"

namespace wl {

Table::Table(Host& h, Socket& s, std::filesystem::path dir)
    : host(h), playout(h), link(s), folder(std::move(dir)) {
    // Lays out the controls first, then sets the option boxes from the default options and
    // preferences.
    designLayout(ui);
    showOptions(ui, options, prefs);
}

Table::~Table() = default;

void endBackgroundSearch(Searches& searches) {
    // With no background search nothing changes, hintRunning included. Otherwise stop is set while
    // the pointer still holds the search's flag, and only then is the pointer released.
    if (!searches.background) return;
    searches.background->stop = true;
    searches.background.reset();
    searches.hintRunning = false;
}

void showOptions(Controls& ui, const Options& o, const Preferences& prefs) {
    ui.floatingBannerBox.value = o.floatingBanner;
    ui.allowHintsBox.value = o.allowHints;
    ui.playerStartsBox.value = o.playerStarts;
    ui.computerStartsBox.value = o.computerStarts;
    ui.showWordSearchBox.value = o.showWordSearch;
    ui.automationBox.value = o.automation;
    ui.twoPlayerBox.value = o.twoPlayer;
    ui.quickSearchBox.value = o.quickSearch;
    ui.networkedBox.value = o.networked;
    ui.roleButtons[0].value = o.role[0];
    ui.roleButtons[1].value = o.role[1];
    ui.standardRulesBox.value = prefs.standardRules;
    ui.expertOpponentBox.value = prefs.expertOpponent;
    ui.masterOpponentBox.value = prefs.masterOpponent;
    ui.coachBox.value = prefs.coach;
    ui.britishWordsBox.value = prefs.britishWords;
    ui.largeWordListBox.value = prefs.largeWordList;
    ui.checkWordsBox.value = prefs.checkWordsLive;
}

void showGame(Table& b) {
    showOptions(b.ui, b.options, b.prefs);
    Controls& ui = b.ui;
    for (int i = 0; i < kTileCount; ++i)
        ui.tilePictures[i].picked = b.play.tilePicked && i == b.play.pickedTile;
    for (Control& tile : ui.tilePictures) tile.marked = false;
    // markedToSwap holds tile numbers counted from 1, hence n - 1. Every mark is cleared first, so
    // a tile taken off the list shows unmarked.
    for (const int n : b.play.markedToSwap) ui.tilePictures[n - 1].marked = true;
    const SideScores& lower = b.play.game.scores[0];
    const SideScores& upper = b.play.game.scores[1];
    ui.playerOneRound.text = boxText(lower.round);
    ui.playerOneBonus.text = boxText(lower.bonus);
    ui.playerOneTotal.text = boxText(lower.total);
    ui.upperRound.text = boxText(upper.round);
    ui.upperBonus.text = boxText(upper.bonus);
    ui.upperTotal.text = boxText(upper.total);
    ui.connectionLight.visible = b.link.up;
    // The menu item and the button share one caption.
    ui.connectMenu.text = ui.connectButton.text = connectCaption(b.link);
    // At one machine "View" is each player's own: it stands by the rack of the side to
    // move and says what it does to it.
    Control& view = ui.viewButton;
    // Example: at a shared machine with the upper side to move, the button stands at 6360, 240 and
    // is 1500 wide. In every other case it keeps that upper place at its own 1095 width.
    if (sharedMachine(b.play, b.options)) {
        const bool upperMoves = upperToMove(b.play.game);
        view.text = rackCovered(b.ui.covers, upperMoves) ? "Show my tiles" : "Hide my tiles";
        view.left = upperMoves ? 6360 : 5220;
        view.top = upperMoves ? 240 : 9300;
        view.width = 1500;
    } else {
        view.text = "View";
        view.left = 6360;
        view.top = 240;
        view.width = 1095;
    }
}

void showSideToMove(Controls& ui, const GameInPlay& gs) {
    showBannerOf(ui, gs, upperToMove(gs.game));
}

void showBannerOf(Controls& ui, const GameInPlay& gs, bool upper) {
    ui.playerOneBanner.text = kPlayerOneBanner;
    ui.upperBanner.text = gs.twoPlayer ? "     PLAYER TWO" : "Computer is thinking";
    ui.upperBanner.visible = upper;
    ui.playerOneBanner.visible = !upper;
}

void showCovers(Controls& ui) {
    for (Control& cover : ui.rackCovers) {
        cover.visible = ui.covers.shown;
        // All rack covers move together over either rack, while the lower covers stay over the
        // lower rack.
        cover.top = ui.covers.overLower ? kLowerRackTop : kUpperRackTop;
    }
    for (Control& cover : ui.lowerCovers) {
        cover.visible = ui.covers.lowerShown;
        cover.top = kLowerRackTop;
    }
    keepCoversOnTop(ui);
}

void keepCoversOnTop(Controls& ui) {
    for (auto* covers : {&ui.rackCovers, &ui.lowerCovers})
        for (Control& cover : *covers)
            if (cover.visible) ui.toFront(cover);
}

bool connected(const Link& link, SendRule rule) {
    const bool socketUp = link.socket.state() == Socket::Connected;
    // Example: with the socket connected and the light off, only SocketOnly messages go out.
    return rule == SendRule::SocketOnly ? socketUp : link.up && socketUp;
}

void send(Link& link, const std::string& message, SendRule rule) {
    if (connected(link, rule)) link.socket.sendData(message);
}

void pause(Host& host, Playout& playout, double seconds) {
    // From kWaitCutoff seconds after midnight on, no wait is queued, so the steps after it run at
    // once.
    if (host.secondsSinceMidnight() >= kWaitCutoff) return;
    pacePeer(playout, seconds);
}

double secondsSince(Host& host, double start) {
    const double now = host.secondsSinceMidnight();
    // Example: a start of 86390 and a now of 5 give 5 + 86400 - 86390 = 15 seconds. This holds
    // only while less than a day has passed.
    return now >= start ? now - start : now + 86400 - start;
}

void pacePeer(Playout& playout, double seconds) {
    // Unlike pause, this queues its wait at any time of day.
    playout.wait(seconds);
}

}  // namespace wl
