// The standard rules: placement, every word and its score, a rejected move, the option
// and its preferences file, and the computer playing by them.
#include <filesystem>
#include <fstream>

#include "core/text.h"
#include "core/tileset.h"
#include "game/rules.h"
#include "play/commands.h"
#include "play/place.h"
#include "play/turns.h"
#include "session/optionspanel.h"
#include "session/preferencesfile.h"
#include "session/sidewindows.h"
#include "session/startup.h"
#include "session/words.h"
#include "table/table.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

// One tile for building a test board: column c and row r as the rules board indexes them, with its
// letter and point value.
struct Tile {
    int c, r;
    char letter;
    int value;
};

// Builds a RulesBoard from tiles already played (old), tiles laid this move (laid) and premium
// squares. Every array is indexed [column][row], and the value is narrowed to a byte, so it must
// lie in 0 to 255.
RulesBoard board(std::vector<Tile> old, std::vector<Tile> laid,
                 std::vector<std::pair<Square, Premium>> premiums = {}) {
    RulesBoard b;
    for (const Tile& x : old) b.board[x.c][x.r] = {x.letter, static_cast<std::uint8_t>(x.value)};
    for (const Tile& x : laid) b.laid[x.c][x.r] = {x.letter, static_cast<std::uint8_t>(x.value)};
    for (auto [sq, premium] : premiums) b.premiums[sq.column][sq.row] = premium;
    return b;
}

// Each case hands its board to standardMove and checks only the placement verdict. CAT lies across
// row 8 on columns 7 to 9, so it covers (8, 8), the square the first-move cases treat as the
// centre.
TEST(StandardRules, Placements) {
    const std::vector<Tile> cat = {{7, 8, 'C', 3}, {8, 8, 'A', 1}, {9, 8, 'T', 1}};
    struct Case {
        const char* name;
        RulesBoard board;
        Placement expected;
    } cases[] = {
        {"first word across the centre", board({}, cat), Placement::Legal},
        {"first word down the centre", board({}, {{8, 7, 'A', 1}, {8, 8, 'T', 1}}),
         Placement::Legal},
        {"first word off the centre", board({}, {{1, 1, 'A', 1}, {2, 1, 'T', 1}}),
         Placement::FirstOffCentre},
        {"first move of one tile", board({}, {{8, 8, 'A', 1}}), Placement::FirstTooShort},
        {"diagonal", board(cat, {{10, 9, 'A', 1}, {11, 10, 'T', 1}}), Placement::NotInLine},
        {"a gap", board(cat, {{10, 10, 'A', 1}, {12, 10, 'T', 1}, {9, 10, 'O', 1}}),
         Placement::Gap},
        {"not touching", board(cat, {{3, 3, 'A', 1}, {4, 3, 'T', 1}}), Placement::NotJoined},
        {"touching only at a corner", board(cat, {{10, 9, 'A', 1}, {11, 9, 'T', 1}}),
         Placement::NotJoined},
        {"hooking the end of a word", board(cat, {{10, 8, 'S', 1}}), Placement::Legal},
        {"filling a gap between two old tiles",
         board({{7, 8, 'C', 3}, {9, 8, 'T', 1}}, {{8, 8, 'A', 1}}), Placement::Legal},
        {"a line through an old tile", board(cat, {{8, 7, 'B', 3}, {8, 9, 'T', 1}}),
         Placement::Legal},
    };
    // The second argument is the size of the mover's rack. The gap case lays row 10 on columns 9,
    // 10 and 12, which also fails to touch CAT, so Gap is expected to be reported rather than
    // NotJoined. In the corner case, (10,9) touches T at (9,8) only diagonally.
    for (const Case& c : cases) EXPECT_EQ(standardMove(c.board, 7).placement, c.expected) << c.name;
    EXPECT_STREQ(placementMessage(Placement::NotInLine),
                 "The tiles of a move must lie in one row or one column.");
}

