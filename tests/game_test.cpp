// The table: start state, coordinates, drawing, placing, blanks, remaining tiles, turns.
#include <filesystem>
#include <numeric>

#include "core/text.h"
#include "core/tileset.h"
#include "core/tiletext.h"
#include "network/messages.h"
#include "play/blank.h"
#include "play/commands.h"
#include "play/draw.h"
#include "play/keyboard.h"
#include "play/leave.h"
#include "play/place.h"
#include "play/swap.h"
#include "play/turns.h"
#include "session/optionspanel.h"
#include "session/savegame.h"
#include "session/sidewindows.h"
#include "session/startup.h"
#include "table/record.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

TEST(setUpTable, RestoresTheStartStateAfterAUsedGame) {
    Game g;
    g.play().game.premiums[1][1] = Premium::None;  // used premium
    g.play().game.tiles[1] = {Place::onBoard(5, 5), 0};
    g.play().game.tiles[20] = {Place::onRack(Side::PlayerOne, 3), 0};
    g.ui().tilePictures[4].left = squareLeft(3);
    g.ui().tilePictures[4].top = 1234;
    g.play().game.scores[0].total = 55;
    g.ui().blankBoxes[1].left = 4000;
    setUpTable(g.b().play, g.b().ui);

    int premiums = 0;
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 15; ++r) {
            EXPECT_EQ(g.play().game.premiums[c][r], premiumOfCode(initialPremium(c, r)));
            premiums += !initialPremium(c, r).empty();
        }
    EXPECT_EQ(premiums, 60);
    EXPECT_EQ(initialPremium(8, 8), "");
    EXPECT_TRUE((g.play().game.tileOnBoard(5, 5) == 0));
    EXPECT_TRUE((g.play().game.tileInSlot(Side::PlayerOne, 3) == 0));
    EXPECT_EQ(g.ui().tilePictures[4].left, 17920);
    EXPECT_EQ(g.ui().tilePictures[4].top, 1234);
    EXPECT_TRUE(shownScore(g.b(), Side::PlayerOne, &SideScores::total).empty());
    EXPECT_EQ(g.ui().blankBoxes[1].left, 15000);
}

TEST(setUpTable, TileTableHas98LettersAnd2BlanksWorth187) {
    Game g;
    int letters = 0, blanks = 0, total = 0;
    for (int n = 1; n <= 100; ++n) {
        EXPECT_TRUE(g.play().game.inBag(n));
        if (tileType(n).blank)
            ++blanks;
        else
            ++letters, total += tileType(n).value;
    }
    EXPECT_EQ(letters, 98);
    EXPECT_EQ(blanks, 2);
    EXPECT_EQ(total, 187);
    EXPECT_TRUE(g.play().game.inBag(70));
    EXPECT_TRUE(g.play().game.inBag(98));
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
    EXPECT_EQ(wellFormedTile("E0@99"), 99);
    EXPECT_EQ(wellFormedTile("E0@22"), 0);
    EXPECT_EQ(rackText(70), "Q,10@70");
    EXPECT_EQ(squareText(99, 'E'), "E0@99");
}

TEST(Draw, FillsEmptySlotsAndLaysTheRackOut) {
    Game g;
    g.b().options.automation = 0;
    g.play().game.tiles[5] = {Place::onRack(Side::PlayerOne, 2), 0};
    g.play().blankInUse = {true, true, false};
    drawLowerRack(g.b());
    g.host.pump();
    for (int k = 1; k <= 7; ++k) {
        int n = g.play().game.tileInSlot(Side::PlayerOne, k);
        ASSERT_GT(n, 0);
        EXPECT_EQ(g.ui().tilePictures[n - 1].left, slotLeft(k));
        EXPECT_EQ(g.ui().tilePictures[n - 1].top, 9200);
        EXPECT_TRUE(!g.play().game.inBag(n));
    }
    EXPECT_EQ(g.play().game.tileInSlot(Side::PlayerOne, 2), 5);
    EXPECT_FALSE(g.play().blankInUse[0]);
    EXPECT_FALSE(g.play().blankInUse[1]);
    expectEveryTileInOnePlace(g.b());
}

