#include "play/movelist.h"

#include "core/text.h"
#include "core/tileset.h"
#include "game/rules.h"
#include "play/computerturn.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/journal.h"
#include "session/preferencesfile.h"
#include "table/table.h"

namespace wl {

namespace {

// The words a turn made, by the rules in force, on the board as it was before it.
std::vector<std::string> wordsOf(const Preferences& prefs, const GameModel& before,
                                 const std::vector<int>& laid, const GameModel& after) {
    RulesBoard board = rulesBoardOf(before);
    for (int n : laid)
        if (const Place& p = after.tiles[n].place; onBoard(p.column, p.row))
            board.laid[p.column][p.row] = faceOf(after, n);
    std::vector<std::string> words;
    if (prefs.standardRules) {
        for (const FoundWord& w : standardMove(board, 0).words) words.push_back(w.text);
    } else {
        const MoveWords w = classicWords(board);
        for (const std::string* word : {&w.downWord, &w.acrossWord})
            if (!word->empty()) words.push_back(*word);
    }
    return words;
}

void keepOpenState(Table& b, bool open) {
    if (b.prefs.movesWindowOpen == open) return;
    b.prefs.movesWindowOpen = open;
    writePreferences(b);  // a failure only forgets the window's state
}

}  // namespace

void noteRejectedMove(Table& b) {
    const GameModel& now = b.play.game;
    std::vector<int> laid;
    for (int n = 1; n <= kTileCount; ++n)
        if (const Place& p = now.tiles[n].place;
            p.kind == Place::Kind::Laid && onBoard(p.column, p.row))
            laid.push_back(n);
    GameModel before = now;
    for (int n : laid) before.tiles[n].place.kind = Place::Kind::OnRack;
    TurnNote& note = journal(b).note;
    note.rejected = true;
    note.words = wordsOf(b.prefs, before, laid, now);
}

void noteTrade(Table& b) {
    journal(b).note.traded = true;
}

void recordTurn(Table& b, Side mover) {
    if (b.play.game.tilesAtHandOver < 0) {  // a game begins
        startJournal(b);
        return;
    }
    Journal& j = journal(b);
    const GameModel& now = b.play.game;
    const Turn turn =
        turnBetween(j.atHandOver, now, mover, j.note,
                    [&b](const GameModel& before, const std::vector<int>& laid,
                         const GameModel& after) { return wordsOf(b.prefs, before, laid, after); });
    j.note = {};
    const GameModel before = j.atHandOver;
    j.atHandOver = now;
    appendTurn(b, turn);
    coachTurn(b, before, turn);
}

void onMovesMenu(Table& b) {
    b.ui.movesWindow.loaded = b.ui.movesWindow.visible = true;
    b.ui.raise(b.ui.movesWindow);
    keepOpenState(b, true);
}

void closeMovesWindow(Table& b) {
    b.ui.movesWindow.visible = false;
    // Leaving the program closes every window after the close-down: the next start opens
    // the window as it was left.
    if (b.run.closedDown) return;
    keepOpenState(b, false);
}

}  // namespace wl
