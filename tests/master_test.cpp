// The master opponent: its ranking by equity, its swaps, its ending, its stop, and its
// thinking beside the window in a game.
#include <algorithm>

#include "computer/master.h"
#include "core/tileset.h"
#include "dictionary/wordgraph.h"
#include "play/clear.h"
#include "play/commands.h"
#include "play/computerturn.h"
#include "play/gate.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/journal.h"
#include "session/optionspanel.h"
#include "session/preferencesfile.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

// A position on an empty board or around the given letters, with a rack of letters
// ('?' a blank).
MasterInput positionOf(std::vector<std::tuple<int, int, char>> board, const std::string& rack,
                       int bagTiles, const std::string& unseen = "EEEEEEEEEEEE") {
    MasterInput in;
    ExpertPosition& p = in.position;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            const std::string& code = initialPremium(c, r);
            p.letterTimes[c][r] = code == "2XLS" ? 2 : code == "3XLS" ? 3 : 1;
            p.wordTimes[c][r] = code == "2XWS" ? 2 : code == "3XWS" ? 3 : 1;
        }
    for (auto [c, r, l] : board) {
        p.letter[c][r] = l;
        p.value[c][r] = static_cast<uint8_t>(letterValue(l));
        p.letterTimes[c][r] = p.wordTimes[c][r] = 1;
        p.boardEmpty = false;
    }
    for (char l : rack) ++p.rack[l == '?' ? 26 : l - 'A'], ++p.rackTiles;
    for (char l : unseen) ++in.unseen[l == '?' ? 26 : l - 'A'];
    in.bagTiles = bagTiles;
    return in;
}

LeaveValues leavesWith(std::initializer_list<std::tuple<char, double, double>> values) {
    LeaveValues t;
    for (auto [l, first, extra] : values) t.first[l - 'A'] = first, t.extra[l - 'A'] = extra;
    return t;
}

TEST(Master, RanksEveryMoveByItsScorePlusWhatItKeeps) {
    const WordGraph graph({"CAT", "CATS", "SCAT", "ACT", "ACTS", "AT", "TA"});
    const LeaveValues leaves = leavesWith({{'S', 8, 0}, {'Q', -9, -4}});
    const MasterInput in = positionOf({}, "CATSQ", 50);
    const std::vector<MasterCandidate> ranked = rankCandidates(in, graph, leaves);
    ASSERT_GT(ranked.size(), 2u);
    int bestScore = 0;
    for (size_t i = 0; i < ranked.size(); ++i) {
        const MasterCandidate& c = ranked[i];
        EXPECT_DOUBLE_EQ(c.equity, c.score + leaves.value(c.kept));
        if (i > 0) {
            EXPECT_GE(ranked[i - 1].equity, c.equity);
        }
        bestScore = std::max(bestScore, c.score);
    }
    // The S is worth more kept than the points it would add now.
    EXPECT_EQ(ranked[0].kind, MasterCandidate::Kind::Place);
    EXPECT_EQ(keptText(ranked[0].kept), "QS");
    EXPECT_LT(ranked[0].score, bestScore);
}