TEST(StandardRules, WordsAndScores) {
    const std::vector<Tile> cat = {{7, 8, 'C', 3}, {8, 8, 'A', 1}, {9, 8, 'T', 1}};
    struct Case {
        const char* name;
        RulesBoard board;
        // The mover's rack size, passed to standardMove. RETAINS lays seven tiles from a rack of 7
        // and gains 50 on top of its doubled 7.
        int rackTiles;
        // The main word along the line of the laid tiles comes first, then each cross word. O and
        // S laid down column 10 make OS, and S also extends CAT across row 8.
        std::vector<std::string> words;
        // First-move CAT scores (3+1+1)×2 = 10. A triple letter under the new S gives 5 + 3 = 8,
        // but under the old C it adds nothing. ABE spans a triple and a double word: (1+3+1)×3×2 =
        // 30. EE through the new E on the double scores (1+1)×2 = 4, with no first-move doubling
        // because an E is already down.
        int score;
    } cases[] = {
        {"first move doubled", board({}, cat), 7, {"CAT"}, 10},
        {"main word and a cross word",
         board(cat, {{10, 7, 'O', 1}, {10, 8, 'S', 1}}),
         7,
         {"OS", "CATS"},
         2 + 6},
        {"a letter premium under an old tile does not count",
         board(cat, {{10, 8, 'S', 1}}, {{{7, 8}, Premium::TripleLetter}}),
         7,
         {"CATS"},
         6},
        {"a letter premium under a new tile counts",
         board(cat, {{10, 8, 'S', 1}}, {{{10, 8}, Premium::TripleLetter}}),
         7,
         {"CATS"},
         8},
        {"two word premiums",
         board({{2, 3, 'E', 1}}, {{1, 1, 'A', 1}, {1, 2, 'B', 3}, {1, 3, 'E', 1}},
               {{{1, 1}, Premium::TripleWord}, {{1, 3}, Premium::DoubleWord}}),
         7,
         {"ABE", "EE"},
         30 + 4},
        {"all seven tiles from a full rack",
         board({}, {{5, 8, 'R', 1},
                    {6, 8, 'E', 1},
                    {7, 8, 'T', 1},
                    {8, 8, 'A', 1},
                    {9, 8, 'I', 1},
                    {10, 8, 'N', 1},
                    {11, 8, 'S', 1}}),
         7,
         {"RETAINS"},
         14 + 50},
        {"seven tiles from a short rack earn no bonus", board({}, cat), 3, {"CAT"}, 10},
    };
    for (const Case& c : cases) {
        const StandardMove m = standardMove(c.board, c.rackTiles);
        // A refused placement ends the test here, before words or score are compared, since they
        // only mean something for a legal move.
        ASSERT_EQ(m.placement, Placement::Legal) << c.name;
        std::vector<std::string> words;
        for (const FoundWord& w : m.words) words.push_back(w.text);
        EXPECT_EQ(words, c.words) << c.name;
        EXPECT_EQ(m.score, c.score) << c.name;
    }
}

// Player One's rack: C A T S O (12, 1, 81, 77, 60).
void deal(Game& g) {
    const int tiles[] = {12, 1, 81, 77, 60};
    // false selects Player One's rack; slots are numbered from 1, so the five tiles fill slots 1
    // to 5.
    for (int k = 1; k <= 5; ++k) g.toRack(false, k, tiles[k - 1]);
}
void lay(Game& g, int tile, int c, int r) {
    // Tile pictures are indexed from zero, so tile n is clicked as picture n - 1.
    onTileClicked(g.b(), tile - 1);
    // Board squares start at 720 across and 495 down and lie 565 by 482 apart. The extra 5 puts
    // the click just inside the square, so column 8, row 8 becomes (4680, 3874).
    onBoardClicked(g.b(), 720 + 565 * (c - 1) + 5, 495 + 482 * (r - 1) + 5);
}

TEST(StandardRules, ARefusedPlacementKeepsTheMoveAndARejectedWordPutsEveryTileBack) {
    Game g;
    g.b().options.automation = 0;
    g.play().twoPlayer = true;
    g.b().prefs.standardRules = true;
    deal(g);
    // C goes to (1,1) and A to (2,1): a two-tile first word that misses (8, 8).
    lay(g, 12, 1, 1), lay(g, 1, 2, 1);  // far from the centre
    // The snapshot is taken before Score Word, so the refusal can be shown to leave the laid
    // tiles, premiums, turn and socket untouched.
    const GameInPlay laid = g.play();
    onScoreWord(g.b());
    EXPECT_EQ(g.host.shown.back(), "The first word must cover the centre square.");
    EXPECT_EQ(tilesIn(g.play(), Place::Kind::Laid), tilesIn(laid, Place::Kind::Laid));
    EXPECT_EQ(g.play().game.premiums, laid.game.premiums);
    EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);
    EXPECT_TRUE(g.socket.sent.empty());

    onClear(g.b());
    lay(g, 60, 8, 8), lay(g, 12, 9, 8);  // "OC" is no word: no offer to add it during play
    // The total is set to a known 12, so the check below proves a rejected word adds nothing to
    // it.
    g.play().game.scores[0].total = 12;
    const GameInPlay oc = g.play();
    onScoreWord(g.b());
    EXPECT_EQ(g.host.shown.back(), "OC is not in the word list.");
    EXPECT_TRUE(g.host.askedNoByDefault.empty());
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), "12");
    EXPECT_EQ(g.play().game, oc.game);  // the tiles lie where they were laid, to be moved
    EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);  // and the turn is not lost
    EXPECT_TRUE(g.socket.sent.empty());
    // Clear, not the rejection, returns the tiles. Tile 60 (O) was dealt into slot 5 and must land
    // there again, its picture 59 included.
    onClear(g.b());
    EXPECT_EQ(g.play().game.tileInSlot(Side::PlayerOne, 5), 60);  // back in the slot it came from
    EXPECT_EQ(g.ui().tilePictures[59].left, slotLeft(5));
    expectEveryTileInOnePlace(g.b());
}