TEST(Draw, EmptyBagAndLastTile) {
    Game g;
    for (int n = 1; n <= 100; ++n) g.play().game.tiles[n] = {Place::outOfPlay(), 0};
    drawLowerRack(g.b());
    for (int k = 1; k <= 7; ++k) EXPECT_TRUE((g.play().game.tileInSlot(Side::PlayerOne, k) == 0));

    g.play().game.tiles[42] = {Place::inBag(),
                               0};  // one tile left: found by the scan after 1200 misses
    drawLowerRack(g.b());
    EXPECT_EQ(g.play().game.tileInSlot(Side::PlayerOne, 1), 42);
    for (int k = 2; k <= 7; ++k) EXPECT_TRUE((g.play().game.tileInSlot(Side::PlayerOne, k) == 0));
}

TEST(Draw, TilesSlideFaceDownOntoACoveredRackAndStayUnderTheCovers) {
    Game g;
    g.b().options.automation = 1;
    g.ui().toFront(g.ui().tilePictures[4]);  // tile 5 was last in front on Player One's rack
    g.ui().covers.overLower = false;
    showCovers(g.ui());
    g.host.script({FakeHost::pick(5, 98)});
    bool shownFaceUp = false;
    g.host.eachWait = [&] {
        for (int k = 1; k <= 7; ++k) {
            const int n = g.play().game.tileInSlot(Side::Upper, k);
            if (n == 0) continue;
            const Control& tile = g.ui().tilePictures[n - 1];
            const bool inView = tile.left < kBinLeft;
            if (inView && tile.left != slotLeft(k) && !tile.faceDown) shownFaceUp = true;
        }
    };
    drawUpperRack(g.b());
    g.host.pump();  // the slides
    ASSERT_EQ(g.play().game.tileInSlot(Side::Upper, 1), 5);
    EXPECT_FALSE(shownFaceUp);
    for (int k = 1; k <= 7; ++k) {
        const Control& tile = g.ui().tilePictures[g.play().game.tileInSlot(Side::Upper, k) - 1];
        EXPECT_FALSE(tile.faceDown);
        for (const Control& cover : g.ui().rackCovers) EXPECT_GT(cover.z, tile.z);
    }

    // Onto Player One's own rack tiles slide face up.
    g.host.eachWait = [&] {
        for (int k = 1; k <= 7; ++k) {
            const int n = g.play().game.tileInSlot(Side::PlayerOne, k);
            if (n != 0) {
                EXPECT_FALSE(g.ui().tilePictures[n - 1].faceDown);
            }
        }
    };
    drawLowerRack(g.b());
    g.host.pump();
}

TEST(Draw, UpperRackNeverTakesABlankOutsideANetworkedGame) {
    Game g;
    for (int n = 1; n <= 98; ++n)
        g.play().game.tiles[n] = {Place::outOfPlay(), 0};  // only the blanks are left
    drawUpperRack(g.b());
    for (int k = 1; k <= 7; ++k) EXPECT_TRUE((g.play().game.tileInSlot(Side::Upper, k) == 0));
    drawLowerRack(g.b());
    EXPECT_TRUE(tileType(g.play().game.tileInSlot(Side::PlayerOne, 1)).blank);
}

TEST(Draw, NetworkedDrawAnnouncesEveryTileInOrder) {
    Game g;
    g.networked(1);
    g.b().options.automation = 0;
    g.host.script({FakeHost::pick(7, 100)});
    for (int k = 2; k <= 7; ++k) g.toRack(false, k, 10 + k);
    drawLowerRack(g.b());
    g.host.pump();
    ASSERT_EQ(g.play().game.tileInSlot(Side::PlayerOne, 1), 7);
    std::vector<std::string> expected = {msg::myPieces(1, "A,1@7"), msg::clearPc(7)};
    for (int k = 1; k <= 7; ++k)
        expected.push_back(msg::player1Tile(
            slotLeft(k), g.play().game.tileInSlot(Side::PlayerOne, k) - 1, "9200"));
    EXPECT_EQ(g.socket.sent, expected);
    EXPECT_EQ(g.socket.sent[0], "&MYPIECES//INDEX=1VALUE=A,1@7//END");
}

TEST(Draw, AutomationSlidesTilesInFromTheBin) {
    Game g;
    g.b().options.automation = 1;
    drawLowerRack(g.b());
    g.host.pump();
    EXPECT_EQ(g.host.waits, 7 * 20);
    expectEveryTileInOnePlace(g.b());
}

