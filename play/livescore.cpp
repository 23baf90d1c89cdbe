#include "play/livescore.h"

#include "game/rules.h"
#include "play/clear.h"
#include "session/boardmodel.h"
#include "table/record.h"
#include "table/table.h"

namespace wl {

namespace {

std::string preview(const GameInPlay& gs, const Preferences& prefs) {
    const GameModel& game = gs.game;
    if (prefs.standardRules) {
        const StandardMove m = standardMove(rulesBoardOf(game), game.tilesOnRack(game.toMove));
        if (m.placement != Placement::Legal) return placementMessage(m.placement);
        std::string text;
        for (const FoundWord& w : m.words) text += w.text + "\r\n";
        return text + "= " + std::to_string(m.score);
    }
    // As the classic verdict will count it: the first scored move doubled, 50 for a word
    // of eight letters.
    const MoveWords w = classicWords(rulesBoardOf(game));
    const long long points = classicPoints(w, game.firstScoreDoubles);
    std::string text = w.downWord;
    if (!w.acrossWord.empty()) text += "\r\n2-" + w.acrossWord;
    return text + "\r\n= " + std::to_string(points);
}

}  // namespace

void showLiveScore(Table& b) {
    if (!moveInProgress(b.play)) {
        if (b.wordsBeforeMove) b.ui.wordsBox.text = *b.wordsBeforeMove;
        b.wordsBeforeMove.reset();
        return;
    }
    if (!b.wordsBeforeMove) b.wordsBeforeMove = b.ui.wordsBox.text;
    b.ui.wordsBox.text = preview(b.play, b.prefs);
}

void endLiveScore(Table& b) {
    b.wordsBeforeMove.reset();
}

}  // namespace wl
