// Finding a move's words and score, the verdict, Score Word / Clear, and redisplay.
#include <deque>
#include "core/text.h"
#include "core/tileset.h"
#include "dictionary/wordstore.h"
#include "play/clear.h"
#include "play/commands.h"

#include "play/place.h"
#include "play/turns.h"
#include "play/verdict.h"
#include "session/sidewindows.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

// Lays tiles of Player One's rack on squares by the two clicks of a player.
void play(Game& g, const std::vector<std::pair<int, Square>>& moves) {
    // Picks tile n by its picture index n-1, then clicks 5 units inside the square. Column 8 gives
    // 720+565*7+5=4680 and row 8 gives 495+482*7+5=3874.
    for (auto [n, sq] : moves) {
        onTileClicked(g.b(), n - 1);
        onBoardClicked(g.b(), 720 + 565 * (sq.column - 1) + 5, 495 + 482 * (sq.row - 1) + 5);
    }
}

// Player One holds C A T D O G S (tiles 12, 1, 81, 14, 60, 32, 77).
void deal(Game& g, bool upper = false) {
    // Tile k of the list goes to rack slot k; upper chooses the upper side's rack.
    int tiles[] = {12, 1, 81, 14, 60, 32, 77};
    for (int k = 1; k <= 7; ++k) g.toRack(upper, k, tiles[k - 1]);
}

// CAT scores 5 for the round, and the first-move flag doubles the total to 10 and is then cleared.
// Every rack slot is full again and the turn passes to the upper side.
TEST(scoreMove, AcceptedFirstMoveCountsDoubleAndPassesTheTurn) {
    Game g;
    g.b().options.automation = 0;
    g.play().twoPlayer = true;
    g.play().game.firstScoreDoubles = true;
    g.storeWords({"cat"});
    deal(g);
    play(g, {{12, {7, 8}}, {1, {8, 8}}, {81, {9, 8}}});
    onScoreWord(g.b());
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::round), "5");
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), "10");
    EXPECT_EQ(g.ui().wordsBox.text, "\r\n2-CAT");
    EXPECT_TRUE(upperToMove(g.play().game));
    EXPECT_EQ(g.ui().upperBanner.text, "     PLAYER TWO");
    EXPECT_EQ(g.play().game.tileOnBoard(8, 8), 1);
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE((g.play().game.tileInSlot(Side::PlayerOne, k) == 0));
    EXPECT_FALSE(g.play().game.firstScoreDoubles);
    expectEveryTileInOnePlace(g.b());
}

// No words are stored, so DOG is unknown. Answering yes adds it and the move is accepted. The
// round still shows DOG's 2+1+2=5, but the total stays blank.
TEST(scoreMove, UnknownWordAddedWithYesEarnsNothingButIsAccepted) {
    Game g;
    g.b().options.automation = 0;
    g.play().twoPlayer = true;
    deal(g);
    play(g, {{14, {8, 8}}, {60, {9, 8}}, {32, {10, 8}}});
    g.host.answers = {true};
    onScoreWord(g.b());
    EXPECT_EQ(g.host.askedNoByDefault,
              std::vector<std::string>{"DOG not found. Do you want to add it to the dictionary?"});
    EXPECT_TRUE(g.host.showed("DOG added to dictionary"));
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::round), "5");
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), "");  // as before the move
    EXPECT_FALSE((g.play().game.tileOnBoard(9, 8) == 0));
    expectEveryTileInOnePlace(g.b());
}

// The player is asked about the words before any of the move is played: while a question
// is open the totals, the premiums and the turn are as they were.
TEST(scoreMove, QuestionsComeBeforeTheMoveIsPlayed) {
    for (bool standard : {false}) {  // the standard rules ask nothing during play
        Game g;
        g.b().options.automation = 0;
        g.b().prefs.standardRules = standard;
        g.play().twoPlayer = true;
        g.play().game.firstScoreDoubles = true;
        deal(g);
        play(g, {{14, {8, 8}}, {60, {9, 8}}, {32, {10, 8}}});
        bool asked = false;
        // Runs while the question is open, so it checks that the total, the first-move flag and
        // the turn have not changed yet.
        g.host.onAsk = [&] {
            asked = true;
            EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), "") << standard;
            EXPECT_TRUE(g.play().game.firstScoreDoubles) << standard;
            EXPECT_FALSE(upperToMove(g.play().game)) << standard;
        };
        g.host.answers = {true};
        onScoreWord(g.b());
        EXPECT_TRUE(asked) << standard;
        EXPECT_TRUE(upperToMove(g.play().game)) << standard;
    }
}

