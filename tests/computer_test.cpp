// The computer's turn, swapping and hints.
#include "computer/search.h"
#include "core/text.h"
#include "play/clear.h"
#include "play/commands.h"
#include "play/computerturn.h"
#include "play/place.h"
#include "play/swap.h"
#include "play/turns.h"
#include "table/table.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

// Counts the occupied squares over the whole 15 by 15 board, whose columns and rows run from 1 to
// 15.
int scoredCount(const GameInPlay& gs) {
    int n = 0;
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 15; ++r) n += (gs.game.tileOnBoard(c, r) != 0);
    return n;
}

// The new tiles lie in one line through exactly one earlier tile and touch no other.
void expectWordMeetsBoardOnlyAtItsAnchor(const GameInPlay& before, const GameInPlay& after,
                                         const RackTiles& rackBefore) {
    // added collects the squares empty before and filled after. Each tile on them must have been
    // on the rack passed in, that is, the rack as it was before the move.
    std::vector<Square> added;
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 15; ++r)
            if ((before.game.tileOnBoard(c, r) == 0) && (after.game.tileOnBoard(c, r) != 0)) {
                added.push_back({c, r});
                int n = after.game.tileOnBoard(c, r);
                EXPECT_TRUE(std::any_of(rackBefore.begin(), rackBefore.end(),
                                        [n](int t) { return t == n; }))
                    << "tile " << n << " did not come from the rack";
            }
    ASSERT_FALSE(added.empty());
    // A single new tile is both down and across, so a one-tile word passes the line check either
    // way.
    const bool down = std::all_of(added.begin(), added.end(),
                                  [&](Square s) { return s.column == added[0].column; });
    const bool across =
        std::all_of(added.begin(), added.end(), [&](Square s) { return s.row == added[0].row; });
    ASSERT_TRUE(down || across);
    // onBoard guards neighbours that fall off the edge before the board is read.
    auto earlier = [&](int c, int r) {
        return onBoard(c, r) && (before.game.tileOnBoard(c, r) != 0);
    };
    int anchors = 0;
    // For each new tile, each side neighbour holding an earlier tile counts as a contact. The
    // contact must lie along the word's own line; a neighbour beside the line would form a second
    // word.
    for (Square s : added)
        for (auto [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (earlier(s.column + dc, s.row + dr)) {
                // One new tile lies in both lines.
                const bool inLine = (down && dc == 0) || (across && dr == 0);
                EXPECT_TRUE(inLine) << "a tile beside the word's line";
                ++anchors;
            }
    EXPECT_GE(anchors, 1);
    EXPECT_LE(anchors, 2);  // the one anchor, touched from one or both sides
}

TEST(Computer, OpensTheGameThroughTheCentreSeed) {
    for (int round = 0; round < 5; ++round) {
        Game g;
        g.host.seed(round);
        // useWords sets the word list the computer searches and storeWords sets the store. Both
        // get the same two-letter words here, so nothing the computer finds is refused.
        g.b().options.automation = 0;
        g.useWords({"AT", "TA", "AH", "HA", "AE", "EA", "AI", "LA", "AL", "CA",
                    "IT", "TI", "ET", "TE", "EH", "HE", "EL", "LI", "HI", "IC"});
        g.storeWords({"AT", "TA", "AH", "HA", "AE", "EA", "AI", "LA", "AL", "CA",
                      "IT", "TI", "ET", "TE", "EH", "HE", "EL", "LI", "HI", "IC"});
        int rack[] = {1, 2, 18, 19, 37, 38, 4};  // A A E E I I A
        for (int k = 1; k <= 7; ++k) g.toRack(true, k, rack[k - 1]);
        const GameInPlay before = g.play();
        // Hands the move to the upper side; pumping the host then runs the computer's whole turn.
        handTurnTo(g.b(), Side::Upper);
        g.host.pump();  // the computer moves
        EXPECT_FALSE(upperToMove(g.play().game));
        EXPECT_TRUE(g.play().game.firstWordPlayed);
        EXPECT_FALSE((g.play().game.tileOnBoard(8, 8) == 0));
        // An opening has no earlier tile, so the tile the computer put on the centre square is
        // copied into the before state. The rest of the word must then meet the board only at that
        // square.
        GameInPlay seeded = before;
        const int seed = g.play().game.tileOnBoard(8, 8);
        seeded.game.tiles[seed] = g.play().game.tiles[seed];
        expectWordMeetsBoardOnlyAtItsAnchor(seeded, g.play(), before.game.rack(Side::Upper));
        // The upper side's total must be shown, whatever its value.
        EXPECT_NE(shownScore(g.b(), Side::Upper, &SideScores::total), "");
        expectEveryTileInOnePlace(g.b());
    }
}

TEST(Computer, PlaysOnABusyBoardTouchingOnlyItsAnchor) {
    for (int round = 0; round < 5; ++round) {
        Game g;
        g.host.seed(round);
        g.b().options.automation = 0;
        // Marking the first word as played makes the computer build on the board instead of
        // opening.
        g.play().game.firstWordPlayed = true;
        g.useWords({"CAT", "ACT", "TEA", "EAT", "ATE", "TOE", "DOE", "ODE", "NOTE", "TONE", "DOT",
                    "TOD", "NOD", "DON", "END", "TEN", "NET", "DEN"});
        // TONE lies across row 8 from column 8 to column 11.
        g.toBoard(81, 8, 8);                       // T
        g.toBoard(60, 9, 8);                       // O
        g.toBoard(54, 10, 8);                      // N
        g.toBoard(18, 11, 8);                      // E
        int rack[] = {1, 19, 14, 55, 61, 82, 12};  // A E D N O T C
        for (int k = 1; k <= 7; ++k) g.toRack(true, k, rack[k - 1]);
        const GameInPlay before = g.play();
        handTurnTo(g.b(), Side::Upper);
        g.host.pump();  // the computer moves
        // More than the four tiles of TONE means the computer laid at least one tile.
        ASSERT_GT(scoredCount(g.play()), 4) << "round " << round << ": the computer played no word";
        expectWordMeetsBoardOnlyAtItsAnchor(before, g.play(), before.game.rack(Side::Upper));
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
    // Each case puts a lone A at the anchor, its blockers and a rack of seven E tiles. With "EA"
    // the only word, the one possible play is an E just before the A, across or down. At the
    // corner (1, 1) there is no square before the A either way, so nothing can be played.
    for (const Case& c : cases) {
        Game g;
        g.b().options.automation = 0;
        g.play().game.firstWordPlayed = true;
        g.useWords({"EA"});
        g.toBoard(1, c.anchor.column, c.anchor.row);  // A
        int q = 70;                                   // Q blocks and makes no word
        // The first blocker uses tile 70 and any later one uses tile 98.
        for (Square s : c.blockers) g.toBoard(q, s.column, s.row), q = 98;
        for (int k = 1; k <= 7; ++k) g.toRack(true, k, 17 + k);  // E tiles
        const int before = scoredCount(g.play());
        handTurnTo(g.b(), Side::Upper);
        g.host.pump();  // the computer moves
        // Whether or not a word fits, the turn must pass on.
        EXPECT_EQ(scoredCount(g.play()) > before, c.plays) << c.name;
        EXPECT_FALSE(upperToMove(g.play().game)) << c.name;
        expectEveryTileInOnePlace(g.b());
    }
}

TEST(Computer, AWordThePlayerRefusesToAddLeavesNoGhostTiles) {
    Game g;
    g.b().options.automation = 0;
    g.play().game.firstWordPlayed = true;
    // Player One holds E tiles so the racks can be compared tile by tile after the computer takes
    // its word back.
    g.useWords({"AT", "TA"});  // the computer's list has them, the store does not
    g.toBoard(1, 8, 8);
    for (int k = 1; k <= 7; ++k) g.toRack(true, k, 80 + k);   // T tiles
    for (int k = 1; k <= 7; ++k) g.toRack(false, k, 20 + k);  // Player One's E tiles
    const RackTiles lower = g.play().game.rack(Side::PlayerOne),
                    upper = g.play().game.rack(Side::Upper);
    // Every yes-or-no question is answered no, so the add-word prompt for the computer's word is
    // declined.
    g.host.defaultAnswer = false;  // do not add the word: the move is rejected
    handTurnTo(g.b(), Side::Upper);
    g.host.pump();  // the computer moves
    EXPECT_TRUE(g.host.showed("AT not found. Do you want to add it to the dictionary?") ||
                g.host.showed("TA not found. Do you want to add it to the dictionary?"));
    // The rejected word still ends the computer's turn.
    EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);
    // Neither rack loses a tile: the computer takes its word back.
    EXPECT_EQ(g.play().game.rack(Side::PlayerOne), lower);
    EXPECT_EQ(g.play().game.rack(Side::Upper), upper);
    expectEveryTileInOnePlace(g.b());
}

TEST(Computer, TriesPerSize) {
    int full = 0, quick = 0;
    for (int size = 8; size >= 1; --size) {
        // Sums the try counts for rack sizes 8 down to 1, once for the full search and once for
        // the quick one.
        full += computerTries(size, false);
        quick += computerTries(size, true);
    }
    EXPECT_EQ(full, 212);
    EXPECT_EQ(quick, 85);
    // Two single sizes are pinned as well, so a change that kept the sums but moved tries between
    // sizes still fails.
    EXPECT_EQ(computerTries(6, false), 20);
    EXPECT_EQ(computerTries(5, true), 2);
    int hint = 0;
    for (int size = 7; size >= 1; --size) hint += hintTries(size);
    EXPECT_EQ(hint, 111);
}

// The computer's trade keeps its caption up while it waits to hand over.
TEST(Computer, ATradeShowsItsCaptionUntilItHandsOver) {
    Game g;
    g.b().options.automation = 0;
    // An empty word list means no word can be found, so the computer trades.
    g.useWords({});  // nothing found: a trade
    g.play().game.firstWordPlayed = true;
    g.toBoard(1, 8, 8);
    for (int k = 1; k <= 7; ++k) g.toRack(true, k, 17 + k);
    handTurnTo(g.b(), Side::Upper);
    // pumpEvents runs pending events but leaves timers waiting. That holds the turn at the moment
    // before hand-over, so the caption can be checked while it is still up.
    g.host.pumpEvents();
    ASSERT_TRUE(g.host.timersPending());
    EXPECT_EQ(g.ui().upperBanner.text, "   Traded Tiles");
    EXPECT_TRUE(g.ui().upperBanner.visible);
    // Running the timers finishes the hand-over: the banner returns to its resting text, hidden,
    // and Player One is to move.
    g.host.pump();
    EXPECT_EQ(g.ui().upperBanner.text, "Computer is thinking");
    EXPECT_FALSE(g.ui().upperBanner.visible);
    EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);
}