TEST(StandardRules, AWordOfTheListCountsAndTheMoveIsScoredByEveryWord) {
    Game g;
    g.b().options.automation = 0;
    g.play().twoPlayer = true;
    g.b().prefs.standardRules = true;
    g.storeWords({"CAT", "CATS"});
    deal(g);
    // C, A, T and S go across row 8 from column 7 to 10, covering (8, 8).
    lay(g, 12, 7, 8), lay(g, 1, 8, 8), lay(g, 81, 9, 8), lay(g, 77, 10, 8);
    onScoreWord(g.b());
    EXPECT_EQ(g.ui().wordsBox.text, "CATS");
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total),
              "12");  // (3 + 1 + 1 + 1) doubled
    EXPECT_EQ(g.play().game.tileOnBoard(10, 8), 77);
    expectEveryTileInOnePlace(g.b());
}

TEST(StandardRules, TheComputerOpensAcrossTheCentreFromItsRack) {
    // The checks run under five host seeds and must hold for each.
    for (unsigned seed = 0; seed < 5; ++seed) {
        Game g;
        g.host.seed(seed);
        g.b().options.automation = 0;
        g.b().prefs.standardRules = true;
        g.useWords({"AT", "TA", "EAT", "TEA", "ATE"});
        g.storeWords({"AT", "TA", "EAT", "TEA", "ATE"});
        const int rack[] = {1, 81, 18, 2, 82, 19, 3};  // A T E A T E A
        for (int k = 1; k <= 7; ++k) g.toRack(true, k, rack[k - 1]);
        // Handing the turn to the upper side schedules the computer's move, which the pump below
        // runs.
        handTurnTo(g.b(), Side::Upper);
        g.host.pump();  // the computer moves
        EXPECT_FALSE((g.play().game.tileOnBoard(8, 8) == 0)) << seed;
        for (int n = 1; n <= kTileCount; ++n) {  // nothing came from the bag onto the board
            if (g.play().game.inBag(n)) {
                // A tile still in the bag keeps its picture right of kBinLeft, so none of them was
                // drawn onto the board.
                EXPECT_GT(g.ui().tilePictures[n - 1].left, kBinLeft);
            }
        }
        EXPECT_NE(shownScore(g.b(), Side::Upper, &SideScores::total), "") << seed;
        expectEveryTileInOnePlace(g.b());
    }
}

// Runs once per rule set. After each laid tile, the words box shows the pending words ending in "=
// score", and that number must match what Score Word then adds.
TEST(LiveScore, EachPlacementShowsWhatScoreWordThenGives) {
    for (bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "standard" : "classic");
        Game g;
        g.b().options.automation = 0;
        g.play().twoPlayer = true;
        g.play().game.firstScoreDoubles = true;
        g.b().prefs.standardRules = standard;
        g.storeWords({"CAT", "CATS"});
        g.ui().wordsBox.text = "BEFORE";
        deal(g);
        lay(g, 12, 7, 8);
        lay(g, 1, 8, 8);
        EXPECT_NE(g.ui().wordsBox.text.find("= "), std::string::npos) << g.ui().wordsBox.text;
        onClear(g.b());  // taken back: the words box shows what it showed before
        EXPECT_EQ(g.ui().wordsBox.text, "BEFORE");
        lay(g, 12, 7, 8), lay(g, 1, 8, 8), lay(g, 81, 9, 8);
        const std::string shown = g.ui().wordsBox.text;
        // Takes the number after the last "= ", the total for all pending words. For CAT as a
        // first move that is (3+1+1)×2 = 10.
        const long long promised = leadingNumber(shown.substr(shown.rfind("= ") + 2));
        // The live preview must leave every premium square as a fresh game has it.
        EXPECT_EQ(g.play().game.premiums, freshGame().premiums);  // nothing used up
        onScoreWord(g.b());
        EXPECT_EQ(leadingNumber(shownScore(g.b(), Side::PlayerOne, &SideScores::total)), promised)
            << shown;
        EXPECT_EQ(promised, 10);
    }
    // Here the refused first move from (1,1) puts the refusal message in the words box in place of
    // a score.
    Game s;  // under the standard rules a placement that would be refused says why
    s.b().prefs.standardRules = true;
    deal(s);
    lay(s, 12, 1, 1), lay(s, 1, 2, 1);
    EXPECT_EQ(s.ui().wordsBox.text, "The first word must cover the centre square.");
}