// A store another program holds is waited for, and when the player gives up the move
// stays laid with the turn: a busy store is never taken for a word it does not hold.
TEST(scoreMove, ABusyStoreNeitherRefusesAWordNorCostsTheTurn) {
    Game g;
    g.b().options.automation = 0;
    g.play().twoPlayer = true;
    g.storeWords({"cat"});
    deal(g);
    play(g, {{12, {7, 8}}, {1, {8, 8}}, {81, {9, 8}}});
    {
        // A second WordStore on the same file holds an exclusive transaction, so the game's store
        // is busy until the ROLLBACK.
        WordStore other(g.dir / kStoreFile, false);
        other.database().exec("BEGIN EXCLUSIVE");
        g.host.answers = {false};  // "Try again?": not now
        onScoreWord(g.b());
        other.database().exec("ROLLBACK");
    }
    EXPECT_TRUE(g.host.showed("The dictionary is in use by another program. Try again?"));
    EXPECT_FALSE(g.host.showed("CAT not found. Do you want to add it to the dictionary?"));
    EXPECT_FALSE(upperToMove(g.play().game));
    // The move is still laid on its squares, which is why a second Score Word can score it once
    // the store is free.
    EXPECT_EQ(g.play().game.tileLaid(8, 8), 1);
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), "");
    onScoreWord(g.b());  // the store is free again
    EXPECT_TRUE(upperToMove(g.play().game));
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), "5");
    expectEveryTileInOnePlace(g.b());
}

// The computer's move that the store cannot answer for is not played, and the player is
// told so plainly: no move is left on the board for anyone to score.
TEST(scoreMove, TheComputersMoveIsNotPlayedWhenTheStoreCannotAnswer) {
    Game g;
    g.b().options.automation = 0;
    g.b().prefs.expertOpponent = true;
    g.play().game.firstWordPlayed = true;
    g.storeWords({"CAT", "CATS"});
    g.b().lexicon.expertWords =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"CAT", "CATS"});
    // The board holds CAT and the computer holds only an S, so CATS at (10,8) is its one possible
    // move. That move must not be played while the store is locked.
    g.toBoard(12, 7, 8), g.toBoard(1, 8, 8), g.toBoard(81, 9, 8);  // C A T
    g.toRack(true, 1, 77);                                         // S
    WordStore other(g.dir / kStoreFile, false);
    other.database().exec("BEGIN EXCLUSIVE");
    g.host.answers = {false};  // "Try again?": not now
    // handTurnTo starts the computer's turn and pump lets its queued work run while the lock is
    // still held.
    handTurnTo(g.b(), Side::Upper);
    g.host.pump();
    other.database().exec("ROLLBACK");
    EXPECT_TRUE(
        g.host.showed("The dictionary could not be read, so the computer's move was not played."));
    EXPECT_TRUE((g.play().game.tileOnBoard(10, 8) == 0));
    expectEveryTileInOnePlace(g.b());
}

// DOG uses the double letter at (8,4): 2*2+1+2=7. CAT on a first move goes from 5 to 10. Each word
// must also appear in the rules text.
TEST(scoreMove, TheRulesWindowsExamplesScoreAsTheGameScores) {
    struct Case {
        const char* word;
        std::vector<std::pair<int, Square>> tiles;  // tile number, square
        bool firstMove;
        const char* round;
        const char* total;
    } cases[] = {
        {"DOG", {{14, {8, 4}}, {60, {8, 5}}, {32, {8, 6}}}, false, "7", "7"},
        {"AXE", {{1, {5, 5}}, {95, {5, 6}}, {18, {5, 7}}}, false, "20", "20"},
        {"CAT", {{12, {7, 8}}, {1, {8, 8}}, {81, {9, 8}}}, true, "5", "10"},
    };
    for (const Case& c : cases) {
        Game g;
        g.b().options.automation = 0;
        g.play().twoPlayer = true;
        g.play().game.firstScoreDoubles = c.firstMove;
        g.storeWords({c.word});
        int k = 1;
        for (auto [n, sq] : c.tiles) g.toRack(false, k++, n);
        play(g, c.tiles);
        onScoreWord(g.b());
        EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::round), c.round) << c.word;
        EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), c.total) << c.word;
        EXPECT_NE(rulesText().find(c.word), std::string::npos) << c.word;
    }
}

