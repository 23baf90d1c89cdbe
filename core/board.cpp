/*
 * Builds the window's world and keeps its controls in step with the game record and options. The
 * constructor lays out the controls, then draws the options into them. `drawFromGame` redraws the
 * scores, the picked tile, the connection light and the View button, and `showBannerOf` shows the
 * banner of one side. All network output goes through `send`, which checks `connected` by the
 * given rule. `pause` is a busy wait that keeps events running.
 */
#include "core/board.h"

namespace wl {

Board::Board(Host& h, Socket& s, std::filesystem::path dir)
    : host(h), socket(s), folder(std::move(dir)) {
    designLayout(ui);
    drawOptions(*this);
}

Board::~Board() = default;

bool inBag(const Board& b, int n) {
    // The range check comes first, so a tile number outside 1..kTileCount never indexes the bag.
    return n >= 1 && n <= kTileCount && !b.gs.bag[n].empty();
}

void endBackgroundSearch(Board& b) {
    if (!b.backgroundSearch) return;
    // The flag lives in the shared object, so any other holder of that object still sees it after
    // this Board drops its pointer.
    b.backgroundSearch->stop = true;
    b.backgroundSearch.reset();
    b.hintRunning = false;
}

void drawOptions(Board& b) {
    Controls& ui = b.ui;
    const Options& o = b.options;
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
    ui.standardRulesBox.value = b.prefs.standardRules;
    ui.expertOpponentBox.value = b.prefs.expertOpponent;
    ui.masterOpponentBox.value = b.prefs.masterOpponent;
    ui.coachBox.value = b.prefs.coach;
}

void drawFromGame(Board& b) {
    drawOptions(b);
    Controls& ui = b.ui;
    for (int i = 0; i < kTileCount; ++i)
        ui.tilePictures[i].picked = b.gs.tilePicked && i == b.gs.pickedTile;
    const SideScores& lower = b.gs.scores[0];
    const SideScores& upper = b.gs.scores[1];
    ui.playerOneRound.text = boxText(lower.round);
    ui.playerOneBonus.text = boxText(lower.bonus);
    ui.playerOneTotal.text = boxText(lower.total);
    ui.upperRound.text = boxText(upper.round);
    ui.upperBonus.text = boxText(upper.bonus);
    ui.upperTotal.text = boxText(upper.total);
    ui.connectionLight.visible = b.linkUp;
    ui.connectMenu.text = ui.connectButton.text = connectCaption(b);
    // At one machine "View" is each player's own: it stands by the rack of the side to
    // move and says what it does to it.
    Control& view = ui.viewButton;
    // At a shared machine, the button moves beside the rack of the side to move and is widened for
    // its longer caption.
    if (sharedMachine(b)) {
        const bool upperMoves = b.gs.upperSideToMove;
        view.text = rackCovered(b, upperMoves) ? "Show my tiles" : "Hide my tiles";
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

void showSideToMove(Board& b) {
    showBannerOf(b, b.gs.upperSideToMove);
}

void showBannerOf(Board& b, bool upper) {
    b.ui.playerOneBanner.text = kPlayerOneBanner;
    b.ui.upperBanner.text = b.gs.twoPlayer ? "     PLAYER TWO" : "Computer is thinking";
    b.ui.upperBanner.visible = upper;
    b.ui.playerOneBanner.visible = !upper;
}

void keepCoversOnTop(Board& b) {
    // Both sets of covers are raised in turn; hidden covers are left where they are.
    for (auto* covers : {&b.ui.rackCovers, &b.ui.lowerCovers})
        for (Control& cover : *covers)
            if (cover.visible) b.ui.toFront(cover);
}

bool connected(const Board& b, SendRule rule) {
    const bool socketUp = b.socket.state() == Socket::Connected;
    // SocketOnly ignores the connection light; the default needs both the light and the socket.
    return rule == SendRule::SocketOnly ? socketUp : linkUp(b) && socketUp;
}

void send(Board& b, const std::string& message, SendRule rule) {
    // When not connected by the rule, the message is dropped without notice.
    if (connected(b, rule)) b.socket.sendData(message);
}

void pause(Board& b, double seconds) {
    const double start = b.host.secondsSinceMidnight();
    // A wait begun at or after the cutoff returns at once. Such a wait could cross midnight, where
    // the clock falls back to zero and `start + seconds` would never be reached.
    if (start >= kWaitCutoff) return;
    while (b.host.secondsSinceMidnight() < start + seconds) b.host.idle();
}

}  // namespace wl