TEST(Master, SwapsWhenEveryMoveKeepsWorseThanAFreshRack) {
    const WordGraph graph({"AT", "TA"});
    const LeaveValues leaves = leavesWith({{'Q', -3, -5}});
    struct Case {
        const char* name;
        std::string rack;
        int bag;
        MasterCandidate::Kind best;
    } cases[] = {
        {"a move that keeps five Qs", "ATQQQQQ", 20, MasterCandidate::Kind::Swap},
        {"a move that keeps one Q", "ATQ", 20, MasterCandidate::Kind::Place},
        {"no move, a full bag", "QQQ", 20, MasterCandidate::Kind::Swap},
        {"no move, too few in the bag to swap", "QQQ", 6, MasterCandidate::Kind::Pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MasterCandidate> ranked =
            rankCandidates(positionOf({}, c.rack, c.bag), graph, leaves);
        ASSERT_FALSE(ranked.empty());
        EXPECT_EQ(ranked[0].kind, c.best);
        const bool swapOffered = std::any_of(
            ranked.begin(), ranked.end(),
            [](const MasterCandidate& m) { return m.kind == MasterCandidate::Kind::Swap; });
        EXPECT_EQ(swapOffered, c.bag >= kRackSlots);
    }
}

// With the bag empty both racks are known: the ending is searched to its end, and a move
// that goes out, collecting the other's tiles, beats a bigger one that keeps a tile stuck.
TEST(Master, SearchesTheEndingToItsEnd) {
    const WordGraph graph({"QAT", "AT", "TA", "ZA"});
    MasterInput in = positionOf({{8, 8, 'T'}}, "QA", 0, "Z");
    const std::atomic<bool> stop{false};
    MasterLimits limits;
    limits.seconds = 10;
    limits.threads = 2;
    const MasterResult r = masterMove(in, graph, LeaveValues{}, limits, stop);
    EXPECT_TRUE(r.endingSearched);
    EXPECT_TRUE(r.endingExact);
    ASSERT_EQ(r.chosen.kind, MasterCandidate::Kind::Place);
    EXPECT_EQ(r.chosen.move.count, 2);  // QAT: out, and the Z's 20 gained
    EXPECT_DOUBLE_EQ(r.chosen.equity, r.chosen.score + 2.0 * 10);
}

TEST(Master, StopEndsTheSearchAtOnceWithTheBestByEquity) {
    const WordGraph graph({"CAT", "CATS", "SCAT", "ACT", "ACTS", "AT", "TA"});
    const MasterInput in = positionOf({{8, 8, 'A'}}, "CATSEEE", 40);
    const std::atomic<bool> stop{true};
    MasterLimits limits;
    limits.seconds = 60;
    const MasterResult r = masterMove(in, graph, learnedLeaves(), limits, stop);
    EXPECT_EQ(r.playouts, 0);
    const std::vector<MasterCandidate> ranked = rankCandidates(in, graph, learnedLeaves());
    ASSERT_FALSE(ranked.empty());
    EXPECT_EQ(r.chosen.equity, ranked[0].equity);
}

TEST(Master, PlayoutsRankTheLeadingCandidates) {
    const WordGraph graph({"CAT", "CATS", "SCAT", "ACT", "ACTS", "AT", "TA", "EAT", "TEA", "SEA"});
    const MasterInput in = positionOf({{8, 8, 'A'}}, "CATSEEE", 40, "AEIOUSTCAEEEEAAT");
    const std::atomic<bool> stop{false};
    MasterLimits limits;
    limits.seconds = 0.2;
    limits.threads = 2;
    const MasterResult r = masterMove(in, graph, learnedLeaves(), limits, stop);
    EXPECT_GT(r.playouts, 0);
    ASSERT_FALSE(r.ranked.empty());
    EXPECT_LE(r.ranked.size(), 10u);
    for (size_t i = 1; i < r.ranked.size(); ++i)
        EXPECT_GE(r.ranked[i - 1].simulated, r.ranked[i].simulated);
}

TEST(Master, OpponentAndThinkingTimeAreKeptInThePreferences) {
    Preferences p;
    p.masterOpponent = true;
    p.thinkSeconds = 0.5;
    const Preferences back = parsePreferences(preferencesLines(p));
    EXPECT_TRUE(back.masterOpponent);
    EXPECT_FALSE(back.expertOpponent);
    EXPECT_DOUBLE_EQ(back.thinkSeconds, 0.5);
    for (const char* bad : {"0", "-1", "61", "two", "1,5", ""})
        EXPECT_DOUBLE_EQ(
            parsePreferences({"[Game]", std::string("ThinkSeconds=") + bad}).thinkSeconds, 2)
            << bad;
}

struct MasterGame : Game {
    MasterGame() {
        b().options.automation = 0;
        b().prefs.masterOpponent = true;
        b().prefs.thinkSeconds = 0.1;
        play().game.firstWordPlayed = true;
        const std::vector<std::string> words = {"CAT", "CATS", "AT",   "TA",
                                                "SAT", "ACTS", "SCAT", "TACT"};
        storeWords({"CAT", "CATS", "AT", "TA", "SAT", "ACTS", "SCAT", "TACT"});
        b().lexicon.expertWords = std::make_shared<std::vector<std::string>>(words);
        toBoard(12, 7, 8), toBoard(1, 8, 8), toBoard(81, 9, 8);  // C A T
        const int rack[] = {77, 82, 2, 13, 78, 83, 3};           // S T A C S T A
        for (int k = 1; k <= 7; ++k) toRack(true, k, rack[k - 1]);
        toRack(false, 1, 84), toRack(false, 2, 4), toRack(false, 3, 79);  // T A S
    }
};

TEST(Master, PlaysItsMoveWhenItsThinkingIsDone) {
    for (bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "standard" : "classic");
        MasterGame g;
        g.b().prefs.standardRules = standard;
        g.host.holdBackground = true;
        handTurnTo(g.b(), Side::Upper);
        g.host.pump();
        ASSERT_TRUE(g.b().searches.background);
        // While it thinks, what would change the game waits; what only looks runs.
        g.host.shown.clear();
        enter(g.b(), Entry::Command, onPass);
        EXPECT_EQ(g.host.shown, std::vector<std::string>{"Computer is thinking"});
        bool looked = false;
        enter(g.b(), Entry::Look, [&](Table&) { looked = true; });
        EXPECT_TRUE(looked);

        g.host.runBackground();
        g.host.pump();
        EXPECT_FALSE(g.b().searches.background);
        EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);
        EXPECT_GT(valueOf(g.play().game.scores[1].total), 0);
        ASSERT_TRUE(g.b().searches.analysis);
        EXPECT_FALSE(g.b().searches.analysis->ranked.empty());
        expectEveryTileInOnePlace(g.b());

        // The master's hint thinks beside the window too, and Stop Hint has it lay its best
        // move so far on Player One's rack.
        onHint(g.b());
        ASSERT_TRUE(g.b().searches.background);
        EXPECT_TRUE(g.ui().upperBanner.visible);
        g.host.shown.clear();
        enter(g.b(), Entry::Command, onPass);
        EXPECT_EQ(g.host.shown,
                  std::vector<std::string>{"Please wait: the hint search is running"});
        enter(g.b(), Entry::Always, onStopHint);
        g.host.runBackground();
        g.host.pump();
        EXPECT_FALSE(g.b().searches.hintRunning || g.b().searches.background);
        EXPECT_FALSE(g.ui().upperBanner.visible);
        EXPECT_NE(g.host.shown.back().find("found"), std::string::npos) << g.host.shown.back();
        EXPECT_TRUE(moveInProgress(g.play()));
        onClear(g.b());
        expectEveryTileInOnePlace(g.b());
    }
}