TEST(Computer, RackWithoutVowelsIsSwappedAtOnce) {
    Game g;
    g.b().options.automation = 0;
    int rack[] = {10, 12, 14, 30, 32, 35, 99 - 53};  // B C D F G H M
    for (int k = 1; k <= 7; ++k) g.toRack(true, k, rack[k - 1]);
    std::string during;
    // onWait records the banner text during the computer's timed wait, the only moment the swap
    // caption is shown.
    g.host.onWait = [&] { during = g.ui().upperBanner.text; };
    const double start = g.host.clock;
    handTurnTo(g.b(), Side::Upper);
    g.host.pump();  // the computer moves
    EXPECT_EQ(during, "    Swaping tiles");
    // The host's clock advanced at least 4 over the swap, so the caption stays up for that long.
    EXPECT_GE(g.host.clock - start, 4.0);
    EXPECT_EQ(g.ui().upperBanner.text, "Computer is thinking");
    EXPECT_FALSE(g.ui().upperBanner.visible);
    EXPECT_FALSE(upperToMove(g.play().game));
    // A swap plays no word, so the opening is still to come.
    EXPECT_FALSE(g.play().game.firstWordPlayed);
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE((g.play().game.tileInSlot(Side::Upper, k) == 0));
    expectEveryTileInOnePlace(g.b());
}

