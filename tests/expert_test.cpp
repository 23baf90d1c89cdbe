// The expert opponent: its move generator against a brute force over every placement,
// a table of boards with a known best move, and its moves in play.
#include <algorithm>
#include <fstream>
#include <random>
#include <set>

#include "computer/expert.h"
#include "core/text.h"
#include "core/tileset.h"
#include "dictionary/wordgraph.h"
#include "dictionary/wordtrie.h"
#include "game/rules.h"
#include "play/clear.h"
#include "play/commands.h"
#include "play/computerturn.h"
#include "play/turns.h"
#include "session/sidewindows.h"
#include "tests/fakes.h"
#include "tests/trie_moves.h"

namespace wl::test {
namespace {

// The small list every brute-force placement is judged against; bruteForce looks words up with a
// linear find and tries every rack ordering, so the list stays short.
const std::vector<std::string> kTiny = {"AT", "TA", "CAT", "ACT", "TAX",  "AX",   "XI",
                                        "IT", "TI", "AXE", "EX",  "TAXI", "EXIT", "ICE"};

// Builds the plain trie one word at a time, for trieMoves to walk in the comparison below.
WordTrie trieOf(const std::vector<std::string>& words) {
    WordTrie t;
    for (const std::string& w : words) t.add(w);
    return t;
}

WordGraph graphOf(const std::vector<std::string>& words) {
    return WordGraph(words);
}

// A position as values: the board's letters as the rules read them, no premium unless
// given, and the rack as letters, '?' for a blank.
struct Position {
    RulesBoard board;
    std::string rack;
    // Counts the rack into TileCounts: indexes 0 to 25 for 'A' to 'Z' and 26 for a blank. For
    // example, "TA?" sets counts[19], counts[0] and counts[26] to one each. Rack letters must be
    // capitals.
    ExpertPosition expert() const {
        TileCounts counts{};
        for (char l : rack) ++counts[l == '?' ? 26 : l - 'A'];
        return expertPosition(board, counts);
    }
};

// Each tuple is column, row, letter. Every letter goes in as a scored tile worth letterValue,
// never as a blank, so setup({{7, 8, 'C'}}, "X") puts a C on column 7, row 8.
Position setup(std::vector<std::tuple<int, int, char>> board, std::string rack) {
    Position s;
    for (auto [c, r, l] : board)
        s.board.board[c][r] = {l, static_cast<std::uint8_t>(letterValue(l))};
    s.rack = std::move(rack);
    return s;
}

// Puts a triple letter on column 9, row 8 and a double word on column 8, row 10. Mirrored adds the
// same two premiums with column and row swapped, which makes the layout symmetric about the
// diagonal.
Position withPremiums(Position s, bool mirrored) {
    s.board.premiums[9][8] = Premium::TripleLetter;
    s.board.premiums[8][10] = Premium::DoubleWord;
    // The comma operator keeps both assignments under the if.
    if (mirrored)
        s.board.premiums[8][9] = Premium::TripleLetter,
        s.board.premiums[10][8] = Premium::DoubleWord;
    return s;
}

// Each tile becomes "column,row" then its letter, with "*" for a blank. The parts are sorted and
// joined with a trailing space, so the key does not depend on the order the tiles come in. An X on
// column 8, row 9 gives "8,9X ", and a blank T on column 9, row 8 gives "9,8T* ".
std::string key(const std::vector<PlacedTile>& tiles) {
    std::vector<std::string> parts;
    for (const PlacedTile& t : tiles)
        parts.push_back(std::to_string(t.column) + "," + std::to_string(t.row) + t.letter +
                        (t.blank ? "*" : ""));
    std::sort(parts.begin(), parts.end());
    std::string k;
    for (const std::string& p : parts) k += p + " ";
    return k;
}

// Every placement of the rack's tiles on squares of one line, judged by the standard
// rules' own checker: the moves, keyed by their tiles, with their scores.
std::map<std::string, int> bruteForce(Position& s, const std::vector<std::string>& words) {
    std::map<std::string, int> found;
    const std::string& rack = s.rack;
    const int rackTiles = static_cast<int>(rack.size());
    // Tiles are tried in trial.laid and wiped after each try, so trial.board stays as the position
    // had it.
    RulesBoard trial = s.board;
    for (bool across : {true, false})
        for (int line = 1; line <= kBoardSize; ++line)
            for (int start = 1; start <= kBoardSize; ++start)
                for (int count = 1; count <= rackTiles; ++count) {
                    // Takes the first count empty squares from start along the line. Occupied
                    // squares are passed over, since the board's letters sit between the new
                    // tiles.
                    std::vector<Square> squares;
                    for (int i = start; i <= kBoardSize && static_cast<int>(squares.size()) < count;
                         ++i) {
                        const Square sq = across ? Square{i, line} : Square{line, i};
                        if (!trial.board[sq.column][sq.row]) squares.push_back(sq);
                    }
                    // A start on an occupied square gives the same squares as the next empty one,
                    // so it is skipped; this tries each square set once. Too few empty squares
                    // also ends the try. For example, across row 8 with C A T on columns 7 to 9,
                    // start 6 and count 2 give columns 6 and 10.
                    if (static_cast<int>(squares.size()) < count ||
                        squares[0].column != (across ? start : line) ||
                        squares[0].row != (across ? line : start))
                        continue;
                    // next_permutation visits every ordering of the rack's indexes. The first
                    // count of them are the tiles laid, in square order.
                    std::vector<int> order(rack.size());
                    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
                    // Orderings that differ only beyond count, or that swap equal letters, spell
                    // the same tiles; seen keeps one of each per square set.
                    std::set<std::string> seen;
                    do {
                        std::vector<int> use(order.begin(), order.begin() + count);
                        std::string id;
                        for (int u : use) id += rack[u];
                        // Inside a do-while, continue jumps to the loop condition, so the
                        // permutation still advances.
                        if (!seen.insert(id).second) continue;
                        int blanks = 0;
                        for (int u : use) blanks += rack[u] == '?';
                        // One blank takes each of 26 letters; two blanks take each of 26 × 26
                        // pairs.
                        const int choices = blanks == 0 ? 1 : blanks == 1 ? 26 : 26 * 26;
                        for (int choice = 0; choice < choices; ++choice) {
                            std::vector<PlacedTile> tiles;
                            int blankSeen = 0;
                            for (int i = 0; i < count; ++i) {
                                const char t = rack[use[i]];
                                const bool blank = t == '?';
                                // The first blank reads choice % 26 and the second reads choice /
                                // 26, so choice 28 makes them C and B.
                                const char letter =
                                    blank ? static_cast<char>(
                                                'A' + (blankSeen++ ? choice / 26 : choice % 26))
                                          : t;
                                tiles.push_back({squares[i].column, squares[i].row, letter, blank});
                                // A blank is laid worth 0, the same way it is written to the board
                                // after a best move.
                                trial.laid[squares[i].column][squares[i].row] = {
                                    letter,
                                    static_cast<std::uint8_t>(blank ? 0 : letterValue(letter))};
                            }
                            const StandardMove m = standardMove(trial, rackTiles);
                            // A placement counts only if it is legal, forms at least one word, and
                            // every word it forms is in the list.
                            bool allWords = m.placement == Placement::Legal && !m.words.empty();
                            for (const FoundWord& w : m.words)
                                allWords = allWords && std::find(words.begin(), words.end(),
                                                                 w.text) != words.end();
                            if (allWords) found[key(tiles)] = m.score;
                            // Empties the laid squares before the next letter choice or ordering.
                            for (const Square& sq : squares) trial.laid[sq.column][sq.row] = {};
                        }
                    } while (std::next_permutation(order.begin(), order.end()));
                }
    return found;
}

TEST(Expert, GeneratesExactlyTheMovesABruteForceFinds) {
    const WordGraph graph = graphOf(kTiny);
    struct Case {
        const char* name;
        Position s;
    } cases[] = {
        {"the first move", setup({}, "TAX")},
        {"around a word", setup({{7, 8, 'C'}, {8, 8, 'A'}, {9, 8, 'T'}}, "XIE")},
        {"with a blank", setup({{7, 8, 'C'}, {8, 8, 'A'}, {9, 8, 'T'}}, "X?")},
        // A letter laid from its own tile or from a blank makes two moves, each once.
        {"own tile or blank", setup({{7, 8, 'C'}, {8, 8, 'A'}, {9, 8, 'T'}}, "TA?")},
        {"two blanks", setup({{7, 8, 'C'}, {8, 8, 'A'}, {9, 8, 'T'}}, "I??")},
        {"at the edge", setup({{15, 1, 'A'}, {15, 2, 'X'}}, "ETI")},
        // The walk starts at the letters right of the anchor and goes on through those left.
        {"between two words", setup({{7, 8, 'C'}, {9, 8, 'T'}, {10, 8, 'A'}}, "AX?")},
        // The opening's moves down mirror those across only while the premiums do.
        {"the first move, premiums mirrored", withPremiums(setup({}, "TA?"), true)},
        {"the first move, premiums lopsided", withPremiums(setup({}, "TA?"), false)},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, int> expected = bruteForce(c.s, kTiny);
        std::map<std::string, int> generated;
        // Counts the callbacks. A move sent twice lands on one key, so calls would then exceed the
        // map's size.
        int calls = 0;
        generateMoves(c.s.expert(), graph, [&](const ExpertMove& m) {
            ++calls;
            generated[key({m.tiles.begin(), m.tiles.begin() + m.count})] = m.score;
        });
        EXPECT_EQ(calls, static_cast<int>(generated.size())) << "a move generated twice";
        EXPECT_EQ(generated, expected);
        // Each case must have at least one move, so a generator finding nothing cannot pass by
        // matching an empty brute force.
        EXPECT_FALSE(expected.empty());
    }
}

TEST(WordGraph, HoldsExactlyTheWordsGiven) {
    // "A" has one letter and "c4t" has a digit; the checks below expect the graph to hold neither.
    const WordGraph graph = graphOf({"CAT", "CATS", "AT", "SCAT", "ZA", "A", "c4t", "QUIZZES"});
    for (const char* w : {"CAT", "CATS", "AT", "SCAT", "ZA", "QUIZZES"})
        EXPECT_TRUE(graph.contains(w)) << w;
    // Prefixes of held words, reversals, the empty string and a word with an extra letter must all
    // be absent.
    for (const char* w : {"A", "CA", "TAC", "ATS", "QUIZ", "", "C4T", "CATSS"})
        EXPECT_FALSE(graph.contains(w)) << w;
    // A default-built graph holds no words.
    EXPECT_FALSE(WordGraph().contains("AT"));
}

// On positions of a real game with the system word list, the word graph's generator
// finds exactly the moves, with the same scores, that the plain trie walk finds.
TEST(Expert, FindsTheSameMovesAsThePlainTrieWalkOnRealPositions) {
    // Where this system list does not exist, the test is skipped rather than failed.
    std::ifstream in("/usr/share/dict/american-english");
    if (!in) GTEST_SKIP() << "no system word list";
    std::vector<std::string> words;
    // Only words that admittedForExpert accepts are kept, in capitals, and both structures get the
    // same list.
    for (std::string w; std::getline(in, w);)
        if (admittedForExpert(w)) words.push_back(upper(w));
    const WordGraph graph(words);
    const WordTrie trie = trieOf(words);

    // A game of best moves, a blank in every other rack.
    std::mt19937 rng(7);
    // Racks are drawn uniformly from this string, so letters it repeats come up more often.
    const std::string letters =
        "AAAAAAAAABBCCDDDDEEEEEEEEEEEEFFGGGHHIIIIIIIIIJKLLLLMMNNNNNNOOOOOOOOPPQRRRRRRSSSSTTTTTTUUUU"
        "VVWWXYYZ";
    Position s = setup({}, "");
    // Sixteen turns with seed 7 replay the same game on every run.
    for (int turn = 0; turn < 16; ++turn) {
        SCOPED_TRACE(turn);
        std::string rack;
        for (int i = 0; i < 7; ++i) rack += letters[rng() % letters.size()];
        // Odd turns put a blank in the first slot, and turns 3, 7, 11 and 15 add a second. Turn 13
        // keeps just two tiles, the first of them a blank.
        if (turn % 2) rack[0] = '?';
        if (turn % 4 == 3) rack[1] = '?';  // two blanks
        if (turn == 13) rack.resize(2);    // a short rack near the end of a game
        // The rack goes into a copy, so s carries only the board from one turn to the next.
        Position dealt = s;
        dealt.rack = rack;
        const ExpertPosition p = dealt.expert();
        std::map<std::string, int> fromGraph, fromTrie;
        generateMoves(p, graph, [&](const ExpertMove& m) {
            fromGraph[key({m.tiles.begin(), m.tiles.begin() + m.count})] = m.score;
        });
        trieMoves(p, trie, [&](const ExpertMove& m) {
            fromTrie[key({m.tiles.begin(), m.tiles.begin() + m.count})] = m.score;
        });
        EXPECT_EQ(fromGraph, fromTrie);
        const std::optional<ExpertMove> best = bestMove(p, graph);
        // With no move the board stays as it was, and the next rack is dealt.
        if (!best) continue;
        for (int i = 0; i < best->count; ++i) {
            const PlacedTile& t = best->tiles[i];
            // The best move's tiles become board letters, a blank worth 0, so later turns search a
            // fuller board.
            s.board.board[t.column][t.row] = {
                t.letter, static_cast<std::uint8_t>(t.blank ? 0 : letterValue(t.letter))};
        }
    }
    // More than 40 laid letters show the game reached crowded boards, not just early ones.
    int laid = 0;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) laid += static_cast<bool>(s.board.board[c][r]);
    EXPECT_GT(laid, 40);
}

TEST(Expert, KnownBestMoves) {
    struct Case {
        const char* name;
        Position s;
        std::vector<std::string> words;
        std::string move;  // key of the best move's tiles; empty for none
        int score;
    } cases[] = {
        {"a premium within reach",
         setup({{7, 8, 'C'}, {8, 8, 'A'}, {9, 8, 'T'}}, "X"),
         {"CAT", "AX", "TAX"},
         "8,9X ",
         9},
        {"a cross word makes the obvious move illegal",
         setup({{7, 8, 'C'}, {8, 8, 'A'}, {9, 8, 'T'}, {10, 9, 'Q'}}, "S"),
         {"CAT", "CATS"},
         "",
         0},
        {"a blank must stand for a letter",
         setup({{7, 8, 'C'}, {8, 8, 'A'}}, "?"),
         {"CA", "CAT"},
         "9,8T* ",
         4},
        {"a hook extends a word on the board",
         setup({{7, 8, 'C'}, {8, 8, 'A'}, {9, 8, 'T'}}, "SQ"),
         {"CAT", "CATS"},
         "10,8S ",
         6},
        {"a rack with no legal move", setup({{8, 8, 'A'}}, "QQ"), {"AT"}, "", 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own graph from its own few words.
        const std::optional<ExpertMove> m = bestMove(c.s.expert(), graphOf(c.words));
        // An empty key means the rack has no legal move, so bestMove must return nothing.
        if (c.move.empty()) {
            EXPECT_FALSE(m.has_value());
            continue;
        }
        // ASSERT ends this case before m is read when there is no move.
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(key({m->tiles.begin(), m->tiles.begin() + m->count}), c.move);
        EXPECT_EQ(m->score, c.score);
    }
}

TEST(Expert, PlaysItsBestMoveAndHintsOnTheSameGenerator) {
    for (bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "standard" : "classic");
        Game g;
        g.b().options.automation = 0;
        g.b().prefs.expertOpponent = true;
        g.b().prefs.standardRules = standard;
        // With the first word marked as played, the C A T laid below is the board the computer
        // builds on.
        g.play().game.firstWordPlayed = true;
        // The players' store and the expert's in-memory list get the same words.
        g.storeWords({"CAT", "CATS", "AT", "TA", "SAT", "ACTS", "SCAT", "TACT"});
        g.b().lexicon.expertWords = std::make_shared<std::vector<std::string>>(
            std::vector<std::string>{"CAT", "CATS", "AT", "TA", "SAT", "ACTS", "SCAT", "TACT"});
        g.toBoard(12, 7, 8), g.toBoard(1, 8, 8), g.toBoard(81, 9, 8);  // C A T
        const int rack[] = {77, 82, 2, 13, 78, 83, 3};                 // S T A C S T A
        // Slots 1 to 7 of the upper rack take the tiles in the order listed.
        for (int k = 1; k <= 7; ++k) g.toRack(true, k, rack[k - 1]);
        handTurnTo(g.b(), Side::Upper);
        // Held timers run too, so the computer's turn is complete before the checks below.
        g.host.pump();  // the computer moves
        EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);
        // The upper side's total must show that it scored more than 5.
        EXPECT_GT(leadingNumber(shownScore(g.b(), Side::Upper, &SideScores::total)), 5);
        expectEveryTileInOnePlace(g.b());

        // The lower rack gets tiles so the player's hint runs on the same generator.
        g.toRack(false, 1, 84), g.toRack(false, 2, 4), g.toRack(false, 3, 79);  // T A S
        onHint(g.b());
        EXPECT_NE(g.host.shown.back().find("found"), std::string::npos) << g.host.shown.back();
        onClear(g.b());
        expectEveryTileInOnePlace(g.b());
    }
}