TEST(Placement, PickThenPutRecordsTheTileAndMovesItsPicture) {
    Game g;
    g.toRack(false, 3, 20);
    onTileClicked(g.b(), 19);
    EXPECT_TRUE(g.play().slotPicked[3]);
    EXPECT_EQ(g.play().pickedSlot, 3);
    showGame(g.b());
    EXPECT_TRUE(g.ui().tilePictures[19].picked);                  // marked on screen while it waits
    onBoardClicked(g.b(), 720 + 565 * 6 + 5, 495 + 482 * 7 + 5);  // square (7, 8)
    showGame(g.b());
    EXPECT_FALSE(g.ui().tilePictures[19].picked);
    EXPECT_EQ(g.play().game.tileLaid(7, 8), 20);
    EXPECT_EQ(g.ui().tilePictures[19].left, 5165);
    EXPECT_EQ(g.ui().tilePictures[19].top, 4746);
    EXPECT_EQ(g.play().lastPlaced[1], 7);
    EXPECT_EQ(g.play().lastPlaced[2], 8);
    EXPECT_FALSE(g.play().tilePicked);
    EXPECT_EQ(g.play().game.tileInSlot(Side::PlayerOne, 3),
              20);  // stays on the rack until the move ends

    // Clicking it again picks it, and another square moves it; the old square is emptied.
    onTileClicked(g.b(), 19);
    EXPECT_TRUE(g.host.shown.empty());
    onBoardClicked(g.b(), 720 + 565 * 8 + 5, 495 + 482 * 7 + 5);
    EXPECT_TRUE((g.play().game.tileLaid(7, 8) == 0));
    EXPECT_EQ(g.play().game.tileLaid(9, 8), 20);
}

TEST(Placement, ATakenSquareRefusesTheTileAndKeepsItPicked) {
    Game g;
    g.toRack(false, 3, 20);
    g.toBoard(46, 7, 8);
    onTileClicked(g.b(), 19);
    onBoardClicked(g.b(), 720 + 565 * 6 + 5, 495 + 482 * 7 + 5);  // square (7, 8)
    EXPECT_EQ(g.host.shown,
              std::vector<std::string>{"That square is taken: put the tile on an empty square."});
    EXPECT_EQ(g.play().game.tileLaid(7, 8), 0);
    EXPECT_EQ(g.play().game.tileOnBoard(7, 8), 46);
    EXPECT_TRUE(g.play().tilePicked);
    onBoardClicked(g.b(), 720 + 565 * 7 + 5, 495 + 482 * 7 + 5);  // the next one is free
    EXPECT_EQ(g.play().game.tileLaid(8, 8), 20);

    // A click on the tile on the board is a click on its square, whatever lies under it.
    g.host.shown.clear();
    onTileClicked(g.b(), 19);
    onTileClicked(g.b(), 45);
    EXPECT_EQ(g.host.shown,
              std::vector<std::string>{"That square is taken: put the tile on an empty square."});
    EXPECT_TRUE(g.play().tilePicked);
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
        g.play().twoPlayer = c.twoPlayer;
        g.play().game.toMove = sideOf(c.compTurn);
        g.toRack(c.upperTile, 1, 30);
        onTileClicked(g.b(), 29);
        const bool accepted = c.twoPlayer && c.compTurn && c.upperTile;
        EXPECT_EQ(g.play().tilePicked, accepted);
        if (*c.message) {
            EXPECT_EQ(g.host.shown, std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(g.host.shown.empty());
        }
    }
    Game g;
    onBoardClicked(g.b(), 100, 100);  // no tile picked: the typing cursor goes there
    EXPECT_TRUE(g.host.shown.empty());
    EXPECT_TRUE(g.ui().typingCursor.visible);
    EXPECT_EQ(g.b().typing.cursor, (Square{1, 1}));
    g.play().game.toMove = Side::Upper;
    onBoardClicked(g.b(), 100, 100);
    EXPECT_TRUE(g.host.showed("Not your turn"));
}

TEST(Placement, ARefusedPickDoesNotCarryOver) {
    Game g;
    g.useWords({});
    g.toBoard(5, 8, 8);      // a committed A
    g.toRack(false, 1, 20);  // E
    onTileClicked(g.b(), 19);
    onBoardClicked(g.b(), 720 + 565 * 8 + 5, 495 + 482 * 7 + 5);        // E at (9, 8)
    g.play().game.tiles[20].place = Place::onRack(Side::PlayerOne, 1);  // as if that move had ended
    g.toBoard(20, 9, 8);
    g.toRack(false, 1, 30);
    g.host.shown.clear();

    onTileClicked(g.b(), 4);  // the committed A: refused
    EXPECT_TRUE(g.host.showed("You can not pick from Computer's tiles"));
    onBoardClicked(g.b(), 720 + 565 * 2 + 5, 495 + 482 * 2 + 5);
    EXPECT_TRUE(g.ui().typingCursor.visible);  // the click only put the cursor there
    EXPECT_TRUE((g.play().game.tileLaid(3, 3) == 0));
    EXPECT_EQ(g.ui().tilePictures[4].left, squareLeft(8));   // the A stayed
    EXPECT_EQ(g.ui().tilePictures[19].left, squareLeft(9));  // so did the E
    expectEveryTileInOnePlace(g.b());
}

