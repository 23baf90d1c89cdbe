// The table: start state, coordinates, drawing, placing, blanks, remaining tiles, turns.
#include <numeric>

#include "game/blank.h"
#include "game/draw.h"
#include "game/place.h"
#include "game/setup.h"
#include "game/sidewindows.h"
#include "game/text.h"
#include "game/turns.h"
#include "network/messages.h"
#include "scoring/commands.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

TEST(FormSetup, RestoresTheStartStateAfterAUsedGame) {
    Game g;
    g.gs().PremiumSquare[1][1].clear();  // used premium
    g.gs().ScoredLetters[5][5] = "A,1@1";
    g.gs().MyPieces[3] = "E,1@20";
    g.ui().Picture2[4].Left = squareLeft(3);
    g.ui().Picture2[4].Top = 1234;
    g.ui().TotalScore1.Text = "55";
    g.ui().BLNK[1].Left = 4000;
    FormSetup(g.b());

    int premiums = 0;
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 15; ++r) {
            EXPECT_EQ(g.gs().PremiumSquare[c][r], initialPremium(c, r));
            premiums += !initialPremium(c, r).empty();
        }
    EXPECT_EQ(premiums, 60);
    EXPECT_EQ(initialPremium(8, 8), "");
    EXPECT_TRUE(g.gs().ScoredLetters[5][5].empty());
    EXPECT_TRUE(g.gs().MyPieces[3].empty());
    EXPECT_EQ(g.ui().Picture2[4].Left, 17920);
    EXPECT_EQ(g.ui().Picture2[4].Top, 1234);
    EXPECT_TRUE(g.ui().TotalScore1.Text.empty());
    EXPECT_EQ(g.ui().BLNK[1].Left, 15000);
}

TEST(FormSetup, TileTableHas98LettersAnd2BlanksWorth187) {
    Game g;
    int letters = 0, blanks = 0, total = 0;
    for (int n = 1; n <= 100; ++n) {
        const std::string& t = g.gs().TileInfo[n];
        if (t == "BLANK")
            ++blanks;
        else
            ++letters, total += tileValue(t);
    }
    EXPECT_EQ(letters, 98);
    EXPECT_EQ(blanks, 2);
    EXPECT_EQ(total, 187);
    EXPECT_EQ(g.gs().TileInfo[70], "Q,10");
    EXPECT_EQ(g.gs().TileInfo[98], "Z,10");
}

