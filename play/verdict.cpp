#include "play/verdict.h"

#include <cmath>
#include <vector>

#include "game/rules.h"
#include "play/aftermove.h"
#include "play/clear.h"
#include "play/draw.h"
#include "play/livescore.h"
#include "play/movelist.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/words.h"
#include "table/record.h"
#include "table/table.h"

namespace wl {

namespace {

void addTo(ScoreBox& box, long long amount) {
    box = valueOf(box) + amount;
}

SideScores& scoresOf(GameInPlay& gs, bool upper) {
    return gs.game.scores[upper ? 1 : 0];
}

using Kind = Event::Kind;

// What the player said of each of a move's words, asked before anything of the move is
// played, in the one place the player is asked about a word the store does not hold: Yes
// adds it, No refuses the move.
enum class WordCheck { Known, Added, AddFailed, Refused };
struct Judgement {
    std::vector<WordCheck> checks;  // one a word asked about, in order
    bool unavailable = false;       // the store could not answer: the move is not judged
};

// How the words of a move are judged: the classic rules ask about every word the store
// does not hold; the standard rules ask nothing during play and stop at the first.
enum class Judging { AskAboutEach, ListOnly };

// Judges each word in turn. A word the list does not hold is refused under the standard
// rules with a message naming it (the computer's word silently).
Judgement judge(Table& b, const std::vector<std::string>& words, Judging how) {
    Judgement j;
    for (const std::string& word : words) {
        WordCheck check = WordCheck::Known;
        switch (lookUpWord(b.ui, b.lexicon, b.host, b.folder, word)) {
            case Lookup::Unavailable:
                j.unavailable = true;
                return j;
            case Lookup::Found:
                break;
            case Lookup::Missing:
                if (how == Judging::ListOnly) {
                    if (!computerToMove(b.play)) b.host.message(word + " is not in the word list.");
                    check = WordCheck::Refused;
                } else if (!b.host.askNoByDefault(
                               word + " not found. Do you want to add it to the dictionary?"))
                    check = WordCheck::Refused;
                else if (addWordToStore(b.ui, b.lexicon, b.host, b.folder, word))
                    check = WordCheck::Added;
                else
                    check = WordCheck::AddFailed;
                break;
        }
        j.checks.push_back(check);
        if (how == Judging::ListOnly && check == WordCheck::Refused) break;
    }
    return j;
}

// A move whose words the store could not answer for is not played: its tiles stay laid.
bool notJudged(Table& b) {
    b.host.message(computerToMove(b.play)
                       ? "The dictionary could not be read, so the computer's move was not played."
                       : "The move is kept on the board: score it again once the dictionary can "
                         "be read.");
    return false;
}

// The player said No to a word: the peer hears of it where the verdict meets it.
void refuseWord(Table& b) {
    b.play.wordRejected = true;
    happened(b, {.kind = Kind::WordRefused});
}

// The tiles of a rejected move leave the game, except where the player who declined the
// word keeps them.
void takeRejectedTiles(Table& b) {
    GameInPlay& gs = b.play;
    // The computer's word refused by the player: the computer keeps its tiles, and
    // Player One's rack is none of this move's business.
    if (!gs.twoPlayer && upperToMove(gs.game)) return;
    // Networked, a player who declined the word keeps the tiles: the peer is told to clear
    // a slot only when it is really emptied.
    const bool kept = gs.twoPlayer && isNetworked(b.options) && gs.wordRejected;
    const bool upper = gs.twoPlayer && upperToMove(gs.game);
    const RackTiles rack = gs.game.rack(sideOf(upper));
    std::vector<int> left;
    for (int i = 1; i <= kRackSlots; ++i) {
        if (!gs.slotPicked[i] || kept) continue;
        const int n = rack[i];
        if (n) gs.game.tiles[n] = {Place::outOfPlay(), 0};
        left.push_back(n);
        happened(b, {.kind = Kind::TileLeftGame,
                     .upper = upper,
                     .slot = i,
                     .tile = n,
                     .twoPlayer = gs.twoPlayer});
    }
    // A picked tile that was never laid, or was covered by another, goes too.
    placePictures(b.ui, gs, left);
}

// The move's remaining tiles back to the mover's rack, and the rack filled from the bag.
void takeBackAndRefill(Table& b) {
    if (upperToMove(b.play.game)) {
        takeBack(b);
        drawUpperRack(b);
    } else {
        takeBack(b);
        drawLowerRack(b);
    }
}

void reject(Table& b, const MoveWords& w) {
    GameInPlay& gs = b.play;
    announceNextSide(b.play, b.ui, b.options);
    takeRejectedTiles(b);
    takeBackAndRefill(b);
    if (!upperToMove(gs.game) || gs.twoPlayer)
        for (const Square& sq :
             {w.tripleWordSquare, w.doubleWordSquare, w.tripleLetterSquare, w.doubleLetterSquare})
            if (sq.column != 0) {
                restorePremium(b.play, sq.column, sq.row);
                happened(b, {.kind = Kind::PremiumRestored, .column = sq.column, .row = sq.row});
            }
    happened(b, {.kind = Kind::ScoresSet, .scores = b.play.game.scores});
    handTurnTo(b, upperToMove(gs.game) ? Side::PlayerOne : Side::Upper);
}

void accept(Table& b) {
    GameInPlay& gs = b.play;
    announceNextSide(b.play, b.ui, b.options);
    happened(b, {.kind = Kind::MoveCommitted});
    const RackTiles rack = gs.game.rack(gs.game.toMove);
    const std::bitset<kTileCount + 1> committed = commitMove(gs);
    for (int i = 1; i <= kRackSlots; ++i) {
        // A picked tile that is not on the board now (picked and never put down, put on
        // the margin, or covered by another) stays on the rack.
        if (!gs.slotPicked[i] || !committed[rack[i]]) continue;
        happened(b, {.kind = Kind::SlotEmptied, .upper = upperToMove(gs.game), .slot = i});
    }
    takeBackAndRefill(b);
    showPiecesOnBoard(b);
    gs.wordRejected = false;
    happened(b, {.kind = Kind::ScoresSet, .scores = b.play.game.scores});
    handTurnTo(b, upperToMove(gs.game) ? Side::PlayerOne : Side::Upper);
}

// Uses up the premium squares under a move's tiles, here and on the peer.
void usePremiums(Table& b, const Square* squares, int count) {
    for (int i = 0; i < count; ++i) {
        const Square sq = squares[i];
        b.play.game.premiums[sq.column][sq.row] = Premium::None;
        happened(b, {.kind = Kind::PremiumUsed, .column = sq.column, .row = sq.row});
    }
}

// Standard rules: a placement that breaks a rule is refused and the player keeps the move;
// every word is checked, an added word counts, and a rejected move goes back to the rack.
bool scoreStandardMove(Table& b) {
    GameInPlay& gs = b.play;
    Controls& ui = b.ui;
    const bool upper = upperToMove(gs.game);
    const StandardMove m = standardMove(rulesBoardOf(gs.game), gs.game.tilesOnRack(gs.game.toMove));
    if (m.placement != Placement::Legal) {
        b.host.message(placementMessage(m.placement));
        return false;
    }
    std::vector<std::string> words;
    for (const FoundWord& w : m.words) words.push_back(w.text);
    const Judgement judgement = judge(b, words, Judging::ListOnly);
    if (judgement.unavailable) return notJudged(b);
    // A word the list does not hold keeps the move where it lies, and the turn, as a
    // placement the rules refuse does.
    for (const WordCheck check : judgement.checks)
        if (check == WordCheck::Refused) return false;
    b.roundBeforeHint.reset();  // the move scores for real: its own round replaces the hint's
    endLiveScore(b);
    ui.wordsBox.text.clear();
    for (const FoundWord& w : m.words)
        ui.wordsBox.text += (ui.wordsBox.text.empty() ? "" : "\r\n") + w.text;
    SideScores& scores = scoresOf(gs, upper);
    scores.round = m.wordsScore;
    if (m.bonus) addTo(scores.bonus, m.bonus);
    addTo(scores.total, m.score);
    gs.game.firstScoreDoubles = false;
    usePremiums(b, m.premiumsUsed.data(), m.premiumCount);
    gs.game.firstWordPlayed = true;
    accept(b);
    return true;
}

}  // namespace

std::bitset<kTileCount + 1> commitMove(GameInPlay& gs) {
    GameModel& game = gs.game;
    std::bitset<kTileCount + 1> committed;
    for (int n = 1; n <= kTileCount; ++n) {
        const Place& p = game.tiles[n].place;
        // A square that holds a letter already keeps it; the new tile goes back.
        if (p.kind == Place::Kind::Laid && onBoard(p.column, p.row) &&
            !game.tileOnBoard(p.column, p.row)) {
            game.tiles[n].place = Place::onBoard(p.column, p.row);
            committed[n] = true;
        }
    }
    game = withLaidTilesBack(game);
    return committed;
}

bool scoreMove(Table& b) {
    // A refused placement keeps the move, and with it the live score.
    if (b.prefs.standardRules) return scoreStandardMove(b);
    GameInPlay& gs = b.play;
    Controls& ui = b.ui;
    const MoveWords w = classicWords(rulesBoardOf(gs.game));
    // Both words are asked about, even after the first was refused.
    std::vector<std::string> words;
    for (const std::string* word : {&w.downWord, &w.acrossWord})
        if (!word->empty()) words.push_back(*word);
    const Judgement judgement = judge(b, words, Judging::AskAboutEach);
    if (judgement.unavailable) return notJudged(b);
    b.roundBeforeHint.reset();
    endLiveScore(b);
    ui.wordsBox.text.clear();
    if (w.coversCentreRow) gs.game.firstWordPlayed = true;
    usePremiums(b, w.premiumsUsed.data(), w.premiumCount);
    ui.wordsBox.text = w.downWord;

    SideScores& scores = scoresOf(gs, upperToMove(gs.game));
    const SideScores before = scores;
    const long long round = std::llround(w.moveScore);
    scores.round = round;
    addTo(scores.total, gs.game.firstScoreDoubles ? 2 * round : round);
    gs.game.firstScoreDoubles = false;
    for (const std::string* word : {&w.downWord, &w.acrossWord})
        if (word->size() == 8) {
            addTo(scores.bonus, 50);
            addTo(scores.total, 50);
        }

    bool allKnown = true;
    bool rejected = false;
    for (const WordCheck check : judgement.checks) {
        if (check == WordCheck::Refused) refuseWord(b);
        allKnown = allKnown && check == WordCheck::Known;
        rejected = rejected || check == WordCheck::Refused || check == WordCheck::AddFailed;
    }
    if (!w.acrossWord.empty()) ui.wordsBox.text += "\r\n2-" + w.acrossWord;
    // A move with a word the store did not hold earns nothing, even when the player
    // added the word: the total and bonus stand as before the move.
    if (!allKnown) {
        scores.total = before.total;
        scores.bonus = before.bonus;
    }

    if (rejected) {
        noteRejectedMove(b);
        reject(b, w);
    } else
        accept(b);
    return true;
}

}  // namespace wl