TEST(LiveScore, EachWordShowsWhetherTheListHoldsIt) {
    using Mark = Controls::WordMark;
    // Counts the words-box marks of one kind.
    auto marked = [](Game& g, Mark mark) {
        const auto& marks = g.ui().wordsBoxMarks;
        return std::count(marks.begin(), marks.end(), mark);
    };
    for (bool standard : {false, true}) {
        SCOPED_TRACE(standard ? "standard" : "classic");
        Game g;
        g.b().prefs.standardRules = standard;
        g.play().twoPlayer = true;
        g.storeWords({"CAT"});
        openStore(g.ui(), g.b().lexicon, g.host, g.b().folder, false);
        deal(g);
        lay(g, 12, 7, 8), lay(g, 1, 8, 8);  // CA
        // CA alone is one word, and it is not in the store.
        EXPECT_EQ(marked(g, Mark::NotInList), 1);
        EXPECT_EQ(marked(g, Mark::InList), 0);
        lay(g, 81, 9, 8);  // CAT
        EXPECT_EQ(marked(g, Mark::InList), 1);
        EXPECT_EQ(marked(g, Mark::NotInList), 0);
        onScoreWord(g.b());
        EXPECT_TRUE(g.ui().wordsBoxMarks.empty()) << "the scored words are not marked";

        g.b().prefs.checkWordsLive = false;  // the option turns it off
        lay(g, 20, 10, 8);
        EXPECT_TRUE(g.ui().wordsBoxMarks.empty());
    }
}

TEST(StandardRules, TheOptionIsKeptInThePreferencesAndNamedInTheTitle) {
    Game g;
    g.play().game.gameOn = false;
    // With no game on, the change applies at once, is written to the preferences file and renames
    // the window.
    setValue(g.b(), Option::StandardRules, 1);
    EXPECT_TRUE(g.b().prefs.standardRules);
    EXPECT_EQ(g.ui().windowTitle, "Wordlark (standard rules)");
    std::ifstream in(g.dir / kPreferencesFile);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The file must hold a [Game] section with Rules=standard, each line ending in CR LF.
    EXPECT_NE(text.find("[Game]\r\nRules=standard\r\n"), std::string::npos);

    // During a game the player is asked; No keeps the rules.
    g.play().game.gameOn = true;
    // The queued false answers the question below with No.
    g.host.answers = {false};
    setValue(g.b(), Option::StandardRules, 0);
    EXPECT_TRUE(g.host.showed("Change the rules for the rest of this game?"));
    EXPECT_TRUE(g.b().prefs.standardRules);
    // The checkbox is put back to 1 to match the kept rules.
    EXPECT_EQ(g.ui().standardRulesBox.value, 1);

    Game h;  // the next start reads them back
    // Copying the saved file into a fresh game's folder makes onStartUp read it as the next start
    // would.
    std::filesystem::copy_file(g.dir / kPreferencesFile, h.dir / kPreferencesFile);
    onStartUp(h.b());
    EXPECT_EQ(h.ui().standardRulesBox.value, 1);
    EXPECT_EQ(h.ui().windowTitle, "Wordlark (standard rules)");
}

TEST(StandardRules, BadPreferencesMeanClassic) {
    const std::vector<std::vector<std::string>> files = {
        {},
        {"[Game]", "Rules=weird"},
        {"Rules=standard"},  // outside its section
        {"[Other]", "Rules=standard"},
        {"\xff\xfe[Game]", "Rules"},
    };
    // Each of these must leave standardRules off: no lines, an unknown value, the key outside any
    // section, the key in another section, and a key with no value after stray leading bytes.
    for (const auto& lines : files) EXPECT_FALSE(parsePreferences(lines).standardRules);
    // Section, key and value are matched ignoring case and surrounding blanks.
    EXPECT_TRUE(parsePreferences({" [game] ", " rules = Standard "}).standardRules);
    Preferences p;
    p.standardRules = p.expertOpponent = true;
    // Writing and reading back keeps expertOpponent when standardRules is set beside it.
    EXPECT_EQ(parsePreferences(preferencesLines(p)).expertOpponent, true);
}

TEST(StandardRules, TheRulesWindowDescribesTheRulesInForce) {
    // The two texts differ, each names its own placement rules, and both contain the phrase "even
    // below zero".
    EXPECT_NE(rulesTextFor(false), rulesTextFor(true));
    EXPECT_NE(rulesTextFor(false).find("does not check where the tiles of a turn lie"),
              std::string::npos);
    EXPECT_NE(rulesTextFor(true).find("must lie in one row or one column"), std::string::npos);
    EXPECT_NE(rulesTextFor(true).find("not in the word list is refused"), std::string::npos);
    for (bool standard : {false, true})
        EXPECT_NE(rulesTextFor(standard).find("even below zero"), std::string::npos);
}

}  // namespace
}  // namespace wl::test
