/*
 * Keeps each table's history in a Journal that is made on first use: the turns, the lines of the
 * move list, and the Undo points. appendTurn and recordLine grow the list and the moves window
 * together, and each turn also goes to keepTurn. keepUndoPoint notes a position with how far the
 * turns and the move list had come. restorePreviousPoint cuts both back to the earlier point and
 * redraws the list, the words box and the outline. restoreHistory and restoreMoveList bring back
 * what was kept beside a file.
 */
#include "session/journal.h"

#include <memory>

#include "session/boardmodel.h"
#include "session/historyfile.h"
#include "session/keptgames.h"
#include "session/sidewindows.h"
#include "table/table.h"

namespace wl {

// Made on first use, so a caller never finds the table without a journal.
Journal& journal(Table& b) {
    if (!b.journal) b.journal = std::make_shared<Journal>();
    return *b.journal;
}

std::string upperSideName(const GameInPlay& gs) {
    return gs.twoPlayer ? "Player Two" : "Computer";
}

namespace {

void outline(Controls& ui, const std::vector<int>& tiles) {
    for (Control& tile : ui.tilePictures) tile.outlined = false;
    for (Control& box : ui.blankBoxes) box.outlined = false;
    for (int n : tiles) {
        // Tile numbers start at 1, and blank boxes are counted from kFirstBlank: tile kFirstBlank
        // lights tilePictures[kFirstBlank-1] and blankBoxes[0].
        ui.tilePictures[n - 1].outlined = true;
        // A blank is seen as its letter box, which stands over the tile.
        if (n >= kFirstBlank) ui.blankBoxes[n - kFirstBlank].outlined = true;
    }
}

void showMoveList(Controls& ui, const Journal& j) {
    ui.movesWindow.text.clear();
    for (const std::string& line : j.moveList) ui.movesWindow.text += line + "\r\n";
}

// The words box shows the last move that laid words, and the outline the last move's tiles,
// as they did then.
void showHistoryEnd(Table& b) {
    const Journal& j = journal(b);
    b.ui.wordsBox.text.clear();
    b.ui.wordsBoxMarks.clear();
    // Searches from the newest turn. A pass, swap, trade or tally never fills the box, and with no
    // word turn the box stays empty.
    for (auto t = j.turns.rbegin(); t != j.turns.rend(); ++t)
        if (t->kind == TurnKind::Word || t->kind == TurnKind::Rejected) {
            b.ui.wordsBox.text = wordsBoxOf(*t, ruleSetOf(b.prefs));
            break;
        }
    b.wordsBeforeMove.reset();
    b.typing.tiles.clear();
    b.typing.blankLetter.reset();
    std::vector<int> last;
    // The outline skips only tallies, so a pass with no tiles after a word clears it.
    for (auto t = j.turns.rbegin(); t != j.turns.rend(); ++t)
        if (t->kind != TurnKind::Tally) {
            last = t->tiles;
            break;
        }
    outline(b.ui, last);
}

}  // namespace

void startJournal(Table& b) {
    Journal& j = journal(b);
    // The whole journal starts again, Undo points included, so Undo can never go back past this
    // position.
    j = Journal{};
    j.atHandOver = b.play.game;
    b.play.hintLaidOut.clear();
    showMoveList(b.ui, j);
    b.ui.wordsBox.text.clear();
    b.ui.wordsBoxMarks.clear();
    b.wordsBeforeMove.reset();
    outline(b.ui, {});
    relistTilesIfOpen(b.play, b.options, b.ui);
}

void appendTurn(Table& b, const Turn& turn) {
    Journal& j = journal(b);
    j.turns.push_back(turn);
    recordLine(b, describe(turn, upperSideName(b.play)));
    // A tally leaves the outline of the last real move in place.
    if (turn.kind != TurnKind::Tally) outline(b.ui, turn.tiles);
    keepTurn(b, turn);
}

void recordLine(Table& b, const std::string& line) {
    Journal& j = journal(b);
    j.moveList.push_back(line);
    b.ui.movesWindow.text += line + "\r\n";
}

void restoreMoveList(Table& b, std::vector<std::string> lines) {
    Journal& j = journal(b);
    j.moveList = std::move(lines);
    showMoveList(b.ui, j);
}

void restoreHistory(Table& b, const KeptHistory& kept) {
    Journal& j = journal(b);
    j.turns = kept.turns;
    j.points.clear();
    for (const KeptHistory::Point& p : kept.points)
        j.points.push_back({p.model, p.turns, p.moveLines});
    // The position the history ends at is the game as loaded, which the file holds as it
    // holds it.
    if (!j.points.empty() && j.points.back().turns == j.turns.size())
        j.points.back().model = b.play.game;
    showHistoryEnd(b);
}

void keepUndoPoint(Table& b) {
    Journal& j = journal(b);
    // The same position at the same turn count is not kept twice, so repeated calls between turns
    // add no empty Undo step.
    if (!j.points.empty() && j.points.back().model == b.play.game &&
        j.points.back().turns == j.turns.size())
        return;  // kept already, with the history it came with
    j.points.push_back({b.play.game, j.turns.size(), j.moveList.size()});
}

bool restorePreviousPoint(Table& b) {
    Journal& j = journal(b);
    // The last point is the position now on the table. Taking it off makes the one before it
    // current, and that one stays: with points A, B, C, Undo shows B and leaves A, B.
    if (j.points.size() < 2) return false;
    j.points.pop_back();
    const Journal::Point& p = j.points.back();
    showModel(b.play, b.ui, p.model);
    j.turns.resize(p.turns);
    // Must follow the resize, because the count of kept turns is worked out from the journal's
    // turn count.
    keepTurnsTakenBack(b);
    j.atHandOver = p.model;
    j.note = {};
    j.moveList.resize(p.moveLines);
    showMoveList(b.ui, j);
    showHistoryEnd(b);
    relistTilesIfOpen(b.play, b.options, b.ui);
    return true;
}

}  // namespace wl
