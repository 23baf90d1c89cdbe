#include "play/movelist.h"

#include "core/board.h"
#include "core/text.h"
#include "play/turns.h"
#include "scoring/standard.h"
#include "scoring/words.h"
#include "session/preferences.h"

namespace wl {

namespace {

std::string sideName(const Board& b, Side side) {
    if (side == Side::PlayerOne) return "Player One";
    return b.gs.twoPlayer ? "Player Two" : "Computer";
}

std::string words(const Board& b, const GameState& before, const Grid& laid) {
    GameState trial = before;
    trial.moveTiles = laid;
    std::string text;
    auto add = [&text](const std::string& w) {
        if (w.empty()) return;
        text += (text.empty() ? "" : ", ") + w;
    };
    if (b.prefs.standardRules) {
        for (const FoundWord& w : findStandardMove(trial, 0).words) add(w.text);
    } else {
        const MoveWords w = findMoveWords(trial);
        add(w.downWord);
        add(w.acrossWord);
    }
    return text;
}

void keepOpenState(Board& b, bool open) {
    if (b.prefs.movesWindowOpen == open) return;
    b.prefs.movesWindowOpen = open;
    writePreferences(b);  // a failure only forgets the window's state
}

}  // namespace

void recordLine(Board& b, const std::string& line) {
    b.ui.movesWindow.text += line + "\r\n";
}

void recordTurn(Board& b, Side mover) {
    GameState& gs = b.gs;
    if (gs.tilesAtHandOver < 0) {  // a game begins
        b.ui.movesWindow.text.clear();
        b.boardAtHandOver = gs.boardTiles;
        b.racksAtHandOver = {gs.lowerRack, gs.upperRack};
        for (Control& tile : b.ui.tilePictures) tile.outlined = false;
        return;
    }
    Grid laid{};
    bool any = false;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            if (!gs.boardTiles[c][r].empty() && b.boardAtHandOver[c][r].empty()) {
                laid[c][r] = gs.boardTiles[c][r];
                any = true;
            }
    const bool upper = mover == Side::Upper;
    std::string line = sideName(b, mover) + ": ";
    if (any) {
        GameState before = gs;
        before.boardTiles = b.boardAtHandOver;
        const Control& round = upper ? b.ui.upperRound : b.ui.playerOneRound;
        line += words(b, before, laid) + "  " + (round.text.empty() ? "0" : round.text);
    } else {
        const Rack& now = upper ? gs.upperRack : gs.lowerRack;
        const Rack& then = upper ? b.racksAtHandOver.second : b.racksAtHandOver.first;
        line += now == then ? "passed" : "changed tiles";
    }
    const auto total = [](const Control& c) { return c.text.empty() ? "0" : c.text; };
    line += "   (Player One " + total(b.ui.playerOneTotal) + ", " + sideName(b, Side::Upper) + " " +
            total(b.ui.upperTotal) + ")";
    recordLine(b, line);

    // The last move's tiles are outlined until the next move.
    for (Control& tile : b.ui.tilePictures) tile.outlined = false;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            if (const int n = tileNumber(laid[c][r])) b.ui.tilePictures[n - 1].outlined = true;
    b.boardAtHandOver = gs.boardTiles;
    b.racksAtHandOver = {gs.lowerRack, gs.upperRack};
}

void onMovesMenu(Board& b) {
    b.ui.movesWindow.loaded = b.ui.movesWindow.visible = true;
    b.ui.raise(b.ui.movesWindow);
    keepOpenState(b, true);
}

void closeMovesWindow(Board& b) {
    b.ui.movesWindow.visible = false;
    keepOpenState(b, false);
}

}  // namespace wl
