// The computer's turn, swapping and hints.
#include "computer/search.h"
#include "computer/swap.h"
#include "game/place.h"
#include "game/text.h"
#include "scoring/clear.h"
#include "scoring/commands.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

int scoredCount(const GameState& gs) {
    int n = 0;
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 15; ++r) n += !gs.ScoredLetters[c][r].empty();
    return n;
}

// The new tiles lie in one line through exactly one earlier tile and touch no other.
void expectWordMeetsBoardOnlyAtItsAnchor(const GameState& before, const GameState& after,
                                         const Rack& rackBefore) {
    std::vector<Square> added;
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 15; ++r)
            if (before.ScoredLetters[c][r].empty() && !after.ScoredLetters[c][r].empty()) {
                added.push_back({c, r});
                int n = tileNumber(after.ScoredLetters[c][r]);
                EXPECT_TRUE(std::any_of(rackBefore.begin(), rackBefore.end(),
                                        [n](const std::string& s) { return tileNumber(s) == n; }))
                    << "tile " << n << " did not come from the rack";
            }
    ASSERT_FALSE(added.empty());
    const bool down = std::all_of(added.begin(), added.end(),
                                  [&](Square s) { return s.column == added[0].column; });
    const bool across =
        std::all_of(added.begin(), added.end(), [&](Square s) { return s.row == added[0].row; });
    ASSERT_TRUE(down || across);
    auto earlier = [&](int c, int r) {
        return onBoard(c, r) && !before.ScoredLetters[c][r].empty();
    };
    int anchors = 0;
    for (Square s : added)
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (earlier(s.column + dc, s.row + dr)) {
                const bool inLine = down ? dc == 0 : dr == 0;
                EXPECT_TRUE(inLine) << "a tile beside the word's line";
                ++anchors;
            }
    EXPECT_GE(anchors, 1);
    EXPECT_LE(anchors, 2);  // the one anchor, touched from one or both sides
}

TEST(Computer, OpensTheGameThroughTheCentreSeed) {
    for (int round = 0; round < 5; ++round) {
        Game g;
        g.ui().Check6.Value = 0;
        g.useWords({"AT", "TA", "AH", "HA", "AE", "EA", "AI", "LA", "AL", "CA",
                    "IT", "TI", "ET", "TE", "EH", "HE", "EL", "LI", "HI", "IC"});
        int rack[] = {1, 2, 18, 19, 37, 38, 4};  // A A E E I I A
        for (int k = 1; k <= 7; ++k) g.toRack(true, k, rack[k - 1]);
        const GameState before = g.gs();
        ComputerIsThinking(g.b());
        EXPECT_FALSE(g.gs().CompTurn);
        EXPECT_TRUE(g.gs().FirstWordPlayed);
        EXPECT_FALSE(g.gs().ScoredLetters[8][8].empty());
        GameState seeded = before;
        seeded.ScoredLetters[8][8] = g.gs().ScoredLetters[8][8];
        expectWordMeetsBoardOnlyAtItsAnchor(seeded, g.gs(), before.CompPieces);
        EXPECT_NE(g.ui().TotalScoreC.Text, "");
        expectEveryTileInOnePlace(g.b());
    }
}

TEST(Computer, PlaysOnABusyBoardTouchingOnlyItsAnchor) {
    for (int round = 0; round < 5; ++round) {
        Game g;
        g.ui().Check6.Value = 0;
        g.gs().FirstWordPlayed = true;
        g.useWords({"CAT", "ACT", "TEA", "EAT", "ATE", "TOE", "DOE", "ODE", "NOTE", "TONE", "DOT",
                    "TOD", "NOD", "DON", "END", "TEN", "NET", "DEN"});
        g.toBoard(81, 8, 8);                       // T
        g.toBoard(60, 9, 8);                       // O
        g.toBoard(54, 10, 8);                      // N
        g.toBoard(18, 11, 8);                      // E
        int rack[] = {1, 19, 14, 55, 61, 82, 12};  // A E D N O T C
        for (int k = 1; k <= 7; ++k) g.toRack(true, k, rack[k - 1]);
        const GameState before = g.gs();
        ComputerIsThinking(g.b());
        if (scoredCount(g.gs()) > 4)
            expectWordMeetsBoardOnlyAtItsAnchor(before, g.gs(), before.CompPieces);
        expectEveryTileInOnePlace(g.b());
    }
}