TEST(Placement, PlayerTwoPlacesFromTheUpperRackAndTheMessagesGoOut) {
    Game g;
    g.networked(2);
    g.play().game.toMove = Side::Upper;
    g.toRack(true, 2, 60);
    onTileClicked(g.b(), 59);
    onBoardClicked(g.b(), 720 + 565 * 6 + 5, 495 + 482 * 7 + 5);
    EXPECT_EQ(g.play().game.tileLaid(7, 8), 60);
    EXPECT_EQ(g.socket.sent,
              (std::vector<std::string>{"&SCOREBOARD//X=7//Y=8&VALUE=O,1@60//END",
                                        "&PLAYER1TILE//LEFT=5165PIECE=59TOP= 4746//END"}));
}

TEST(Blank, AnswersGiveTheLetter) {
    // Only a letter A to Z stands on the board: anything else is asked again.
    struct Case {
        std::vector<std::optional<std::string>> answers;
        std::string boardText;
        long asked;
    } cases[] = {
        {{"e"}, "E0@99", 1},
        {{"xyz"}, "X0@99", 1},
        {{"7", "@", ",", "q"}, "Q0@99", 4},
        {{"7"}, "BLANK@99", 2},  // then no answer
        {{std::nullopt}, "BLANK@99", 1},
        {{""}, "BLANK@99", 1},
    };
    for (const Case& c : cases) {
        Game g;
        g.toRack(false, 1, 99);
        g.toRack(false, 2, 5);
        for (const auto& answer : c.answers) g.host.inputs.push_back(answer);
        onTileClicked(g.b(), 98);
        onBoardClicked(g.b(), 720 + 565 * 7 + 5, 495 + 482 * 7 + 5);
        EXPECT_EQ(g.host.shown.back(), "Please enter a letter A through Z");
        const auto asked = std::count(g.host.shown.begin(), g.host.shown.end(),
                                      "Please enter a letter A through Z");
        EXPECT_EQ(asked, c.asked) << c.boardText;
        const bool given = c.boardText != "BLANK@99";
        EXPECT_EQ(g.play().game.tileLaid(8, 8), given ? 99 : 0) << c.boardText;
        EXPECT_EQ(g.play().game.tiles[99].blankLetter, given ? c.boardText[0] : 0) << c.boardText;
        if (given) {
            EXPECT_EQ(g.ui().blankBoxes[0].text, " " + c.boardText.substr(0, 1));
            EXPECT_EQ(g.ui().blankBoxes[0].left, squareLeft(8));
            EXPECT_TRUE(g.play().blankInUse[0]);
        } else {
            // The move went back to the rack, the blank with it, at once.
            EXPECT_FALSE(g.play().slotPicked[1]);
            EXPECT_EQ(g.ui().tilePictures[98].left, slotLeft(1));
            EXPECT_EQ(g.ui().tilePictures[98].top, kLowerRackTop);
            expectEveryTileInOnePlace(g.b());
        }
    }
}

TEST(Keyboard, ATypedLetterTheRackLacksTakesABlankWithoutAsking) {
    Game g;
    g.toRack(false, 1, 5);    // A
    g.toRack(false, 2, 100);  // a blank
    placeCursor(g.b().ui, g.b().typing, {8, 8});
    onTypeLetter(g.b(), 'q');
    onTypeLetter(g.b(), 'a');
    EXPECT_EQ(g.play().game.tileLaid(8, 8), 100);
    EXPECT_EQ(g.play().game.tiles[100].blankLetter, 'Q');
    EXPECT_EQ(g.play().game.tileLaid(9, 8), 5);
    EXPECT_TRUE(g.host.shown.empty());  // nobody was asked for the blank's letter
    onTurnCursor(g.b());
    EXPECT_FALSE(g.b().typing.across);
    onTypeBackspace(g.b());
    EXPECT_TRUE((g.play().game.tileLaid(9, 8) == 0));
    onTypeBackspace(g.b());  // the blank's letter goes with it
    EXPECT_TRUE((g.play().game.tileLaid(8, 8) == 0));
    EXPECT_GT(g.ui().blankBoxes[1].left, kBinLeft);
    expectEveryTileInOnePlace(g.b());
}

