#include "play/livescore.h"

#include "dictionary/wordstore.h"
#include "game/rules.h"
#include "play/clear.h"
#include "session/boardmodel.h"
#include "table/record.h"
#include "table/table.h"

namespace wl {

namespace {

using Mark = Controls::WordMark;

// Whether the list holds a word, without a word to the player when the store cannot say.
Mark markOf(Lexicon& lexicon, const std::string& word) {
    if (!lexicon.store) return Mark::None;
    try {
        return lexicon.store->seek(word) ? Mark::InList : Mark::NotInList;
    } catch (const std::exception&) {
        return Mark::None;
    }
}

struct Preview {
    std::string text;
    std::vector<std::string> lineWords;  // the word of each line of the text; "" for none
};

Preview preview(const GameInPlay& gs, const Preferences& prefs) {
    const GameModel& game = gs.game;
    Preview p;
    if (prefs.standardRules) {
        const StandardMove m = standardMove(rulesBoardOf(game), game.tilesOnRack(game.toMove));
        if (m.placement != Placement::Legal) return {placementMessage(m.placement), {}};
        for (const FoundWord& w : m.words) {
            p.text += w.text + "\r\n";
            p.lineWords.push_back(w.text);
        }
        p.text += "= " + std::to_string(m.score);
        return p;
    }
    // As the classic verdict will count it: the first scored move doubled, 50 for a word
    // of eight letters.
    const MoveWords w = classicWords(rulesBoardOf(game));
    const long long points = classicPoints(w, game.firstScoreDoubles);
    p.text = w.downWord;
    p.lineWords.push_back(w.downWord);
    if (!w.acrossWord.empty()) {
        p.text += "\r\n2-" + w.acrossWord;
        p.lineWords.push_back(w.acrossWord);
    }
    p.text += "\r\n= " + std::to_string(points);
    return p;
}

}  // namespace

void showLiveScore(Table& b) {
    if (!moveInProgress(b.play)) {
        if (b.wordsBeforeMove) b.ui.wordsBox.text = *b.wordsBeforeMove;
        b.wordsBeforeMove.reset();
        b.ui.wordsBoxMarks.clear();
        return;
    }
    if (!b.wordsBeforeMove) b.wordsBeforeMove = b.ui.wordsBox.text;
    const Preview p = preview(b.play, b.prefs);
    b.ui.wordsBox.text = p.text;
    // Against the computer and at one machine the words are checked as they are laid.
    b.ui.wordsBoxMarks.clear();
    if (!b.prefs.checkWordsLive || isNetworked(b.options)) return;
    for (const std::string& word : p.lineWords)
        b.ui.wordsBoxMarks.push_back(word.empty() ? Mark::None : markOf(b.lexicon, word));
}

void endLiveScore(Table& b) {
    b.wordsBeforeMove.reset();
    b.ui.wordsBoxMarks.clear();
}

}  // namespace wl