TEST(scoreMove, ARejectedMoveLeavesTheTotalsAsTheyWere) {
    struct Case {
        const char* name;
        const char* totalBefore;
        std::deque<bool> answers;  // for the down word, then the across word
    } cases[] = {
        {"two unknown words, both refused", "30", {false, false}},
        {"two unknown words from nothing", "", {false, false}},
        {"one added, one refused", "4", {true, false}},
        {"a large total", "12345", {false, false}},
    };
    for (const Case& c : cases) {
        Game g;
        g.b().options.automation = 0;
        g.play().twoPlayer = true;
        g.play().game.scores[0].total = scoreBox(c.totalBefore);
        g.play().game.scores[0].bonus = std::nullopt;
        // The E at (9,7) above the O at (9,8) makes a down word as well as the across word, so two
        // questions are asked. Any refusal rejects the move: the total stays as parsed by
        // scoreBox, the bonus stays blank, and the turn still passes.
        g.toBoard(20, 9, 7);  // E above the second tile: "DE" down, "DOG" across
        deal(g);
        play(g, {{14, {8, 8}}, {60, {9, 8}}, {32, {10, 8}}});
        g.host.answers = c.answers;
        onScoreWord(g.b());
        EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), c.totalBefore) << c.name;
        EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::bonus), "") << c.name;
        EXPECT_TRUE(upperToMove(g.play().game)) << c.name;
        expectEveryTileInOnePlace(g.b());
    }
}

TEST(scoreMove, RejectedMoveByMode) {
    struct Case {
        const char* name;
        bool twoPlayer, networked;
        bool tilesReturn;
    } cases[] = {
        {"against the computer", false, false, false},
        {"two players", true, false, false},
        {"networked", true, true, true},
    };
    // In every mode the double letter at (8,4) is kept and the round shows 7 with the total
    // unchanged. Only a networked game puts the tiles back on the rack; otherwise they stay where
    // they are drawn at left 17720. Either way all seven slots end up full.
    for (const Case& c : cases) {
        Game g;
        g.b().options.automation = 0;
        g.useWords({});
        g.play().twoPlayer = c.twoPlayer;
        if (c.networked) g.networked(1);
        g.play().game.firstScoreDoubles = true;
        deal(g);
        play(g, {{14, {8, 4}}, {60, {8, 5}}, {32, {8, 6}}});  // (8,4) is a double letter
        g.host.answers = {false};
        onScoreWord(g.b());
        EXPECT_EQ(g.play().game.premiums[8][4], premiumOfCode("2XLS")) << c.name;
        EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::round), "7")
            << c.name;  // 2*2+1+2
        EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), "")
            << c.name;  // as before the move
        for (int n : {14, 60, 32}) {
            const bool onRack = g.play().game.slotOf(Side::PlayerOne, n) != 0;
            EXPECT_EQ(onRack, c.tilesReturn) << c.name << " tile " << n;
            if (!c.tilesReturn) {
                EXPECT_EQ(g.ui().tilePictures[n - 1].left, 17720) << c.name;
            }
        }
        for (int k = 1; k <= 7; ++k)
            EXPECT_FALSE((g.play().game.tileInSlot(Side::PlayerOne, k) == 0)) << c.name;
        if (c.networked) {
            EXPECT_TRUE(upperToMove(g.play().game));
        }
        expectEveryTileInOnePlace(g.b());
    }
}

TEST(scoreMove, EightLetterWordEarnsTheBonusWithOneTile) {
    Game g;
    g.b().options.automation = 0;
    g.play().twoPlayer = true;
    g.storeWords({"tortoise"});
    int tiles[] = {81, 60, 71, 82, 61, 37, 77};
    // Seven earlier tiles fill row 5 from column 3 to column 9, so the one tile laid at column 10
    // completes TORTOISE. The 50 bonus comes from the eight-letter word, not from the number of
    // tiles laid.
    for (int i = 0; i < 7; ++i) g.toBoard(tiles[i], 3 + i, 5);
    g.toRack(false, 1, 18);
    play(g, {{18, {10, 5}}});
    onScoreWord(g.b());
    EXPECT_EQ(g.ui().wordsBox.text, "\r\n2-TORTOISE");
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::bonus), "50");
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), std::to_string(8 + 50));
}

TEST(scoreMove, MoveWithoutWordsIsAcceptedWithZero) {
    Game g;
    g.b().options.automation = 0;
    g.play().twoPlayer = true;
    deal(g);
    // A single tile at (2,2) touches nothing and forms no word, yet it is accepted with 0 and the
    // turn passes.
    play(g, {{12, {2, 2}}});
    onScoreWord(g.b());
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::round), "0");
    EXPECT_EQ(g.play().game.tileOnBoard(2, 2), 12);
    EXPECT_TRUE(upperToMove(g.play().game));
}

