#include "play/movelist.h"

#include "core/text.h"
#include "core/tileset.h"
#include "game/apply.h"
#include "play/computerturn.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/journal.h"
#include "session/preferencesfile.h"
#include "table/table.h"

namespace wl {

namespace {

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
    note.words = wordsOfMove(ruleSetOf(b.prefs))(before, laid, now);
    note.acrossOnly =
        ruleSetOf(b.prefs) == RuleSet::Classic && classicWordOnlyAcross(before, laid, now);
}

void noteTrade(Table& b) {
    journal(b).note.traded = true;
}

void recordTurn(Table& b, Side mover, const Turn* played) {
    Journal& j = journal(b);
    const GameModel& now = b.play.game;
    Turn turn =
        played ? *played
               : turnBetween(j.atHandOver, now, mover, j.note, wordsOfMove(ruleSetOf(b.prefs)));
    // The peer's word: the words box it shows, as the mover's copy keeps it.
    if (!played && turn.kind == TurnKind::Word && ruleSetOf(b.prefs) == RuleSet::Classic)
        turn.acrossOnly = classicWordOnlyAcross(j.atHandOver, turn.tiles, now);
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