TEST(Computer, TradesWhenNothingFits) {
    Game g;
    g.b().options.automation = 0;
    g.play().game.firstWordPlayed = true;
    g.useWords({});
    g.toBoard(1, 8, 8);
    for (int k = 1; k <= 7; ++k) g.toRack(true, k, 17 + k);
    handTurnTo(g.b(), Side::Upper);
    g.host.pump();  // the computer moves
    // Only the A at the centre remains on the board: nothing was laid.
    EXPECT_EQ(scoredCount(g.play()), 1);
    EXPECT_FALSE(upperToMove(g.play().game));
    expectEveryTileInOnePlace(g.b());
}

TEST(Computer, TwoPlayerOnlyAnnouncesPlayerTwo) {
    Game g;
    // With a networked peer the turn is not played by the computer. The upper side stays to move,
    // its banner names Player Two, and exactly one message goes out.
    g.networked(1);
    handTurnTo(g.b(), Side::Upper);
    g.host.pump();  // the computer moves
    EXPECT_TRUE(upperToMove(g.play().game));
    EXPECT_EQ(g.ui().upperBanner.text, "     PLAYER TWO");
    EXPECT_EQ(g.socket.sent, std::vector<std::string>{"&COMP=TRUE////END"});
}

TEST(Swap, PlayerOneSwapsAndTheComputerMoves) {
    Game g;
    g.b().options.automation = 0;
    g.useWords({});
    // Player One's slot 1 gets tile 99 and slot 3 gets tile 5.
    g.toRack(false, 1, 99);
    g.toRack(false, 3, 5);
    onSwap(g.b());
    g.host.pump();
    EXPECT_TRUE(g.play().game.inBag(99));
    // After the swap, tile 5 is either back in the bag or was drawn again into slot 1, whichever
    // the draw produced.
    EXPECT_EQ(g.play().game.inBag(5), g.play().game.tileInSlot(Side::PlayerOne, 1) != 5);
    for (int k = 1; k <= 7; ++k) EXPECT_FALSE((g.play().game.tileInSlot(Side::PlayerOne, k) == 0));
    EXPECT_FALSE(upperToMove(g.play().game));  // the computer has had its turn
    expectEveryTileInOnePlace(g.b());
}