TEST(Keyboard, ACoveredRackIsTypedFromOnlyOnceUncovered) {
    Game g;
    g.play().twoPlayer = true;
    g.play().game.toMove = Side::Upper;
    g.toRack(true, 1, 5);  // A, under the covers
    placeCursor(g.b().ui, g.b().typing, {8, 8});
    onTypeLetter(g.b(), 'a');
    EXPECT_TRUE((g.play().game.tileLaid(8, 8) == 0));
    onView(g.b());  // the covers go
    onTypeLetter(g.b(), 'a');
    EXPECT_EQ(g.play().game.tileLaid(8, 8), 5);
}

// Once a move is made, by typing or otherwise, the typing cursor goes.
TEST(Keyboard, TheCursorGoesOnceAMoveIsMade) {
    for (auto move : {onScoreWord, onPass, onSwap}) {
        Game g;
        g.b().options.automation = 0;
        g.play().twoPlayer = true;
        g.storeWords({"AT"});
        g.toRack(false, 1, 5), g.toRack(false, 2, 81);  // A T
        placeCursor(g.b().ui, g.b().typing, {8, 8});
        onTypeLetter(g.b(), 'a');
        onTypeLetter(g.b(), 't');
        EXPECT_TRUE(g.ui().typingCursor.visible);
        move(g.b());
        EXPECT_TRUE(upperToMove(g.play().game));
        EXPECT_FALSE(g.ui().typingCursor.visible);
        EXPECT_TRUE(g.b().typing.tiles.empty());
    }
}

// A tile laid over a blank laid this move sends the blank back to its slot without its
// letter: a letter is a blank's only while it lies on a square.
TEST(Blank, CoveredByAnotherTileItGoesBackWithoutItsLetter) {
    Game g;
    g.toRack(false, 1, 99);
    g.toRack(false, 2, 5);
    g.host.inputs.push_back("e");
    onTileClicked(g.b(), 98);
    onBoardClicked(g.b(), 720 + 565 * 7 + 5, 495 + 482 * 7 + 5);
    ASSERT_EQ(g.play().game.tiles[99].blankLetter, 'E');
    onTileClicked(g.b(), 4);
    onBoardClicked(g.b(), 720 + 565 * 7 + 5, 495 + 482 * 7 + 5);
    EXPECT_EQ(g.play().game.tileLaid(8, 8), 5);
    EXPECT_EQ(g.play().game.tiles[99], (TileState{Place::onRack(Side::PlayerOne, 1), 0}));
    EXPECT_EQ(g.play().game.problem(), std::nullopt);
}

TEST(Blank, EachBlankShowsItsLetterInItsOwnBox) {
    Game g;
    g.toRack(false, 1, 100);
    g.toRack(false, 2, 99);
    g.host.inputs = {"q", "u"};
    onTileClicked(g.b(), 99);
    onBoardClicked(g.b(), 720 + 565 * 7 + 5, 495 + 482 * 7 + 5);
    onTileClicked(g.b(), 98);
    onBoardClicked(g.b(), 720 + 565 * 8 + 5, 495 + 482 * 7 + 5);
    EXPECT_EQ(g.play().game.tileLaid(8, 8), 100);
    EXPECT_EQ(g.play().game.tiles[100].blankLetter, 'Q');
    EXPECT_EQ(g.play().game.tileLaid(9, 8), 99);
    EXPECT_EQ(g.play().game.tiles[99].blankLetter, 'U');
    EXPECT_EQ(g.ui().blankBoxes[1].left, squareLeft(8));
    EXPECT_EQ(g.ui().blankBoxes[0].left, squareLeft(9));
}

TEST(Blank, ClearBlnkParksBoxesOfBlanksOffTheBoard) {
    Game g;
    g.networked(1);
    g.ui().blankBoxes[0].left = squareLeft(3);
    g.ui().blankBoxes[1].left = squareLeft(4);
    g.toBoard(99, 3, 3);  // tile 100 stays in the bag
    putAwayBlankLetters(g.b().play, g.b().ui, g.b().link);
    EXPECT_EQ(g.ui().blankBoxes[0].left, squareLeft(3));
    EXPECT_EQ(g.ui().blankBoxes[1].left, 17000);
    EXPECT_EQ(g.socket.sent, std::vector<std::string>{"&CLEARBLNK1////END"});
}