// Stop pressed while the player's move is still being played out, before the master has
// begun, has the master play at once when it does.
TEST(Master, StopBeforeTheSearchBeginsEndsItAtOnce) {
    MasterGame g;
    g.host.holdBackground = true;
    handTurnTo(g.b(), Side::Upper);
    enter(g.b(), Entry::Always, onStopHint);
    g.host.pump();
    ASSERT_TRUE(g.b().searches.background);
    EXPECT_TRUE(g.b().searches.background->stop);
    g.host.runBackground();
    g.host.pump();
    EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);
    // The next search is not stopped by the same press, nor by one pressed while a move
    // that hands the turn to nobody was played out.
    enter(g.b(), Entry::Command, [](Table& b) { enter(b, Entry::Always, onStopHint); });
    handTurnTo(g.b(), Side::Upper);
    g.host.pump();
    ASSERT_TRUE(g.b().searches.background);
    EXPECT_FALSE(g.b().searches.background->stop);
}

// New Game refused while the master thinks leaves it thinking, and it plays when done.
TEST(Master, NewGameRefusedLeavesItThinking) {
    MasterGame g;
    g.host.holdBackground = true;
    handTurnTo(g.b(), Side::Upper);
    g.host.pump();
    ASSERT_TRUE(g.b().searches.background);
    g.host.answers = {false};  // "Start a new game?"
    enter(g.b(), Entry::Restart, onNewGame);
    ASSERT_TRUE(g.b().searches.background);
    EXPECT_FALSE(g.b().searches.background->stop);
    g.host.runBackground();
    g.host.pump();
    EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);
    EXPECT_GT(valueOf(g.play().game.scores[1].total), 0);
}