TEST(Swap, UnderTheStandardRulesOnlyTheMarkedTilesAreExchanged) {
    Game g;
    g.b().options.twoPlayer = 1;  // Player Two's turn follows: nothing moves in between
    g.play().twoPlayer = true;
    g.b().prefs.standardRules = true;
    const int rack[] = {5, 20, 40, 60, 70, 80, 99};
    for (int k = 1; k <= 7; ++k) g.toRack(false, k, rack[k - 1]);
    // onTileMarkedForSwap takes the tile number less one, as tilePictures does, so marking 19
    // marks tile 20. Marking 59 twice toggles tile 60 off again.
    onTileMarkedForSwap(g.b(), 20 - 1);
    onTileMarkedForSwap(g.b(), 99 - 1);
    onTileMarkedForSwap(g.b(), 60 - 1);
    onTileMarkedForSwap(g.b(), 60 - 1);  // and unmarked again
    showGame(g.b());
    EXPECT_TRUE(g.ui().tilePictures[19].marked);
    EXPECT_FALSE(g.ui().tilePictures[59].marked);

    // The confirmation names the marked tiles and defaults to no; declining it leaves tile 20 in
    // slot 2 and keeps the turn.
    g.host.answers = {false};  // declined: nothing changes, and the turn stays
    onSwap(g.b());
    EXPECT_EQ(g.host.askedNoByDefault,
              std::vector<std::string>{"Exchange E, a blank for as many tiles from the bag?"});
    EXPECT_EQ(g.play().game.rack(Side::PlayerOne)[2], 20);
    EXPECT_EQ(sideToMove(g.play()), Side::PlayerOne);

    g.host.answers = {true};
    onSwap(g.b());
    g.host.pump();
    EXPECT_EQ(sideToMove(g.play()), Side::Upper);
    // Only slots 2 and 7, which held the marked tiles 20 and 99, may change. The rest keep their
    // tiles, and the marks are cleared after the exchange.
    for (const int k : {1, 3, 4, 5, 6})
        EXPECT_EQ(g.play().game.tileInSlot(Side::PlayerOne, k), rack[k - 1]) << "slot " << k;
    EXPECT_TRUE(g.play().markedToSwap.empty());
    expectEveryTileInOnePlace(g.b());

    // The classic swap is of the whole rack, and says so when a tile is marked.
    Game c;
    // A fresh Game uses the classic rules, where marking a tile only shows a message.
    onTileMarkedForSwap(c.b(), 0);
    EXPECT_EQ(c.host.shown, std::vector<std::string>{
                                "Under the classic rules Swap Tiles exchanges the whole rack."});
}