// What the Rules window says of hints is what each opponent does on the first move, with a
// blank on the rack.
TEST(Expert, HintsOnTheFirstMoveAsTheRulesSay) {
    struct Case {
        bool expert;
        const char* answer;  // the start of what the hint says
        const char* rules;
    } cases[] = {
        {false, "Can't give a hint on the first move", "once the first word is on the board"},
        {true, "'", "the expert opponent gives one from the first move on, with a blank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expert ? "expert" : "classic");
        Game g;
        g.b().options.automation = 0;
        g.b().prefs.expertOpponent = c.expert;
        g.b().lexicon.expertWords =
            std::make_shared<std::vector<std::string>>(std::vector<std::string>{"CAT", "CATS"});
        // Nothing marks a first word as played here, so this is the first move.
        g.toRack(false, 1, 12), g.toRack(false, 2, 1), g.toRack(false, 3, 81);  // C A T
        g.toRack(false, 4, 99);                                                 // a blank
        onHint(g.b());
        ASSERT_FALSE(g.host.shown.empty());
        // rfind at position 0 tests that the message starts with the answer; the expert's answer
        // begins with the quote around its word.
        EXPECT_EQ(g.host.shown.back().rfind(c.answer, 0), 0u) << g.host.shown.back();
        // The expert's hint leaves a move in progress, and the classic refusal does not.
        EXPECT_EQ(moveInProgress(g.play()), c.expert);
        EXPECT_NE(rulesText().find(c.rules), std::string::npos);
    }
}

// The expert's hint quotes the whole word it makes, board letters included, and shows its
// score without using anything up.
TEST(Expert, AHintQuotesTheWholeWordAndShowsItsScore) {
    for (bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "standard" : "classic");
        Game g;
        g.b().options.automation = 0;
        g.b().prefs.expertOpponent = true;
        g.b().prefs.standardRules = standard;
        g.play().game.firstWordPlayed = true;
        g.b().lexicon.expertWords =
            std::make_shared<std::vector<std::string>>(std::vector<std::string>{"CAT", "CATS"});
        g.toBoard(12, 7, 8), g.toBoard(1, 8, 8), g.toBoard(81, 9, 8);  // C A T
        g.toRack(false, 1, 77);                                        // S
        // Setting a total of 20 beforehand shows that the hint adds nothing to it.
        g.play().game.scores[0].total = 20;
        // A copy of the premiums, to show the hint uses none up.
        const auto premiums = g.play().game.premiums;
        onHint(g.b());
        // The quoted word is CATS: the board's C A T with the S from the rack.
        EXPECT_EQ(g.host.shown.back(),
                  "'CATS' found. Now either touch the score button or touch the clear button");
        EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::round), "6");
        EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), "20");
        EXPECT_EQ(g.play().game.premiums, premiums);
        onClear(g.b());
        // Clearing the hint empties the round box again.
        EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::round), "");
    }
}

}  // namespace
}  // namespace wl::test