TEST(Computer, FitRefusesWordsThatWouldTouchTheBoardElsewhere) {
    struct Case {
        const char* name;
        Square anchor;
        std::vector<Square> blockers;
        bool plays;
    } cases[] = {
        {"free anchor", {8, 8}, {}, true},
        {"corner: both ways off the board", {1, 1}, {}, false},
        {"tiles beside both lines", {8, 8}, {{9, 7}, {7, 9}}, false},
        {"tiles two squares along both lines", {8, 8}, {{8, 5}, {5, 8}}, false},
        {"occupied target squares", {8, 8}, {{8, 7}, {7, 8}}, false},
    };
    for (const Case& c : cases) {
        Game g;
        g.ui().Check6.Value = 0;
        g.gs().FirstWordPlayed = true;
        g.useWords({"EA"});
        g.toBoard(1, c.anchor.column, c.anchor.row);  // A
        int q = 70;                                   // Q blocks and makes no word
        for (Square s : c.blockers) g.toBoard(q, s.column, s.row), q = 98;
        for (int k = 1; k <= 7; ++k) g.toRack(true, k, 17 + k);  // E tiles
        const int before = scoredCount(g.gs());
        ComputerIsThinking(g.b());
        EXPECT_EQ(scoredCount(g.gs()) > before, c.plays) << c.name;
        EXPECT_FALSE(g.gs().CompTurn) << c.name;
        expectEveryTileInOnePlace(g.b());
    }
}

TEST(Computer, TriesPerSize) {
    int full = 0, quick = 0;
    for (int size = 8; size >= 1; --size) {
        full += computerTries(size, false);
        quick += computerTries(size, true);
    }
    EXPECT_EQ(full, 212);
    EXPECT_EQ(quick, 85);
    EXPECT_EQ(computerTries(6, false), 20);
    EXPECT_EQ(computerTries(5, true), 2);
    int hint = 0;
    for (int size = 7; size >= 1; --size) hint += hintTries(size);
    EXPECT_EQ(hint, 111);
}

TEST(Computer, RackWithoutVowelsIsSwappedAtOnce) {
    Game g;
    g.ui().Check6.Value = 0;
    int rack[] = {10, 12, 14, 30, 32, 35, 99 - 53};  // B C D F G H M
    for (int k = 1; k <= 7; ++k) g.toRack(true, k, rack[k - 1]);
    std::string during;
    g.host.onYield = [&] { during = g.ui().Text2.Text; };
    const double start = g.host.clock;
    ComputerIsThinking(g.b());
    EXPECT_EQ(during, "    Swaping tiles");
    EXPECT_GE(g.host.clock - start, 4.0);
    EXPECT_EQ(g.ui().Text2.Text, "Computer is thinking");
    EXPECT_FALSE(g.ui().Text2.Visible);
    EXPECT_FALSE(g.gs().CompTurn);
    EXPECT_FALSE(g.gs().FirstWordPlayed);
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(g.gs().CompPieces[k].empty());
    expectEveryTileInOnePlace(g.b());
}

TEST(Computer, TradesWhenNothingFits) {
    Game g;
    g.ui().Check6.Value = 0;
    g.gs().FirstWordPlayed = true;
    g.useWords({});
    g.toBoard(1, 8, 8);
    for (int k = 1; k <= 7; ++k) g.toRack(true, k, 17 + k);
    ComputerIsThinking(g.b());
    EXPECT_EQ(scoredCount(g.gs()), 1);
    EXPECT_FALSE(g.gs().CompTurn);
    expectEveryTileInOnePlace(g.b());
}

TEST(Computer, TwoPlayerOnlyAnnouncesPlayerTwo) {
    Game g;
    g.networked(1);
    ComputerIsThinking(g.b());
    EXPECT_TRUE(g.gs().CompTurn);
    EXPECT_EQ(g.ui().Text2.Text, "     PLAYER TWO");
    EXPECT_EQ(g.socket.sent, std::vector<std::string>{"&COMP=TRUE////END"});
}

TEST(Swap, PlayerOneSwapsAndTheComputerMoves) {
    Game g;
    g.ui().Check6.Value = 0;
    g.useWords({});
    g.toRack(false, 1, 99);
    g.toRack(false, 3, 5);
    Command6_Click(g.b());
    EXPECT_EQ(g.gs().TileInfo[99], "BLANK");
    EXPECT_EQ(g.gs().TileInfo[5] == "A,1", tileNumber(g.gs().MyPieces[1]) != 5);
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE(g.gs().MyPieces[k].empty());
    EXPECT_FALSE(g.gs().CompTurn);  // the computer has had its turn
    expectEveryTileInOnePlace(g.b());
}

