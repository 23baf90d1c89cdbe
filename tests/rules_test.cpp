// The rules as pure functions of the board: what they read of a game, and the classic
// rules' words and points with every quirk they have kept.
#include <gtest/gtest.h>

#include "game/end.h"
#include "game/rules.h"

namespace wl::test {
namespace {

// Builds a Place on Player One's side, narrowing column, row and slot to bytes; the slot defaults
// to 0 for tiles that sit on a square rather than in a rack.
Place at(Place::Kind kind, int column, int row, int slot = 0) {
    return {kind, Side::PlayerOne, static_cast<std::uint8_t>(slot),
            static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row)};
}

// rulesBoardOf puts tiles already on the board into board and tiles laid this move into laid, so a
// laid tile and an earlier tile can share a square. In words the laid one wins: the across scan
// from (10,8) gives A (laid at 8,8), X (the blank on the board) and B, so "AXB". A tile in column
// 16 is off the board and is not read. A premium set to None stays None.
TEST(Rules, ReadTheBoardOffTheGame) {
    GameModel game = freshGame();
    game.tiles[18].place = at(Place::Kind::OnBoard, 8, 8);  // an E
    game.tiles[99].place = at(Place::Kind::OnBoard, 9, 8);  // a blank as an x
    game.tiles[99].blankLetter = 'x';
    game.tiles[100].place = at(Place::Kind::Laid, 10, 8, 1);  // a blank not yet named
    game.tiles[1].place = at(Place::Kind::Laid, 8, 8, 2);     // an A on the E's square
    game.tiles[2].place = at(Place::Kind::Laid, 16, 8, 3);    // an A in the margin
    game.premiums[1][1] = Premium::None;                      // used
    const RulesBoard board = rulesBoardOf(game);
    EXPECT_EQ(board.board[8][8].letter, 'E');
    EXPECT_EQ(board.board[8][8].value, 1);
    EXPECT_EQ(board.board[9][8].letter, 'X');
    EXPECT_EQ(board.board[9][8].value, 0);
    EXPECT_EQ(board.laid[10][8].letter, 'B');  // as its text begins, worth nothing
    EXPECT_EQ(board.laid[10][8].value, 0);
    EXPECT_EQ(board.laid[8][8].letter, 'A');  // the square's old tile stays beside it
    EXPECT_FALSE(board.hasLaid(16, 8));
    EXPECT_EQ(board.premiums[1][1], Premium::None);
    EXPECT_EQ(board.premiums[2][2], Premium::DoubleWord);
    EXPECT_EQ(wordAlong(board, 10, 8, true), "AXB");
    EXPECT_EQ(wordAlong(board, 8, 8, false), "A");
}

// One tile of a test case; earlier puts it on the board as an older tile instead of among this
// move's laid tiles.
struct Laid {
    int c, r;
    char letter;
    int value;
    bool earlier = false;
};
struct PremiumAt {
    int c, r;
    Premium premium;
};

// One expected result: the down and across words, and the raw score before classicPoints adds
// doubling or bonuses.
struct WordCase {
    const char* name;
    std::vector<Laid> tiles;
    std::vector<PremiumAt> premiums;
    std::string down, across;
    double score;
};

// Worked scores: CAT is 3+1+1=5, and stays 5 with the double letter, which the down scan drops.
// DOG with a triple letter O is 2+3+2=7. Adding the earlier O after the D gives DO, so 5+3=8. The
// earlier X and Y give 5+8+4=17. Two triple words multiply once, so (1+3+3)*3=21. Triple and
// double together make six, so (1+3)*6=24.
TEST(ClassicRules, WordsAndScores) {
    const WordCase cases[] = {
        {"across three", {{7, 8, 'C', 3}, {8, 8, 'A', 1}, {9, 8, 'T', 1}}, {}, "", "CAT", 5},
        {"letter premium dropped by the down scan",
         {{7, 8, 'C', 3}, {8, 8, 'A', 1}, {9, 8, 'T', 1}},
         {{7, 8, Premium::DoubleLetter}},
         "",
         "CAT",
         5},
        {"down three with letter premium",
         {{8, 6, 'D', 2}, {8, 7, 'O', 1}, {8, 8, 'G', 2}},
         {{8, 7, Premium::TripleLetter}},
         "DOG",
         "",
         7},
        {"cross word only in the top tile's row",
         {{8, 6, 'D', 2}, {8, 7, 'O', 1}, {8, 8, 'G', 2}, {9, 6, 'O', 1, true}},
         {},
         "DOG",
         "DO",
         8},
        {"earlier letters beside the second row",
         {{8, 6, 'D', 2},
          {8, 7, 'O', 1},
          {8, 8, 'G', 2},
          {9, 7, 'X', 8, true},
          {10, 7, 'Y', 4, true}},
         {},
         "DOG",
         "XY",
         17},
        {"tiles outside the down word still count",
         {{5, 7, 'B', 3, true}, {5, 8, 'E', 1}, {6, 8, 'A', 1}, {7, 8, 'D', 2}},
         {{6, 8, Premium::DoubleLetter}},
         "BE",
         "EAD",
         3 + 1 + 2 + 2 + (1 + 1 + 2)},
        {"right edge", {{14, 3, 'A', 1}, {15, 3, 'X', 8}}, {}, "", "AX", 9},
        {"bottom edge", {{3, 14, 'A', 1}, {3, 15, 'X', 8}}, {}, "AX", "", 9},
        {"two triple words count once",
         {{1, 1, 'A', 1}, {2, 1, 'B', 3}, {3, 1, 'C', 3}},
         {{1, 1, Premium::TripleWord}, {3, 1, Premium::TripleWord}},
         "",
         "ABC",
         21},
        {"triple and double word make six",
         {{1, 1, 'A', 1}, {2, 1, 'B', 3}},
         {{1, 1, Premium::TripleWord}, {2, 1, Premium::DoubleWord}},
         "",
         "AB",
         24},
        {"lone tile", {{4, 4, 'Q', 10}}, {{4, 4, Premium::DoubleLetter}}, "", "", 0},
    };
    // Premiums go in first, then each tile goes to board or laid by its earlier flag.
    for (const WordCase& wc : cases) {
        RulesBoard board;
        for (const PremiumAt& p : wc.premiums) board.premiums[p.c][p.r] = p.premium;
        for (const Laid& l : wc.tiles)
            (l.earlier ? board.board : board.laid)[l.c][l.r] = {l.letter,
                                                                static_cast<std::uint8_t>(l.value)};
        MoveWords w = classicWords(board);
        EXPECT_EQ(w.downWord, wc.down) << wc.name;
        EXPECT_EQ(w.acrossWord, wc.across) << wc.name;
        EXPECT_EQ(w.moveScore, wc.score) << wc.name;
        // premiumCount must equal the number of listed premiums under tiles laid this move. For
        // example, the two triple words case gives 2, and a premium under an earlier tile counts
        // for nothing.
        int listed = 0;
        for (const PremiumAt& p : wc.premiums)
            for (const Laid& l : wc.tiles) listed += !l.earlier && l.c == p.c && l.r == p.r;
        EXPECT_EQ(w.premiumCount, listed) << wc.name;
    }
}

// When a move covers two triple letter squares of a fresh game, tripleLetterSquare keeps the one
// the scan meets last. coversCentreRow turns true only once a laid tile sits in row 8, here at
// column 1.
TEST(ClassicRules, RowEightAndRememberedPremiums) {
    RulesBoard board = rulesBoardOf(freshGame());
    board.laid[6][2] = {'A', 1};  // 3XLS
    board.laid[6][6] = {'B', 3};  // 3XLS, met last
    MoveWords w = classicWords(board);
    EXPECT_EQ(w.tripleLetterSquare, (Square{6, 6}));
    EXPECT_FALSE(w.coversCentreRow);
    board.laid[1][8] = {'C', 3};
    EXPECT_TRUE(classicWords(board).coversCentreRow);
}

// Cases: CAT's 5 doubles to 10 on a first move. BEARINGS has eight letters, so 12 becomes 62.
// BEARINGS across ABSOLUTE with a score of 20 and first-move doubling comes to 140. BEARING has
// seven letters and earns no bonus, so it stays 11.
TEST(ClassicRules, Points) {
    struct Case {
        const char* down;
        const char* across;
        double score;
        bool firstDoubles;
        long long points;
    } cases[] = {
        {"CAT", "", 5, false, 5},        {"CAT", "", 5, true, 10},
        {"BEARINGS", "", 12, false, 62}, {"BEARINGS", "ABSOLUTE", 20, true, 140},
        {"BEARING", "", 11, false, 11},
    };
    for (const Case& c : cases) {
        MoveWords w;
        w.downWord = c.down;
        w.acrossWord = c.across;
        w.moveScore = c.score;
        EXPECT_EQ(classicPoints(w, c.firstDoubles), c.points) << c.down << " " << c.across;
    }
}

// The one end rule, which the table and the master's play-outs share.
TEST(GameEnd, WhenAndTheTally) {
    EXPECT_EQ(endingAfter(0, 0, true), Ending::WentOut);
    EXPECT_EQ(endingAfter(3, 1, true), Ending::None);  // tiles left to draw
    EXPECT_EQ(endingAfter(4, 10, false), Ending::Scoreless);
    EXPECT_EQ(scorelessAfter(3, false), 4);
    EXPECT_EQ(scorelessAfter(3, true), 0);
    // The side that went out gains the other side's 9 and the other side loses 9. In a scoreless
    // ending each side loses its own count.
    const std::array<int, 2> wentOut = tallyChanges({0, 9}, Side::PlayerOne);
    EXPECT_EQ(wentOut, (std::array<int, 2>{9, -9}));
    const std::array<int, 2> scoreless = tallyChanges({4, 9}, std::nullopt);
    EXPECT_EQ(scoreless, (std::array<int, 2>{-4, -9}));
    EXPECT_EQ(totalAfterTally(5, -9), -4);  // no floor: the tiles in hand count in full
}

}  // namespace
}  // namespace wl::test