TEST(Swap, NetworkedSwapNeverEmptiesBagEntriesOnThePeer) {
    Game g;
    g.networked(2);
    g.play().game.toMove = Side::Upper;
    g.ui().upperBanner.visible = true;
    g.ui().playerOneBanner.visible = false;
    g.b().options.automation = 0;
    g.toRack(true, 1, 40);
    onSwap(g.b());
    // Each paced message must name a value, and the clear message for upper slot 1 is sent exactly
    // once.
    g.host.pump();  // the messages paced for the peer
    for (const std::string& m : g.socket.sent)
        EXPECT_EQ(m.find("//VALUE=//END"), std::string::npos) << m;
    EXPECT_EQ(
        std::count(g.socket.sent.begin(), g.socket.sent.end(), "&CLRCOMPPIECE//PIECE= 1//END"), 1);
    EXPECT_FALSE(upperToMove(g.play().game));
    expectEveryTileInOnePlace(g.b());
}

TEST(Swap, TakesBackTilesLaidThisTurnFirst) {
    Game g;
    g.b().options.automation = 0;
    g.useWords({});
    g.toRack(false, 1, 5);
    g.toRack(false, 2, 20);
    // Clicking tile index 4, then the board, lays tile 5 on a square this turn. The swap must
    // first lift it back, so no square is left holding a laid tile.
    onTileClicked(g.b(), 4);
    onBoardClicked(g.b(), 4000, 4000);
    onSwap(g.b());
    for (int c = 1; c <= 15; ++c)
        for (int r = 1; r <= 15; ++r) EXPECT_TRUE((g.play().game.tileLaid(c, r) == 0));
    expectEveryTileInOnePlace(g.b());
}

// A board where the hint finds a word: an earlier A, a rack with T.
void hintGame(Game& g) {
    g.b().options.automation = 0;
    g.play().game.firstWordPlayed = true;
    g.useWords({"AT"});
    // An A at the centre, with a T in slot 1 and an L in slot 2, so the hint can make "AT".
    g.toBoard(1, 8, 8);
    g.toRack(false, 1, 81);
    g.toRack(false, 2, 48);
}

TEST(runHint, Refusals) {
    Game g;
    // The three refusals come in order: on the first move, then with a blank on the rack, then
    // while the computer is to move.
    onHint(g.b());
    g.play().game.firstWordPlayed = true;
    g.toRack(false, 1, 100);
    onHint(g.b());
    g.play().game.toMove = Side::Upper;
    onHint(g.b());
    EXPECT_EQ(g.host.shown, (std::vector<std::string>{"Can't give a hint on the first move",
                                                      "Can't give a hint when a tile is blank",
                                                      "Computer is thinking"}));
}