TEST(RemainingTiles, ListsWhatThePlayerHasNotSeen) {
    Game g;
    onTilesMenu(g.b());
    const std::string& full = g.ui().tilesWindow.list;
    EXPECT_EQ(full.substr(0, 12), "A: 9\r\nB: 2\r\n");
    EXPECT_NE(full.find("E: 12\r\n"), std::string::npos);
    EXPECT_EQ(full.substr(full.size() - 16), "Z: 1\r\nBLANK: 2\r\n");
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n'), 27);
    EXPECT_EQ(g.ui().tilesWindow.total, "100 tiles left in the bag");

    // The other rack's tiles are not seen; the player's own are. Listing the bag alone
    // would show the other rack: the tile set less the board, one's rack and the bag.
    struct Row {
        const char* name;
        int player;  // 0: against the computer; 1 or 2: networked
        const char* as;
    } rows[] = {{"Player One against the computer", 0, "A: 8\r\n"},
                {"networked Player 1", 1, "A: 8\r\n"},
                {"networked Player 2", 2, "A: 8\r\n"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game h;
        if (row.player) h.networked(row.player);
        h.toRack(true, 1, 1), h.toRack(true, 2, 2);  // two A on the upper rack
        h.toRack(false, 1, 3);                       // one on Player One's
        onTilesMenu(h.b());
        const std::string a = h.ui().tilesWindow.list.substr(0, 6);
        EXPECT_EQ(a, row.player == 2 ? "A: 7\r\n" : row.as);
        EXPECT_EQ(h.ui().tilesWindow.total, "97 tiles left in the bag");
    }
    // A tile the other side has laid on the board is seen, a blank with its letter too.
    Game h;
    h.toRack(true, 1, 99);
    h.play().game.toMove = Side::Upper;
    layTile(h.play(), 99, 8, 8, 'E');
    onTilesMenu(h.b());
    EXPECT_NE(h.ui().tilesWindow.list.find("BLANK: 1\r\n"), std::string::npos)
        << h.ui().tilesWindow.list;

    for (int n = 1; n <= 100; ++n) g.play().game.tiles[n] = {Place::outOfPlay(), 0};
    for (int n : {1, 2, 3}) g.play().game.tiles[n] = {Place::inBag(), 0};
    g.play().game.tiles[10] = {Place::inBag(), 0};
    g.play().game.tiles[99] = {Place::inBag(), 0};
    onTilesMenu(g.b());  // already open: not rebuilt
    EXPECT_EQ(g.ui().tilesWindow.list, full);
    drawLowerRack(g.b());  // a draw rebuilds it and flashes the marker
    g.host.pump();
    EXPECT_TRUE(g.ui().tilesWindow.markerShown);
    EXPECT_EQ(g.ui().tilesWindow.list, "");
    closeTilesWindow(g.b());
    for (int n : {1, 2, 3}) g.play().game.tiles[n] = {Place::inBag(), 0};
    g.play().game.tiles[10] = {Place::inBag(), 0};
    g.play().game.tiles[99] = {Place::inBag(), 0};
    onTilesMenu(g.b());
    EXPECT_EQ(g.ui().tilesWindow.list, "A: 3\r\nB: 1\r\nBLANK: 1\r\n");
}

// Two people at one machine: at each hand-over both racks are covered, and each player
// shows only their own. Against the computer and on a network the covers are as before.
TEST(Covers, AtOneMachineEachRackIsHiddenWhileTheOtherPlays) {
    Game g;
    g.b().options.automation = 0;
    setValue(g.b(), Option::TwoPlayer, 1);
    g.host.script({FakeHost::pick(1, 2)});  // Player One starts
    onNewGame(g.b());
    auto covered = [&g] {
        showGame(g.b());
        return std::pair(rackCovered(g.ui().covers, false), rackCovered(g.ui().covers, true));
    };
    EXPECT_EQ(covered(), std::pair(true, true));
    EXPECT_EQ(g.ui().viewButton.text, "Show my tiles");
    onTilesMenu(g.b());  // its list is its player's only while their rack shows
    EXPECT_EQ(g.ui().tilesWindow.list, "");
    onView(g.b());
    EXPECT_EQ(covered(), std::pair(false, true));
    EXPECT_EQ(g.ui().viewButton.text, "Hide my tiles");
    EXPECT_NE(g.ui().tilesWindow.list, "");
    onPass(g.b());
    EXPECT_EQ(covered(), std::pair(true, true));
    EXPECT_EQ(g.ui().tilesWindow.list, "") << "the next player's list, before their rack shows";
    onView(g.b());  // Player Two's own rack, beside it
    EXPECT_EQ(covered(), std::pair(true, false));
    EXPECT_EQ(g.ui().viewButton.top, 240);
    onView(g.b());
    EXPECT_EQ(covered(), std::pair(true, true));
    onView(g.b());
    onSwap(g.b());
    EXPECT_EQ(covered(), std::pair(true, true));
    EXPECT_EQ(g.ui().viewButton.text, "Show my tiles");
    EXPECT_EQ(g.ui().viewButton.top, 9300);

    // Against the computer: View shows and hides the computer's rack, Player One's is
    // never covered.
    setValue(g.b(), Option::TwoPlayer, 0);
    EXPECT_EQ(covered(), std::pair(false, true));
    EXPECT_EQ(g.ui().viewButton.text, "View");
    onView(g.b());
    EXPECT_EQ(covered(), std::pair(false, false));
    onView(g.b());
    EXPECT_EQ(covered(), std::pair(false, true));

    // Networked, Player 2's machine: Player One's rack stays covered whoever moves.
    Game n;
    n.networked(2);
    setValue(n.b(), Option::Networked, 0);
    setValue(n.b(), Option::Networked, 1);
    setPlayer(n.b(), 1, true);
    n.toRack(false, 1, 12);
    n.toRack(true, 1, 1);
    const auto before =
        std::pair(rackCovered(n.ui().covers, false), rackCovered(n.ui().covers, true));
    EXPECT_EQ(before, std::pair(true, false));
    showTurnFromPeer(n.b(), Side::Upper);
    EXPECT_EQ(std::pair(rackCovered(n.ui().covers, false), rackCovered(n.ui().covers, true)),
              before);
}

// Help tells the game as this program plays it, keeping what the first help said that is
// still true, and opens in a window of its own.
TEST(HelpAndAbout, Texts) {
    Game g;
    onHelp(g.b());
    EXPECT_TRUE(g.ui().helpWindow.visible);
    onHelp(g.b());  // asked again: the one window comes up
    closeHelpWindow(g.b());
    EXPECT_FALSE(g.ui().helpWindow.visible);
    onAbout(g.b());
    EXPECT_NE(g.host.shown.back().find("Version 1.2"), std::string::npos);
    EXPECT_GT(rulesText().size(), 3500u);
    // The classic swap asks for no number of tiles in the bag, and the Rules say so.
    EXPECT_EQ(rulesText().find("It needs at least seven tiles in the bag"), std::string::npos);

    const std::string help = helpText(g.b().folder);
    const std::string folder = std::filesystem::absolute(g.dir).lexically_normal().string();
    for (const std::string& told : std::vector<std::string>{
             // the first help's content
             "To play against the computer make sure 'Two Player' and 'Networked' are turned off",
             "the IP address of the person designated as Player 1", "Player 1 is the server",
             "Enter a PORT of your choosing", "Player 2 will click the Connect button",
             "A red light will appear when the connection is made",
             "If the computers are remote you can use the CHAT feature",
             "To move a piece first click on the tile and then click on the square to be occupied",
             "If you select 'Quick Search' then the computer will take less time searching for "
             "words to use and will end up with smaller words.",
             // the game as it is
             "drag a tile onto its square", "double-click", "typing cursor", "Backspace",
             "Ctrl+N New Game", "Ctrl+Z Undo", "Show my tiles", "'Standard rules'",
             "'Expert opponent'", "classic opponent", "Edit, Undo", "hostname -I", "ip addr",
             "continue", "WordlarkLeft.ini", "--data-dir", folder, "'Master opponent'",
             "'Coach in Moves'", "Analysis", "Word Lists..."})
        EXPECT_NE(help.find(told), std::string::npos) << told;
    EXPECT_EQ(help.find("reboot"), std::string::npos);  // no longer true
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
        g.b().options.automation = 0;
        g.play().twoPlayer = c.twoPlayer;
        g.b().options.playerStarts = c.playerAlways;
        g.b().options.computerStarts = c.compAlways;
        g.useWords({});
        g.host.script({FakeHost::pick(c.toss, 2)});
        onNewGame(g.b());
        EXPECT_EQ(g.host.shown.front(), "Start a new game?");
        if (c.twoPlayer) {
            EXPECT_EQ(upperToMove(g.play().game), c.compStarts) << c.toss;
        } else {
            // Against the computer its turn follows once New Game is done.
            EXPECT_EQ(upperToMove(g.play().game), c.compStarts);
            g.host.pump();
            EXPECT_FALSE(upperToMove(g.play().game));
            EXPECT_EQ(g.play().game.firstWordPlayed, c.compStarts);
        }
        EXPECT_TRUE(g.play().game.firstScoreDoubles || c.compStarts);
        expectEveryTileInOnePlace(g.b());
    }
}