TEST(Geometry, SquareFromPointFollowsTheMarginRules) {
    struct Case {
        int x, y, column, row;
    } cases[] = {
        {0, 0, 1, 1},  // left and top margins
        {719, 494, 1, 1},
        {720 + 565, 495 + 482, 2, 2},  // exactly on a line belongs to the next square
        {720 + 565 - 1, 495 + 482 - 1, 1, 1},
        {720 + 565 * 7 + 10, 495 + 482 * 7 + 10, 8, 8},
        {9194, 7724, 15, 15},
        {9195, 7725, 16, 16},  // right and bottom margins
        {9854, 8309, 16, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(squareFromPoint(c.x, c.y), (Square{c.column, c.row})) << c.x << "," << c.y;
    EXPECT_EQ(squareLeft(16), 10250);
    EXPECT_EQ(squareTop(16), 8642);
    EXPECT_EQ(squareTop(15), 8155);
}

TEST(Geometry, SlotsAndTileTexts) {
    const int lefts[] = {1050, 1620, 2190, 2760, 3330, 3900, 4470};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(slotLeft(k), lefts[k - 1]);
        EXPECT_EQ(slotFromLeft(lefts[k - 1]), k);
    }
    EXPECT_EQ(slotFromLeft(1051), 0);
    EXPECT_EQ(tileNumber("E,1@22"), 22);
    EXPECT_EQ(tileNumber("E0@100"), 100);
    EXPECT_EQ(tileNumber("A,1"), 0);
    EXPECT_EQ(tileNumber("A,1@0"), 0);
    EXPECT_EQ(tileNumber("A,1@500"), 0);
    EXPECT_EQ(tileNumber("A,1@99999999999"), 0);
    EXPECT_EQ(tileValue("Q,10@70"), 10);
    EXPECT_EQ(tileValue("E0@99"), 0);
    EXPECT_EQ(tileValue("BLANK@99"), 0);
}

TEST(Draw, FillsEmptySlotsAndLaysTheRackOut) {
    Game g;
    g.ui().Check6.Value = 0;
    g.gs().MyPieces[2] = tileText(5);
    g.gs().TileInfo[5].clear();
    g.gs().BlankInUse = {true, true, false};
    gettiles(g.b());
    for (int k = 1; k <= 7; ++k) {
        int n = tileNumber(g.gs().MyPieces[k]);
        ASSERT_GT(n, 0);
        EXPECT_EQ(g.ui().Picture2[n - 1].Left, slotLeft(k));
        EXPECT_EQ(g.ui().Picture2[n - 1].Top, 9200);
        EXPECT_TRUE(g.gs().TileInfo[n].empty());
    }
    EXPECT_EQ(tileNumber(g.gs().MyPieces[2]), 5);
    EXPECT_FALSE(g.gs().BlankInUse[0]);
    EXPECT_FALSE(g.gs().BlankInUse[1]);
    expectEveryTileInOnePlace(g.b());
}

TEST(Draw, EmptyBagAndLastTile) {
    Game g;
    for (int n = 1; n <= 100; ++n) g.gs().TileInfo[n].clear();
    gettiles(g.b());
    for (int k = 1; k <= 7; ++k) EXPECT_TRUE(g.gs().MyPieces[k].empty());

    g.gs().TileInfo[42] = "I,1";  // one tile left: found by the scan after 1200 misses
    gettiles(g.b());
    EXPECT_EQ(g.gs().MyPieces[1], "I,1@42");
    for (int k = 2; k <= 7; ++k) EXPECT_TRUE(g.gs().MyPieces[k].empty());
}

TEST(Draw, UpperRackNeverTakesABlankOutsideANetworkedGame) {
    Game g;
    for (int n = 1; n <= 98; ++n) g.gs().TileInfo[n].clear();  // only the blanks are left
    getCtiles(g.b());
    for (int k = 1; k <= 7; ++k) EXPECT_TRUE(g.gs().CompPieces[k].empty());
    gettiles(g.b());
    EXPECT_EQ(g.gs().MyPieces[1].substr(0, 5), "BLANK");
}

TEST(Draw, NetworkedDrawAnnouncesEveryTileInOrder) {
    Game g;
    g.networked(1);
    g.ui().Check6.Value = 0;
    g.host.script({FakeHost::pick(7, 100)});
    for (int k = 2; k <= 7; ++k) g.toRack(false, k, 10 + k);
    gettiles(g.b());
    ASSERT_EQ(g.gs().MyPieces[1], "A,1@7");
    std::vector<std::string> expected = {msg::myPieces(1, "A,1@7"), msg::clearPc(7)};
    for (int k = 1; k <= 7; ++k)
        expected.push_back(
            msg::player1Tile(slotLeft(k), tileNumber(g.gs().MyPieces[k]) - 1, "9200"));
    EXPECT_EQ(g.socket.sent, expected);
    EXPECT_EQ(g.socket.sent[0], "&MYPIECES//INDEX=1VALUE=A,1@7//END");
}

TEST(Draw, AutomationSlidesTilesInFromTheBin) {
    Game g;
    g.ui().Check6.Value = 1;
    gettiles(g.b());
    EXPECT_GT(g.host.yields, 7 * 20);
    expectEveryTileInOnePlace(g.b());
}

TEST(Placement, PickThenPutRecordsTheTileAndMovesItsPicture) {
    Game g;
    g.toRack(false, 3, 20);
    Picture2_MouseDown(g.b(), 19);
    EXPECT_TRUE(g.gs().SlotPicked[3]);
    EXPECT_EQ(g.gs().SelectedSlot, 3);
    Image1_MouseDown(g.b(), 720 + 565 * 6 + 5, 495 + 482 * 7 + 5);  // square (7, 8)
    EXPECT_EQ(g.gs().BoardLetters[7][8], "E,1@20");
    EXPECT_EQ(g.ui().Picture2[19].Left, 5165);
    EXPECT_EQ(g.ui().Picture2[19].Top, 4746);
    EXPECT_EQ(g.gs().LastPlacedSquare[1], 7);
    EXPECT_EQ(g.gs().LastPlacedSquare[2], 8);
    EXPECT_FALSE(g.gs().TileSelected);
    EXPECT_EQ(g.gs().MyPieces[3], "E,1@20");  // stays on the rack until the move ends

    // Clicking it again and another square moves it; the old square is emptied.
    Picture2_MouseDown(g.b(), 19);
    EXPECT_TRUE(g.host.showed("You can not pick from Computer's tiles"));
    Image1_MouseDown(g.b(), 720 + 565 * 8 + 5, 495 + 482 * 7 + 5);
    EXPECT_TRUE(g.gs().BoardLetters[7][8].empty());
    EXPECT_EQ(g.gs().BoardLetters[9][8], "E,1@20");
}

TEST(Placement, Refusals) {
    struct Case {
        bool twoPlayer, compTurn;
        bool upperTile;
        const char* message;  // "" when the pick is accepted silently
    } cases[] = {
        {false, false, true, "You can not pick from Computer's tiles"},
        {true, false, true, "You can not pick from Player Two's tiles"},
        {true, true, false, "You can not pick from Player One's tiles"},
        {false, true, false, ""},  // the computer's turn: clicks do nothing
        {true, true, true, ""},
    };
    for (const Case& c : cases) {
        Game g;
        g.gs().TwoPlayer = c.twoPlayer;
        g.gs().CompTurn = c.compTurn;
        g.toRack(c.upperTile, 1, 30);
        Picture2_MouseDown(g.b(), 29);
        EXPECT_TRUE(g.gs().TileSelected);
        if (*c.message) {
            EXPECT_EQ(g.host.shown, std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(g.host.shown.empty());
        }
    }
    Game g;
    Image1_MouseDown(g.b(), 100, 100);
    EXPECT_TRUE(g.host.showed("First click on the tile to be placed"));
    g.gs().CompTurn = true;
    Image1_MouseDown(g.b(), 100, 100);
    EXPECT_TRUE(g.host.showed("Not your turn"));
    g.ui().Picture2[0].Top = kLowerRackTop;
    g.ui().Picture2[0].Left = 1000;
    g.gs().CompTurn = false;
    Picture2_MouseDown(g.b(), 0);
    EXPECT_TRUE(g.host.showed("Error 123"));
}

TEST(Placement, PlayerTwoPlacesFromTheUpperRackAndTheMessagesGoOut) {
    Game g;
    g.networked(2);
    g.gs().CompTurn = true;
    g.toRack(true, 2, 60);
    Picture2_MouseDown(g.b(), 59);
    Image1_MouseDown(g.b(), 720 + 565 * 6 + 5, 495 + 482 * 7 + 5);
    EXPECT_EQ(g.gs().BoardLetters[7][8], "O,1@60");
    EXPECT_EQ(g.socket.sent,
              (std::vector<std::string>{"&SCOREBOARD//X=7//Y=8&VALUE=O,1@60//END",
                                        "&PLAYER1TILE//LEFT=5165PIECE=59TOP= 4746//END"}));
}

TEST(Blank, AnswersGiveTheLetter) {
    struct Case {
        std::optional<std::string> answer;
        std::string boardText;
    } cases[] = {
        {"e", "E0@99"},   {"xyz", "X0@99"},  {"7", "70@99"},    {std::nullopt, "BLANK@99"},
        {"", "BLANK@99"}, {"@", "BLANK@99"}, {",", "BLANK@99"},
    };
    for (const Case& c : cases) {
        Game g;
        g.toRack(false, 1, 99);
        g.toRack(false, 2, 5);
        g.host.inputs.push_back(c.answer);
        Picture2_MouseDown(g.b(), 98);
        Image1_MouseDown(g.b(), 720 + 565 * 7 + 5, 495 + 482 * 7 + 5);
        EXPECT_EQ(g.host.shown.back(), "Please enter a letter A through Z");
        const bool given = c.boardText != "BLANK@99";
        EXPECT_EQ(g.gs().BoardLetters[8][8], given ? c.boardText : "") << c.boardText;
        if (given) {
            EXPECT_EQ(g.ui().BLNK[0].Text, " " + c.boardText.substr(0, 1));
            EXPECT_EQ(g.ui().BLNK[0].Left, squareLeft(8));
            EXPECT_TRUE(g.gs().BlankInUse[0]);
        } else {
            // The move went back to the rack; the picture still lands on the square.
            EXPECT_FALSE(g.gs().SlotPicked[1]);
            EXPECT_EQ(g.ui().Picture2[98].Left, squareLeft(8));
            Command4_Click(g.b());
            expectEveryTileInOnePlace(g.b());
        }
    }
}

TEST(Blank, EachBlankShowsItsLetterInItsOwnBox) {
    Game g;
    g.toRack(false, 1, 100);
    g.toRack(false, 2, 99);
    g.host.inputs = {"q", "u"};
    Picture2_MouseDown(g.b(), 99);
    Image1_MouseDown(g.b(), 720 + 565 * 7 + 5, 495 + 482 * 7 + 5);
    Picture2_MouseDown(g.b(), 98);
    Image1_MouseDown(g.b(), 720 + 565 * 8 + 5, 495 + 482 * 7 + 5);
    EXPECT_EQ(g.gs().BoardLetters[8][8], "Q0@100");
    EXPECT_EQ(g.gs().BoardLetters[9][8], "U0@99");
    EXPECT_EQ(g.ui().BLNK[1].Left, squareLeft(8));
    EXPECT_EQ(g.ui().BLNK[0].Left, squareLeft(9));
}

TEST(Blank, ClearBlnkParksBoxesOfBlanksOffTheBoard) {
    Game g;
    g.networked(1);
    g.ui().BLNK[0].Left = squareLeft(3);
    g.ui().BLNK[1].Left = squareLeft(4);
    g.ui().Picture2[98].Left = squareLeft(3);  // tile 99 on the board
    g.ui().Picture2[98].Top = squareTop(3);
    g.ui().Picture2[99].Left = 17920;  // tile 100 in the bin
    clearBLNK(g.b());
    EXPECT_EQ(g.ui().BLNK[0].Left, squareLeft(3));
    EXPECT_EQ(g.ui().BLNK[1].Left, 17000);
    EXPECT_EQ(g.socket.sent, std::vector<std::string>{"&CLEARBLNK1////END"});
}

TEST(RemainingTiles, ListsTheBag) {
    Game g;
    Til_Click(g.b());
    const std::string& full = g.ui().Tilesx.Text1;
    EXPECT_EQ(full.substr(0, 12), "A: 9\r\nB: 2\r\n");
    EXPECT_NE(full.find("E: 12\r\n"), std::string::npos);
    EXPECT_EQ(full.substr(full.size() - 16), "Z: 1\r\nBLANK: 2\r\n");
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 27);

    for (int n = 1; n <= 100; ++n) g.gs().TileInfo[n].clear();
    g.gs().TileInfo[1] = g.gs().TileInfo[2] = g.gs().TileInfo[3] = "A,1";
    g.gs().TileInfo[10] = "B,3";
    g.gs().TileInfo[99] = "BLANK";
    Til_Click(g.b());  // already open: not rebuilt
    EXPECT_EQ(g.ui().Tilesx.Text1, full);
    gettiles(g.b());  // a draw rebuilds it and flashes the marker
    EXPECT_TRUE(g.ui().Tilesx.Shape1Visible);
    EXPECT_EQ(g.ui().Tilesx.Text1, "");
    Tilesx_Close(g.b());
    g.gs().TileInfo[1] = g.gs().TileInfo[2] = g.gs().TileInfo[3] = "A,1";
    g.gs().TileInfo[10] = "B,3";
    g.gs().TileInfo[99] = "BLANK";
    Til_Click(g.b());
    EXPECT_EQ(g.ui().Tilesx.Text1, "A: 3\r\nB: 1\r\nBLANK: 1\r\n");
}

TEST(HelpAndAbout, Texts) {
    Game g;
    HLP_Click(g.b());
    ABT_Click(g.b());
    const std::string& help = g.host.shown[0];
    EXPECT_EQ(help.find('\n'), std::string::npos);
    EXPECT_NE(help.find("the computerwill take less time"), std::string::npos);
    EXPECT_EQ(help.rfind("To play against the computer make sure 'Two Player' and 'Networked' are "
                         "turned off. To play against another person",
                         0),
              0u);
    EXPECT_NE(g.host.shown[1].find("Version 1.2"), std::string::npos);
    EXPECT_GT(rulesText().size(), 3500u);
}

TEST(NewGame, WhoStarts) {
    struct Case {
        bool twoPlayer;
        bool playerAlways, compAlways;
        int toss;
        bool compStarts;
    } cases[] = {
        {false, false, false, 1, false}, {false, false, false, 2, true},
        {false, true, false, 2, false},  {false, false, true, 1, true},
        {true, false, false, 1, false},  {true, false, false, 2, true},
        {true, true, false, 2, false},   {true, false, true, 1, false},
        {true, false, true, 2, true},
    };
    for (const Case& c : cases) {
        Game g;
        g.ui().Check6.Value = 0;
        g.gs().TwoPlayer = c.twoPlayer;
        g.ui().Check3.Value = c.playerAlways;
        g.ui().Check4.Value = c.compAlways;
        g.useWords({});
        g.host.script({FakeHost::pick(c.toss, 2)});
        Command2_Click(g.b());
        EXPECT_EQ(g.host.shown.front(), "Start a new game?");
        if (c.twoPlayer) {
            EXPECT_EQ(g.gs().CompTurn, c.compStarts) << c.toss;
        } else {
            // Against the computer its turn has been played when New Game returns.
            EXPECT_FALSE(g.gs().CompTurn);
            EXPECT_EQ(g.gs().FirstWordPlayed, c.compStarts);
        }
        EXPECT_TRUE(g.gs().FirstScorePending || c.compStarts);
        expectEveryTileInOnePlace(g.b());
    }
}

TEST(NewGame, RefusalsAndNo) {
    Game g;
    g.networked(2);
    Command2_Click(g.b());
    EXPECT_EQ(g.host.shown,
              std::vector<std::string>{"Only Player One can start a new game in network mode"});
    EXPECT_TRUE(g.gs().FirstScorePending);
    Game h;
    h.host.answers = {false};
    h.toRack(false, 1, 5);
    Command2_Click(h.b());
    EXPECT_EQ(h.gs().MyPieces[1], "A,1@5");
}

TEST(NewGame, NetworkedMessagesComeInOrder) {
    Game g;
    g.networked(1);
    g.ui().Check6.Value = 0;
    g.host.script({FakeHost::pick(1, 2)});
    Command2_Click(g.b());
    const auto& s = g.socket.sent;
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ(s[0], "&COMP=FALSE////END");
    EXPECT_EQ(s[1], "&COMP=FALSE////END");
    EXPECT_EQ(s[2], "&FORMSETUP////END");
    EXPECT_EQ(s[s.size() - 2], "&CLEARBLNK0////END");
    EXPECT_EQ(s.back(), "&CLEARBLNK1////END");
}

TEST(Pass, GuardsAndTurns) {
    Game g;
    g.gs().CompTurn = true;
    Command11_Click(g.b());
    EXPECT_EQ(g.host.shown, std::vector<std::string>{"Not your turn"});

    Game t;
    t.gs().TwoPlayer = true;
    t.gs().CompTurn = true;
    Command11_Click(t.b());
    EXPECT_FALSE(t.gs().CompTurn);
    EXPECT_TRUE(t.ui().Text5.Visible);
    Command11_Click(t.b());
    EXPECT_TRUE(t.gs().CompTurn);
    EXPECT_EQ(t.ui().Text2.Text, "     PLAYER TWO");

    Game n;
    n.networked(2);
    n.ui().Text5.Visible = true;
    Command11_Click(n.b());
    EXPECT_EQ(n.host.shown, std::vector<std::string>{"You are not user 1"});
    Game m;
    m.networked(1);
    m.ui().Text5.Visible = false;
    m.ui().Text2.Visible = true;
    Command11_Click(m.b());
    EXPECT_EQ(m.host.shown, std::vector<std::string>{"You are not user 2"});
    EXPECT_TRUE(m.socket.sent.empty());
}

TEST(Quit, AsksAndClosesDown) {
    Game g;
    g.host.answers = {false, true};
    Command5_Click(g.b());
    EXPECT_FALSE(g.host.quitCalled);
    Command5_Click(g.b());
    EXPECT_TRUE(g.host.quitCalled);
    EXPECT_TRUE(std::filesystem::exists(g.dir / "Wordlark.ini"));
}

}  // namespace
}  // namespace wl::test