TEST(runHint, AHintShownAndClearedChangesNothingAndPlayedScoresAsByHand) {
    // An A on (3, 8): the T of "AT" lands on a double letter either way.
    auto setUp = [](Game& g) {
        g.b().options.automation = 0;
        g.play().game.firstWordPlayed = true;
        g.useWords({"AT"});
        g.storeWords({"at"});
        g.toBoard(1, 3, 8);
        g.toRack(false, 1, 81);  // T
        g.toRack(false, 2, 48);  // L
        g.ui().wordsBox.text = "EARLIER";
        g.play().game.scores[0].total = 10;
    };
    Game g;
    setUp(g);
    const GameInPlay before = g.play();
    // holdBackground keeps the search from finishing, so the "HINT" banner can be seen while it
    // runs.
    g.host.holdBackground = true;
    onHint(g.b());
    g.host.pump();
    EXPECT_TRUE(g.ui().upperBanner.visible);  // while it searches
    EXPECT_EQ(g.ui().upperBanner.text, "            HINT");
    g.host.holdBackground = false;
    g.host.runBackground();
    g.host.pump();
    EXPECT_FALSE(g.ui().upperBanner.visible);
    EXPECT_EQ(g.host.shown.back(),
              "'AT' found. Now either touch the score button or touch the clear button");
    // What it would score, shown, with nothing used up or added.
    EXPECT_EQ(g.play().game.premiums, before.game.premiums);
    // The hint shows what AT would score, 3, without adding it: the total stays at 10 and no
    // premium is used.
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::round), "3");
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), "10");
    EXPECT_EQ(g.ui().wordsBox.text, "AT\r\n= 3");
    // Clearing the hint puts back the rack, the round score and the earlier words box text.
    onClear(g.b());
    EXPECT_EQ(g.play().game.premiums, before.game.premiums);
    EXPECT_EQ(g.play().game.rack(Side::PlayerOne), before.game.rack(Side::PlayerOne));
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::round), "");
    EXPECT_EQ(g.ui().wordsBox.text, "EARLIER");
    expectEveryTileInOnePlace(g.b());

    onHint(g.b());
    g.host.pump();
    // Scoring the hinted word counts it as if it had been laid by hand, so the total rises from 10
    // to 13.
    onScoreWord(g.b());
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::round), "3");  // A 1 + T 1 doubled
    EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), "13");
    expectEveryTileInOnePlace(g.b());
}

TEST(runHint, ARejectedHintLeavesNoGhostTiles) {
    Game g;
    hintGame(g);
    // With "AT" missing from the store outside a two-player game, scoring the hint asks to add it.
    // Answering no must return the hinted tiles without losing any.
    g.play().twoPlayer = false;  // "AT" is not in the store: the player refuses to add it
    onHint(g.b());
    g.host.pump();
    ASSERT_TRUE(g.play().hintShown);
    g.host.answers = {false};
    onScoreWord(g.b());
    EXPECT_TRUE(g.host.showed("AT not found. Do you want to add it to the dictionary?"));
    expectEveryTileInOnePlace(g.b());
}

TEST(runHint, ClearAfterStopHintStillRestoresTheRack) {
    Game g;
    hintGame(g);
    onHint(g.b());
    g.host.pump();
    ASSERT_TRUE(g.play().hintShown);
    // Stopping the hint before clearing must not lose track of where the hinted tiles came from:
    // tile 81 still returns to slot 1.
    onStopHint(g.b());
    onClear(g.b());
    EXPECT_EQ(g.play().game.tileInSlot(Side::PlayerOne, 1), 81);
    expectEveryTileInOnePlace(g.b());
}

TEST(runHint, StopDuringTheSearchLeavesEverythingAsItWas) {
    Game g;
    g.b().options.automation = 0;
    g.play().game.firstWordPlayed = true;
    g.useWords({});
    g.toBoard(1, 8, 8);
    g.toRack(false, 1, 81);
    g.host.holdBackground = true;
    onHint(g.b());
    g.host.pump();
    // With the search still held, pressing Hint again starts no second search. Only one "Hint not
    // found" appears once the background work runs.
    onHint(g.b());  // a second press while searching starts nothing
    onStopHint(g.b());
    g.host.runBackground();
    g.host.pump();
    EXPECT_EQ(std::count(g.host.shown.begin(), g.host.shown.end(), "Hint not found"), 1);
    EXPECT_EQ(g.play().game.tileInSlot(Side::PlayerOne, 1), 81);
    expectEveryTileInOnePlace(g.b());
}

TEST(runHint, SwapWhileAHintIsLaidOutLosesNoTile) {
    Game g;
    hintGame(g);
    onHint(g.b());
    g.host.pump();
    // Swapping while hinted tiles are laid out must still account for every tile.
    onSwap(g.b());
    expectEveryTileInOnePlace(g.b());
}

}  // namespace
}  // namespace wl::test