TEST(Master, NewGameEndsItsThinkingAndItsMoveIsNotPlayed) {
    MasterGame g;
    g.b().options.playerStarts = 1;  // the new game opens with Player One's move
    g.b().options.computerStarts = 0;
    g.host.holdBackground = true;
    handTurnTo(g.b(), Side::Upper);
    g.host.pump();
    ASSERT_TRUE(g.b().searches.background);
    const std::shared_ptr<Searches::Background> search = g.b().searches.background;
    g.b().options.automation = 1;  // the racks are drawn tile by tile, letting events run
    bool thinkingShown = true;
    g.host.onWait = [&] { thinkingShown = g.ui().upperBanner.visible; };
    enter(g.b(), Entry::Restart, onNewGame);
    EXPECT_FALSE(thinkingShown);  // Player One's new game names Player One at once
    EXPECT_TRUE(search->stop);
    EXPECT_FALSE(g.b().searches.background);
    g.host.pump();
    const GameModel fresh = g.b().play.game;
    g.host.runBackground();  // the late result of the ended search
    g.host.pump();
    EXPECT_EQ(g.b().play.game, fresh);
    expectEveryTileInOnePlace(g.b());
}

}  // namespace
}  // namespace wl::test

namespace wl::test {
namespace {

// After Player One's turn against the computer, the Moves window names the best move the
// rack had and what the turn gave up; not when the coach is off or two play at one machine.
TEST(Coach, NamesTheBestMoveAfterPlayerOnesTurn) {
    struct Case {
        const char* name;
        bool coach;
        bool twoPlayer;
        bool shown;
    } cases[] = {
        {"against the computer", true, false, true},
        {"the coach off", false, false, false},
        {"two players at one machine", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MasterGame g;
        g.b().prefs.masterOpponent = false;  // the classic computer answers
        g.b().prefs.coach = c.coach;
        g.play().twoPlayer = c.twoPlayer;
        g.play().game.gameOn = true;
        g.play().game.tilesAtHandOver = 3;
        startJournal(g.b());
        onPass(g.b());
        const std::string& moves = g.ui().movesWindow.text;
        const size_t at = moves.find("Coach: best was ");
        EXPECT_EQ(at != std::string::npos, c.shown) << moves;
        if (at != std::string::npos) {
            EXPECT_NE(moves.find("gave up", at), std::string::npos);
        }
    }
}

// Played, the coach's own best move gives up nothing: the bonus of a word that uses every
// tile counts on both sides of the comparison, under either rules.
TEST(Coach, TheBestMoveGivesUpNothing) {
    for (bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "standard" : "classic");
        Game g;
        g.b().options.automation = 0;
        g.b().prefs.standardRules = standard;
        // Classic rules give the bonus to a word of eight letters: seven tiles and a letter
        // of the board.
        const std::string word = standard ? "RETAINS" : "RETAINED";
        g.storeWords({word});
        g.b().lexicon.expertWords = std::make_shared<std::vector<std::string>>(1, word);
        g.play().game.gameOn = true;
        g.play().game.firstWordPlayed = true;
        if (!standard) g.toBoard(14, 8, 8);  // a D
        for (int k = 1; k <= 7; ++k) g.giveFromBag(false, k, "RETAINE"[k - 1]);
        if (standard) g.giveFromBag(false, 7, 'S');
        g.play().game.tilesAtHandOver = standard ? 0 : 1;
        startJournal(g.b());
        ASSERT_TRUE(layExpertMove(g.b(), false));
        onScoreWord(g.b());
        const std::string& moves = g.ui().movesWindow.text;
        EXPECT_NE(moves.find("Coach: the best move by equity"), std::string::npos) << moves;
    }
}

// The hint is chosen by its own search, the master's by play-outs: played as it was laid
// out, the coach names it as the hint's instead of judging it by the static ranking.
TEST(Coach, AHintPlayedIsNamedAsTheHints) {
    for (bool played : {true, false}) {
        SCOPED_TRACE(played ? "the hint played" : "the hint cleared and a pass");
        Game g;
        g.b().options.automation = 0;
        g.b().options.allowHints = true;
        g.b().prefs.expertOpponent = true;
        g.storeWords({"RETAINED", "TEA"});
        g.b().lexicon.expertWords =
            std::make_shared<std::vector<std::string>>(std::vector<std::string>{"RETAINED", "TEA"});
        g.play().game.gameOn = true;
        g.play().game.firstWordPlayed = true;
        g.toBoard(14, 8, 8);  // a D
        for (int k = 1; k <= 7; ++k) g.giveFromBag(false, k, "RETAINE"[k - 1]);
        g.play().game.tilesAtHandOver = 1;
        startJournal(g.b());
        onHint(g.b());
        ASSERT_TRUE(g.play().hintShown);
        if (played) {
            onScoreWord(g.b());
        } else {
            onClear(g.b());
            onPass(g.b());
        }
        const std::string& moves = g.ui().movesWindow.text;
        EXPECT_EQ(moves.find("Coach: the hint's move") != std::string::npos, played) << moves;
        EXPECT_EQ(moves.find("Coach: best was") != std::string::npos, !played) << moves;
    }
}

// A blank laid shows as a small letter, so that moves differing only in which tile is the
// blank read differently.
TEST(Analysis, NamesAMoveWithItsBlank) {
    MasterCandidate c;
    c.kind = MasterCandidate::Kind::Place;
    c.move.count = 3;
    c.move.tiles[0] = {8, 8, 'C', false};
    c.move.tiles[1] = {9, 8, 'A', true};
    c.move.tiles[2] = {10, 8, 'T', false};
    EXPECT_EQ(describeCandidate(ExpertPosition{}, c), "CaT H8 across");
}

TEST(Analysis, ListsTheTenBestForTheRackInHand) {
    MasterGame g;
    g.play().game.gameOn = true;
    onAnalysisMenu(g.b());
    const AnalysisWindow& w = g.ui().analysisWindow;
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.text.rfind("The master's ten best for Player One:", 0), 0u) << w.text;
    int lines = 0;
    for (size_t i = 0; (i = w.text.find("equity", i)) != std::string::npos; ++i) ++lines;
    EXPECT_GT(lines, 1);
    EXPECT_LE(lines, 10);
    expectEveryTileInOnePlace(g.b());
    closeAnalysisWindow(g.b());
    EXPECT_FALSE(g.ui().analysisWindow.visible);
}

// Left open, the Analysis window follows the game: after a turn through the window its
// list is the one the menu would make for the position now.
TEST(Analysis, FollowsTheGame) {
    MasterGame g;
    g.b().prefs.masterOpponent = false;  // the classic computer answers
    g.play().game.gameOn = true;
    g.play().game.tilesAtHandOver = 3;
    startJournal(g.b());
    onAnalysisMenu(g.b());
    const std::string before = g.ui().analysisWindow.text;
    enter(g.b(), Entry::Command, onNewGame);
    const std::string followed = g.ui().analysisWindow.text;
    onAnalysisMenu(g.b());
    EXPECT_EQ(followed, g.ui().analysisWindow.text);
    EXPECT_NE(followed, before);

    // Two at one machine: a covered rack is not shown through the analysis.
    g.play().twoPlayer = true;
    coverRacksBetweenTurns(g.b().play, g.b().ui, g.b().options);
    enter(g.b(), Entry::Look, [](Table&) {});
    EXPECT_NE(g.ui().analysisWindow.text.find("The rack is covered"), std::string::npos)
        << g.ui().analysisWindow.text;
}

}  // namespace
}  // namespace wl::test