TEST(Commands, ScoreWordWithNothingLaidOffersAPass) {
    Game g;
    g.play().twoPlayer = true;
    // The first answer (no) keeps the turn and the second (yes) passes it.
    g.host.answers = {false, true};
    onScoreWord(g.b());
    EXPECT_EQ(g.host.shown,
              std::vector<std::string>{"You have not placed a piece. Do you want to pass?"});
    EXPECT_EQ(g.host.askedNoByDefault, g.host.shown);  // a stray Enter keeps the turn
    EXPECT_FALSE(upperToMove(g.play().game));
    onScoreWord(g.b());
    EXPECT_TRUE(upperToMove(g.play().game));

    // During the computer's turn, both Score Word and Clear only show the thinking message.
    Game c;  // against the computer, during its turn
    c.play().game.toMove = Side::Upper;
    c.toRack(true, 1, 1);
    layTile(c.play(), 1, 3, 3);
    onScoreWord(c.b());
    onClear(c.b());
    EXPECT_EQ(c.host.shown,
              (std::vector<std::string>{"Computer is thinking", "Computer is thinking"}));
}

TEST(takeBackLowerMove, PutsTheMoveBackKeepingGaps) {
    Game g;
    // Slots 3 and 5 are left empty. After Clear each tile returns to its own slot at slotLeft(k)
    // and top 9200, so the gaps are kept and no laid tile remains.
    g.toRack(false, 1, 12);
    g.toRack(false, 2, 1);
    g.toRack(false, 4, 81);
    g.toRack(false, 6, 14);
    g.toRack(false, 7, 60);
    play(g, {{1, {8, 8}}, {81, {9, 8}}, {60, {10, 8}}});
    onClear(g.b());
    for (int k : {1, 2, 4, 6, 7}) {
        int n = g.play().game.tileInSlot(Side::PlayerOne, k);
        EXPECT_EQ(g.ui().tilePictures[n - 1].left, slotLeft(k));
        EXPECT_EQ(g.ui().tilePictures[n - 1].top, 9200);
        EXPECT_FALSE(g.play().slotPicked[k]);
    }
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 15; ++r) EXPECT_TRUE((g.play().game.tileLaid(c, r) == 0));
    expectEveryTileInOnePlace(g.b());

    Game u;  // the upper side's move goes back to the upper rack
    u.play().twoPlayer = true;
    u.play().game.toMove = Side::Upper;
    deal(u, true);
    // Picture 0 is tile 1, which deal puts in the upper rack's slot 2; it goes back to the upper
    // rack's row at top 120.
    onTileClicked(u.b(), 0);
    onBoardClicked(u.b(), 3000, 3000);
    onClear(u.b());
    EXPECT_EQ(u.ui().tilePictures[0].top, 120);
    expectEveryTileInOnePlace(u.b());
}

TEST(restorePremium, RestoresOnlyPremiumSquares) {
    struct Case {
        int c, r;
        const char* code;
    } cases[] = {
        {1, 1, "3XWS"}, {7, 9, "2XLS"}, {8, 8, ""}, {7, 8, ""}, {16, 16, ""}, {0, 3, ""},
    };
    // All premiums are cleared first. restorePremium must bring back only the codes of premium
    // squares, and (8,8) and (7,8) stay None. Coordinates outside 1..15 are passed but not
    // checked.
    for (const Case& c : cases) {
        Game g;
        for (auto& col : g.play().game.premiums)
            for (auto& sq : col) sq = Premium::None;
        restorePremium(g.b().play, c.c, c.r);
        if (c.c >= 1 && c.c <= 15 && c.r >= 1 && c.r <= 15) {
            EXPECT_EQ(g.play().game.premiums[c.c][c.r], premiumOfCode(c.code));
        }
    }
}

TEST(showPiecesOnBoard, MarkersAndThePauseOfAutomation) {
    Game g;
    // With automation on, showing the computer's move shows markers and pauses at least 2 clock
    // units. After the pause the tile is at its square and all markers are hidden.
    g.b().options.automation = 1;
    g.play().game.toMove = Side::Upper;
    g.toRack(true, 1, 1), g.toRack(true, 2, 81);
    layTile(g.play(), g.play().game.tileInSlot(Side::Upper, 1), 8, 8);
    layTile(g.play(), g.play().game.tileInSlot(Side::Upper, 2), 9, 8);
    const double start = g.host.clock;
    showPiecesOnBoard(g.b());
    EXPECT_TRUE(g.ui().moveMarkers[1].visible);
    g.host.pump();
    EXPECT_GE(g.host.clock - start, 2.0);
    EXPECT_EQ(g.ui().tilePictures[0].left, squareLeft(8));
    for (const Control& m : g.ui().moveMarkers) EXPECT_FALSE(m.visible);

    g.host.clock = 65100;  // 18:05: no pause
    showPiecesOnBoard(g.b());
    EXPECT_EQ(g.host.clock, 65100);
}

}  // namespace
}  // namespace wl::test
