#include "session/journal.h"

#include <memory>

#include "core/board.h"
#include "session/boardmodel.h"

namespace wl {

Journal& journal(Board& b) {
    if (!b.journal) b.journal = std::make_shared<Journal>();
    return *b.journal;
}

std::string upperSideName(const Board& b) {
    return b.gs.twoPlayer ? "Player Two" : "Computer";
}

namespace {

void outline(Board& b, const std::vector<int>& tiles) {
    for (Control& tile : b.ui.tilePictures) tile.outlined = false;
    for (Control& box : b.ui.blankBoxes) box.outlined = false;
    for (int n : tiles) {
        b.ui.tilePictures[n - 1].outlined = true;
        // A blank is seen as its letter box, which stands over the tile.
        if (n >= kFirstBlank) b.ui.blankBoxes[n - kFirstBlank].outlined = true;
    }
}

}  // namespace

void startJournal(Board& b) {
    Journal& j = journal(b);
    j = Journal{};
    j.atHandOver = modelOf(b);
    b.ui.movesWindow.text.clear();
    b.ui.wordsBox.text.clear();
    b.wordsBeforeMove.reset();
    outline(b, {});
}

void appendTurn(Board& b, const Turn& turn) {
    Journal& j = journal(b);
    j.turns.push_back(turn);
    b.ui.movesWindow.text += describe(turn, upperSideName(b)) + "\r\n";
    if (turn.kind != TurnKind::Tally) outline(b, turn.tiles);
}

void keepUndoPoint(Board& b) {
    Journal& j = journal(b);
    j.points.push_back({modelOf(b), j.turns.size(), b.ui.movesWindow.text, b.ui.wordsBox.text});
}

bool restorePreviousPoint(Board& b) {
    Journal& j = journal(b);
    if (j.points.size() < 2) return false;
    j.points.pop_back();
    const Journal::Point& p = j.points.back();
    showModel(b, p.model);
    j.turns.resize(p.turns);
    j.atHandOver = p.model;
    j.note = {};
    b.ui.movesWindow.text = p.moves;
    b.ui.wordsBox.text = p.words;
    b.wordsBeforeMove.reset();
    b.typedTiles.clear();
    b.blankLetter.reset();
    std::vector<int> last;
    for (auto t = j.turns.rbegin(); t != j.turns.rend(); ++t)
        if (t->kind != TurnKind::Tally) {
            last = t->tiles;
            break;
        }
    outline(b, last);
    return true;
}

}  // namespace wl