TEST(NewGame, RefusalsAndNo) {
    Game g;
    g.networked(2);
    onNewGame(g.b());
    EXPECT_EQ(g.host.shown,
              std::vector<std::string>{"Only Player One can start a new game in network mode"});
    EXPECT_FALSE(g.play().game.firstScoreDoubles);  // a refused New Game changes nothing
    Game h;
    h.host.answers = {false};
    h.toRack(false, 1, 5);
    onNewGame(h.b());
    EXPECT_EQ(h.play().game.tileInSlot(Side::PlayerOne, 1), 5);
}

// A tile put in a margin of the move grid (below or right of the board) is gone after
// New Game: the saved game then loads.
TEST(NewGame, ClearsTheMarginsOfTheMoveGrid) {
    struct Case {
        const char* name;
        int x, y;  // the click, twips into the board picture
        Square square;
    } cases[] = {
        {"below the board", 720 + 565 * 4 + 5, 8000, {5, 16}},
        {"right of the board", 9300, 495 + 482 * 4 + 5, {16, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.b().options.automation = 0;
        g.b().options.playerStarts = 1;
        g.toRack(false, 1, 5);
        onTileClicked(g.b(), 4);
        onBoardClicked(g.b(), c.x, c.y);
        ASSERT_EQ(g.play().game.tileLaid(c.square.column, c.square.row), 5);
        onNewGame(g.b());
        EXPECT_EQ(g.play().game.countIn(Place::Kind::Laid), 0);
        onSaveGame(g.b());
        onLoadGame(g.b());
        EXPECT_EQ(g.host.shown.back(), "Game Loaded. Now connect if this was a networked game");
    }
}

TEST(NewGame, NetworkedMessagesComeInOrder) {
    Game g;
    g.networked(1);
    g.b().options.automation = 0;
    g.host.script({FakeHost::pick(1, 2)});
    onNewGame(g.b());
    g.host.pump();
    const auto& s = g.socket.sent;
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ(s[0], "&FORMSETUP////END");
    EXPECT_EQ(s[s.size() - 3], "&CLEARBLNK0////END");
    EXPECT_EQ(s[s.size() - 2], "&CLEARBLNK1////END");
    EXPECT_EQ(s.back(), "&COMP=FALSE////END");  // the deal done, the turn is handed over once
}

TEST(Pass, GuardsAndTurns) {
    Game g;
    g.play().game.toMove = Side::Upper;
    onPass(g.b());
    EXPECT_EQ(g.host.shown, std::vector<std::string>{"Not your turn"});

    Game t;
    t.play().twoPlayer = true;
    t.play().game.toMove = Side::Upper;
    onPass(t.b());
    EXPECT_FALSE(upperToMove(t.play().game));
    EXPECT_TRUE(t.ui().playerOneBanner.visible);
    onPass(t.b());
    EXPECT_TRUE(upperToMove(t.play().game));
    EXPECT_EQ(t.ui().upperBanner.text, "     PLAYER TWO");

    Game n;
    n.networked(2);
    n.ui().playerOneBanner.visible = true;
    onPass(n.b());
    EXPECT_EQ(n.host.shown, std::vector<std::string>{"You are not user 1"});
    Game m;
    m.networked(1);
    m.play().game.toMove = Side::Upper;
    onPass(m.b());
    EXPECT_EQ(m.host.shown, std::vector<std::string>{"You are not user 2"});
    EXPECT_TRUE(m.socket.sent.empty());
}

TEST(Quit, AsksAndClosesDown) {
    Game g;
    g.host.answers = {false, true};
    onQuit(g.b());
    EXPECT_FALSE(g.host.quitCalled);
    onQuit(g.b());
    EXPECT_TRUE(g.host.quitCalled);
    EXPECT_TRUE(std::filesystem::exists(g.dir / "Wordlark.ini"));
}

}  // namespace
}  // namespace wl::test