TEST(Swap, NetworkedSwapNeverEmptiesBagEntriesOnThePeer) {
    Game g;
    g.networked(2);
    g.gs().CompTurn = true;
    g.ui().Text2.Visible = true;
    g.ui().Text5.Visible = false;
    g.ui().Check6.Value = 0;
    g.toRack(true, 1, 40);
    Command6_Click(g.b());
    for (const std::string& m : g.socket.sent)
        EXPECT_EQ(m.find("//VALUE=//END"), std::string::npos) << m;
    EXPECT_EQ(
        std::count(g.socket.sent.begin(), g.socket.sent.end(), "&CLRCOMPPIECE//PIECE= 1//END"), 1);
    EXPECT_FALSE(g.gs().CompTurn);
    expectEveryTileInOnePlace(g.b());
}

TEST(Swap, TakesBackTilesLaidThisTurnFirst) {
    Game g;
    g.ui().Check6.Value = 0;
    g.useWords({});
    g.toRack(false, 1, 5);
    g.toRack(false, 2, 20);
    Picture2_MouseDown(g.b(), 4);
    Image1_MouseDown(g.b(), 4000, 4000);
    Command6_Click(g.b());
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 15; ++r) EXPECT_TRUE(g.gs().BoardLetters[c][r].empty());
    expectEveryTileInOnePlace(g.b());
}

// A board where the hint finds a word: an earlier A, a rack with T.
void hintGame(Game& g) {
    g.ui().Check6.Value = 0;
    g.gs().FirstWordPlayed = true;
    g.useWords({"AT"});
    g.toBoard(1, 8, 8);
    g.toRack(false, 1, 81);
    g.toRack(false, 2, 48);
}

TEST(Hint, Refusals) {
    Game g;
    Command9_Click(g.b());
    g.gs().FirstWordPlayed = true;
    g.toRack(false, 1, 100);
    Command9_Click(g.b());
    g.gs().CompTurn = true;
    Command9_Click(g.b());
    EXPECT_EQ(g.host.shown, (std::vector<std::string>{"Can't give a hint on the first move",
                                                      "Can't give a hint when a tile is blank",
                                                      "Computer is thinking"}));
}

TEST(Hint, FoundHintScoresAsThePlayersMove) {
    Game g;
    hintGame(g);
    g.gs().TwoPlayer = false;
    g.storeWords({"at"});
    Command9_Click(g.b());
    EXPECT_EQ(g.host.shown.back(),
              "'AT' found. Now either touch the score button or touch the clear button");
    EXPECT_EQ(g.ui().ThisRound1.Text, "2");
    EXPECT_EQ(g.ui().TotalScore1.Text, "");
    EXPECT_TRUE(g.gs().HintShown);
    Command3_Click(g.b());
    EXPECT_EQ(g.ui().TotalScore1.Text, "2");
    expectEveryTileInOnePlace(g.b());
}

TEST(Hint, ClearAfterStopHintStillRestoresTheRack) {
    Game g;
    hintGame(g);
    Command9_Click(g.b());
    ASSERT_TRUE(g.gs().HintShown);
    Command10_Click(g.b());
    Command4_Click(g.b());
    EXPECT_EQ(tileNumber(g.gs().MyPieces[1]), 81);
    expectEveryTileInOnePlace(g.b());
}

TEST(Hint, StopDuringTheSearchLeavesEverythingAsItWas) {
    Game g;
    g.ui().Check6.Value = 0;
    g.gs().FirstWordPlayed = true;
    g.useWords({});
    g.toBoard(1, 8, 8);
    g.toRack(false, 1, 81);
    g.host.onYield = [&] {
        Command9_Click(g.b());  // a second press while searching starts nothing
        Command10_Click(g.b());
    };
    Command9_Click(g.b());
    EXPECT_EQ(std::count(g.host.shown.begin(), g.host.shown.end(), "Hint not found"), 1);
    EXPECT_EQ(g.gs().MyPieces[1], tileText(81));
    expectEveryTileInOnePlace(g.b());
}

TEST(Hint, SwapWhileAHintIsLaidOutLosesNoTile) {
    Game g;
    hintGame(g);
    Command9_Click(g.b());
    Command6_Click(g.b());
    expectEveryTileInOnePlace(g.b());
}

}  // namespace
}  // namespace wl::test
