// Receiving the peer's messages: order, cycles, re-entry, untrusted values, and a fuzz run.
#include <algorithm>
#include <chrono>
#include <functional>

#include "core/text.h"
#include "core/tileset.h"
#include "core/tiletext.h"
#include "network/messages.h"
#include "play/commands.h"
#include "play/gate.h"
#include "play/leave.h"
#include "play/receive.h"
#include "play/swap.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/connection.h"
#include "session/journal.h"
#include "session/optionspanel.h"
#include "session/savegame.h"
#include "session/sidewindows.h"
#include "table/record.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

// A game whose socket receives what the test writes.
struct Receiver : Game {
    Receiver() {
        networked(2);
        socket.onDataArrival = [this] { receiveMessages(b()); };
    }
    void arrive(const std::string& bytes) {
        socket.deliver(bytes);
        host.pump();
    }
};

TEST(Receive, MessagesApplyInTheOrderTheyWereSent) {
    Receiver r;
    r.arrive(msg::compFalse() + msg::myPieces(1, "A,1@5") + msg::compTrue());
    EXPECT_TRUE(upperToMove(r.play().game));
    EXPECT_EQ(r.play().game.tileInSlot(Side::PlayerOne, 1), 5);
    EXPECT_EQ(r.ui().upperBanner.text, "      PLAYER TWO");  // six blanks on the receiving copy
    // The move is Player Two's, here: the peer can neither hand it over nor take it back.
    r.arrive(msg::compTrue() + msg::compFalse());
    EXPECT_TRUE(upperToMove(r.play().game));
    EXPECT_TRUE(r.b().link.received.empty());
    EXPECT_FALSE(r.b().link.receiving);
}

// The peer's move shows its markers a while; what it sent after waits for them to go, and
// reading goes on then, with no wait inside the reading handler.
TEST(Receive, WhatFollowsThePeersMarkedMoveIsReadOnceTheMarkersGo) {
    Receiver r;
    r.b().options.automation = 1;
    r.play().game.toMove = Side::Upper;
    r.toRack(true, 1, 5);
    r.socket.deliver(msg::scoreBoard(8, 8, 5) + msg::showPieces() + msg::compFalse());
    r.host.pumpEvents();
    EXPECT_TRUE(r.ui().moveMarkers[1].visible);
    EXPECT_TRUE(upperToMove(r.play().game));
    EXPECT_FALSE(r.b().link.receiving);
    EXPECT_EQ(r.host.handlersRunning, 0);
    const double marked = r.host.clock;
    r.host.pump();
    EXPECT_GE(r.host.clock - marked, 2.0);
    EXPECT_FALSE(r.ui().moveMarkers[1].visible);
    EXPECT_FALSE(upperToMove(r.play().game));
    EXPECT_TRUE(r.b().link.received.empty());
    expectEveryTileInOnePlace(r.b());
}

// A classic Player 1 names the turn twice when it hands over (its pass, then the start of
// Player Two's turn): one turn is one turn however many messages name it, so three passes
// do not end the game here while the other copy plays on.
TEST(Receive, ATurnNamedTwiceIsOneTurn) {
    Receiver r;
    r.play().game.tilesAtHandOver = 0;  // a game under way, Player 1 to move
    startJournal(r.b());
    const std::string classicPass = msg::compTrue() + msg::compTrue() + msg::pass();
    r.arrive(classicPass);
    ASSERT_TRUE(upperToMove(r.play().game));
    onPass(r.b());
    ASSERT_FALSE(upperToMove(r.play().game));
    r.arrive(classicPass);
    EXPECT_TRUE(upperToMove(r.play().game));
    EXPECT_FALSE(r.play().game.gameOver);
    EXPECT_EQ(journal(r.b()).turns.size(), 3u);
    EXPECT_EQ(r.play().game.scorelessTurns, 3);
}

// A classic copy keeps no end: after the game has ended here it may hand the turn over and
// play a word, and this copy follows, so that the two boards stay one. The move list and
// the kept game end where the game did.
TEST(Receive, AClassicPeerPlayingOnAfterTheEndIsFollowed) {
    Receiver r;
    r.toRack(false, 1, 5);  // the peer, Player 1, holds an A
    r.toRack(true, 1, 46);  // this copy's player a T
    r.play().game.toMove = Side::Upper;
    showGameOver(r.b().play, r.b().ui);
    const std::string moves = r.ui().movesWindow.text;
    r.arrive(msg::compFalse() + msg::scoreBoard(8, 8, tileText(5)) +
             msg::player1Tile(squareLeft(8), 4, " 4746") + msg::applyScore() +
             msg::totals1("2", "", "2") + msg::myPieces(1, tileText(6)) + msg::clearPc(6) +
             msg::player1Tile(slotLeft(1), 5, "9200") + msg::compTrue());
    EXPECT_EQ(r.play().game.tileOnBoard(8, 8), 5);
    EXPECT_EQ(r.play().game.tileInSlot(Side::PlayerOne, 1), 6);
    EXPECT_FALSE(r.play().game.inBag(6));
    EXPECT_EQ(shownScore(r.b(), Side::PlayerOne, &SideScores::total), "2");
    EXPECT_TRUE(upperToMove(r.play().game));
    EXPECT_TRUE(r.play().game.gameOver);
    EXPECT_EQ(r.ui().movesWindow.text, moves);
    EXPECT_FALSE(r.host.showed(
        "The other player's copy of the game sent a move that this game cannot apply. The "
        "move was left out, so the two games may no longer match."));
    expectEveryTileInOnePlace(r.b());
}

// A classic copy names the first blank it lays "@99", though it is blank 100: this copy
// keeps that name in its saved game, as the classic copy's saved game has it, and keeps it
// through a save and a load; a blank laid here goes by its own number.
TEST(Receive, ABlankKeepsTheNameThePeerGaveIt) {
    Receiver r;
    r.toRack(false, 1, 100);
    r.toRack(false, 2, 99);
    auto named = [](const std::vector<std::string>& lines, const std::string& text) {
        return std::count(lines.begin(), lines.end(), text);
    };
    // The game loaded by a copy of its own, saved again.
    auto reloaded = [](const std::vector<std::string>& lines) {
        Receiver fresh;
        applySavedGame(fresh.b(), lines);
        expectEveryTileInOnePlace(fresh.b());
        return savedGameLines(fresh.b());
    };
    r.arrive(msg::scoreBoard(8, 8, "BLANK@100") +
             msg::blnk0(squareLeft(8), squareTop(8), 8, 8, "E0@99") +
             msg::player1Tile(squareLeft(8), 99, " 4746"));
    // Saved before the commit, the blank laid this move goes by its own number.
    const std::vector<std::string> laid = savedGameLines(r.b());
    EXPECT_EQ(named(laid, "E0@100"), 1);
    EXPECT_EQ(reloaded(laid), laid);
    r.arrive(msg::applyScore());
    ASSERT_EQ(r.play().game.tileOnBoard(8, 8), 100);
    const std::vector<std::string> saved = savedGameLines(r.b());
    EXPECT_EQ(named(saved, "E0@99"), 1);
    EXPECT_EQ(named(saved, "E0@100"), 0);
    EXPECT_EQ(reloaded(saved), saved);
    // The classic copy puts the first box away once blank 99 is off the board, so the other
    // blank goes by "@99" too.
    r.arrive(msg::scoreBoard(9, 8, "BLANK@99") +
             msg::blnk0(squareLeft(9), squareTop(8), 9, 8, "X0@99") +
             msg::player1Tile(squareLeft(9), 98, " 4746") + msg::applyScore());
    const std::vector<std::string> both = savedGameLines(r.b());
    EXPECT_EQ(named(both, "E0@99"), 1);
    EXPECT_EQ(named(both, "X0@99"), 1);
    EXPECT_EQ(reloaded(both), both);
    expectEveryTileInOnePlace(r.b());
}

// A swap may draw some of the tiles it gave back: the record here lists every tile given
// back, as the swapping copy's does, and a swap that drew all of its own is still a swap.
TEST(Receive, APeersSwapIsRecordedWithEveryTileGivenBack) {
    for (const int drawnBack : {1, 7}) {
        SCOPED_TRACE(drawnBack);
        Receiver r;
        for (int k = 1; k <= 7; ++k) r.toRack(false, k, 30 + k);
        startJournal(r.b());
        std::string m;
        for (int k = 1; k <= 7; ++k)
            m += msg::movePiece(29 + k) + msg::setPiece(30 + k, initialTileText(30 + k)) +
                 "&SETPIECE//INDEX=" + std::to_string(k) + "//VALUE=//END";
        for (int k = 1; k <= 7; ++k) {
            const int n = k <= drawnBack ? 30 + k : 50 + k;
            m += msg::myPieces(k, tileText(n)) + msg::clearPc(n) +
                 msg::player1Tile(slotLeft(k), n - 1, "9200");
        }
        r.arrive(m + msg::compTrue() + msg::tradedTiles());
        ASSERT_FALSE(journal(r.b()).turns.empty());
        const Turn& swap = journal(r.b()).turns.back();
        EXPECT_EQ(swap.kind, TurnKind::Swap);
        EXPECT_EQ(swap.changed.size(), lettersOf({31, 32, 33, 34, 35, 36, 37}).size());
    }
}

// While this copy's player has the move, a move of the peer's changes nothing here: its
// tiles, its rack, the bag, the board and the turn stay, and the player is told once.
TEST(Receive, APeersMoveOutOfTurnChangesNothing) {
    Receiver r;
    r.toRack(false, 1, 5);  // Player 1, the peer, holds tile 5 (A)
    r.toRack(true, 1, 20);
    r.play().game.tilesAtHandOver = 0;
    startJournal(r.b());
    r.arrive(msg::compTrue());  // the peer hands over: Player Two, here, has the move
    ASSERT_TRUE(upperToMove(r.play().game));
    const GameModel before = r.play().game;
    const std::pair<const char*, std::string> moves[] = {
        {"a tile laid", msg::scoreBoard(8, 8, 5)},
        {"a premium used", msg::boardX(8, 8)},
        {"a rack slot filled", msg::myPieces(2, 30)},
        {"a tile drawn from the bag", msg::clearPc(30)},
        {"a rack slot emptied", msg::clrMyPiece(1)},
        {"a tile back to the bag", msg::setPiece(5, "A,1")},
        {"a word declined", msg::sendMsg()},
        {"the turn taken back", msg::compFalse()},
    };
    for (const auto& [name, bytes] : moves) {
        SCOPED_TRACE(name);
        r.arrive(bytes);
        EXPECT_EQ(r.play().game, before);
    }
    r.arrive(msg::applyScore());
    EXPECT_EQ(r.play().game.tileOnBoard(8, 8), 0);
    EXPECT_EQ(
        std::count_if(r.host.shown.begin(), r.host.shown.end(),
                      [](const std::string& s) { return s.find("left out") != std::string::npos; }),
        1);
    // Its own turn is the peer's again once this copy's player has moved.
    onPass(r.b());
    r.arrive(msg::myPieces(2, 30) + msg::clearPc(30));
    EXPECT_EQ(r.play().game.tileInSlot(Side::PlayerOne, 2), 30);
}

TEST(Receive, ASwapArrivingInOneBurstLeavesTheSameBag) {
    // Tile 40 goes back to the bag from slot 2 and is drawn again into slot 1.
    Receiver r;
    r.play().game.tiles[40] = {Place::outOfPlay(), 0};
    r.play().game.tiles[41] = {Place::outOfPlay(), 0};
    std::string burst;
    burst += msg::movePiece(40) + msg::setPiece(41, "I,1") + msg::clrCompPiece(1);
    burst += msg::movePiece(39) + msg::setPiece(40, "I,1") + msg::clrCompPiece(2);
    burst += msg::compPieces(1, "I,1@40") + msg::clearPc(40) + msg::compTile(1050, 39);
    r.arrive(burst);
    EXPECT_FALSE(r.play().game.inBag(40));
    EXPECT_TRUE(r.play().game.inBag(41));
    EXPECT_EQ(r.ui().tilePictures[39].left, 1050);
    EXPECT_EQ(r.socket.reads, 2);  // one read, and one that finds no more
}

TEST(Receive, SplitMessageWaitsForItsEnd) {
    Receiver r;
    r.toRack(false, 1, 20);
    const std::string m = msg::scoreBoard(7, 8, "E,1@20");
    r.arrive(m.substr(0, 10));
    EXPECT_TRUE((r.play().game.tileLaid(7, 8) == 0));
    EXPECT_EQ(r.b().link.received, m.substr(0, 10));
    r.arrive(m.substr(10));
    EXPECT_EQ(r.play().game.tileLaid(7, 8), 20);
    EXPECT_TRUE(r.b().link.received.empty());
}

// A message cut short by a lost connection goes with it: the next connection's first
// message is read whole, not run into the old half.
TEST(Receive, APartMessageIsDroppedWithTheConnection) {
    Receiver r;
    r.toRack(false, 1, 20);
    const std::string m = msg::scoreBoard(7, 8, "E,1@20");
    r.arrive(m.substr(0, 10));
    peerClosed(r.b());
    EXPECT_TRUE(r.b().link.received.empty());
    r.arrive(m);
    EXPECT_EQ(r.play().game.tileLaid(7, 8), 20);
    EXPECT_TRUE(r.b().link.received.empty());
}

TEST(Receive, DataArrivingWhileANoticeIsOpenIsApplied) {
    Receiver r;
    // The notice of the peer's pass is open; meanwhile more data and its event arrive.
    r.socket.deliver(msg::pass());
    r.host.onMessage = [&] { r.socket.deliver(msg::compTrue()); };
    r.host.pump();
    EXPECT_TRUE(r.host.showed("Player Passed"));
    EXPECT_TRUE(upperToMove(r.play().game));
    EXPECT_FALSE(r.b().link.receiving);
}

TEST(Receive, EveryKindOfMessageApplies) {
    Receiver r;
    r.toRack(false, 2, 5);   // Player One, who has the move, holds tile 5 (A,1),
    r.toRack(false, 3, 20);  // tile 20 and the first blank
    r.toRack(false, 4, 99);
    r.ui().tilePictures[19].left = squareLeft(2);       // tile 20 drawn where it was laid
    r.play().game.tiles[41] = {Place::outOfPlay(), 0};  // tile 41 left the game
    r.arrive(msg::setPiece(5, "A,1") + msg::clrMyPiece(2) + msg::compPieces(3, "Z,10@98") +
             msg::clearPc(98) + msg::boardX(1, 1) + msg::totalsC("12", "50", "112") +
             msg::totals1("3", "", "7") + msg::scoreBoard(8, 8, "BLANK@99") +
             msg::blnk0(5730, 4746, 8, 8, "E0@99") + msg::clearPiece(19, 2190, 9200) +
             msg::moveCompPieces(40) + msg::movePiece(41) + msg::chat("<b>hello</b>"));
    EXPECT_TRUE(r.play().game.inBag(5));
    EXPECT_EQ(r.play().game.tileInSlot(Side::PlayerOne, 2), 0);
    EXPECT_FALSE(r.play().game.inBag(98));
    EXPECT_EQ(r.play().game.premiums[1][1], Premium::None);
    EXPECT_EQ(r.play().game.tileInSlot(Side::Upper, 3), 98);
    EXPECT_EQ(shownScore(r.b(), Side::Upper, &SideScores::total), "112");
    EXPECT_EQ(shownScore(r.b(), Side::PlayerOne, &SideScores::bonus),
              "");  // an empty box stays empty
    EXPECT_EQ(r.ui().blankBoxes[0].text, " E");
    EXPECT_EQ(r.play().game.tileLaid(8, 8), 99);
    EXPECT_EQ(r.play().game.tiles[99].blankLetter, 'E');
    EXPECT_TRUE(r.play().blankInUse[0]);
    EXPECT_EQ(r.ui().tilePictures[19].left, 2190);
    EXPECT_EQ(r.ui().tilePictures[40].left, kRejectParkLeft);
    EXPECT_EQ(r.ui().tilePictures[41].left, 15720);
    EXPECT_TRUE(r.ui().chatWindow.visible);
    EXPECT_EQ(r.ui().chatWindow.transcript, "<b>hello</b>\r\n");

    r.arrive(msg::applyScore() + msg::redoPieces(1, 1));
    EXPECT_EQ(r.play().game.tileOnBoard(8, 8), 99);
    EXPECT_EQ(r.play().game.tiles[99].blankLetter, 'E');
    EXPECT_EQ(r.play().game.tileInSlot(Side::PlayerOne, 4),
              0);  // the slot of a tile on the board for good
    EXPECT_EQ(r.play().game.premiums[1][1], premiumOfCode("3XWS"));
    r.arrive(msg::formSetup());
    EXPECT_EQ(r.play().game.tileOnBoard(8, 8), 0);
    EXPECT_TRUE(r.socket.sent.empty());  // nothing echoed back
    EXPECT_TRUE(r.host.shown.empty());   // and nothing refused
}

TEST(Receive, UntrustedValuesAreIgnored) {
    Receiver r;
    const std::string garbage[] = {
        "&MYPIECES//INDEX=0VALUE=A,1@5//END",
        "&MYPIECES//INDEX=99VALUE=x//END",
        "&CLRCOMPPIECE//PIECE= 8//END",
        "&SETPIECE//INDEX=101//VALUE=A,1//END",
        "&SETPIECE//INDEX=0//VALUE=A,1//END",
        "&CLEARPC//999//END",
        "&PLAYER1TILE//LEFT=1PIECE=100TOP=1//END",
        "&COMPTILE//LEFT=1PIECE=99999TOP=120//END",
        "&MOVEPIECE//INDEX=100//POS=15720//END",
        "&MOVECOMPPIECES//INDEX=5000//END",
        "&BOARDX//X=17//Y=1//END",
        "&SCOREBOARD//X=99//Y=99&VALUE=x//END",
        "&CLEARPIECE//PIECE=777LEFT=1//TOP=1//END",
        "&BLNK0//LEFT=1//TOP=1//SCX=99//SCY=1//TXT=x//END",
        "&BLANKC//X=1//END",
        "&TOTALSC//END",
        "&SETPIECE//VALUE=A,1//END",
        "&REDOPIECES//X=99999//Y=-3//END",
        "&SCOREBOARD//X=16//Y=3&VALUE=A,1@1//END",  // the margins are no squares
        "&BOARDX//X=0//Y=1//END",
        "&PLAYER1TILE//LEFT=99999PIECE=1TOP=120//END",  // off every axis
        "&COMPTILE//LEFT=1050PIECE=1TOP=99999//END",
        "&CLEARPIECE//PIECE=1LEFT=88888//TOP=1//END",
        "&BLNK0//LEFT=99999//TOP=1//SCX=8//SCY=8//TXT=E0@99//END",
    };
    const Control tile2 = r.ui().tilePictures[1];
    for (const std::string& m : garbage) r.arrive(m);
    EXPECT_TRUE(r.b().link.received.empty());
    for (int n = 1; n <= 100; ++n) EXPECT_TRUE(r.play().game.inBag(n));
    EXPECT_TRUE((r.play().game.tileLaid(16, 3) == 0));
    EXPECT_TRUE((r.play().game.tileLaid(8, 8) == 0));
    EXPECT_EQ(r.play().game.premiums[0][1], Premium::None);
    EXPECT_EQ(r.ui().tilePictures[1].left, tile2.left);
    EXPECT_EQ(r.ui().tilePictures[1].top, tile2.top);
}

// A message that would leave a text the game never writes, or move a tile the peer cannot
// move (one on the board, one laid this move, one on the other side's rack), changes
// nothing; a hand-over ends the move this copy still holds. The game stays sound.
TEST(Receive, ATileThePeerCannotMoveThereIsRefused) {
    const std::string refused[] = {
        msg::myPieces(3, "garbage"),
        msg::myPieces(3, "E0@99"),        // a blank's letter is no rack entry
        msg::myPieces(1, "I,1@40"),       // over the tile laid this move
        msg::compPieces(3, "J,8@46"),     // a tile on the board
        msg::myPieces(3, "A,1@5"),        // the tile laid this move
        msg::setPiece(6, "Q,10"),         // not the tile table's text
        msg::setPiece(46, "J,8"),         // on the board
        msg::setPiece(1, ""),             // empties the slot of the tile laid
        msg::scoreBoard(9, 8, "E,1@20"),  // from the other side's rack
        msg::scoreBoard(9, 8, "B,3@10"),  // from the bag
        msg::scoreBoard(9, 8, "x"),
        msg::blnk0(5730, 4746, 9, 8, "E,1@20"),  // no blank
        msg::blnk1(5730, 4746, 9, 8, "E0@99"),   // the other box's blank
    };
    for (const std::string& m : refused) {
        SCOPED_TRACE(m);
        Receiver r;
        r.toRack(false, 1, 5);
        r.toRack(false, 2, 99);
        r.toRack(true, 1, 20);
        r.toBoard(46, 7, 7);
        layTile(r.play(), 5, 8, 8);
        r.play().slotPicked[1] = true;
        const GameInPlay before = r.play();
        r.arrive(m);
        EXPECT_EQ(tilesIn(r.play(), Place::Kind::InBag), tilesIn(before, Place::Kind::InBag));
        EXPECT_EQ(r.play().game.rack(Side::PlayerOne), before.game.rack(Side::PlayerOne));
        EXPECT_EQ(r.play().game.rack(Side::Upper), before.game.rack(Side::Upper));
        EXPECT_EQ(tilesIn(r.play(), Place::Kind::Laid), tilesIn(before, Place::Kind::Laid));
        EXPECT_EQ(tilesIn(r.play(), Place::Kind::OnBoard), tilesIn(before, Place::Kind::OnBoard));
        EXPECT_EQ(r.play().game.problem(), std::nullopt);
        EXPECT_EQ(r.b().play.game.problem(), std::nullopt);
    }
    Receiver r;
    r.toRack(false, 1, 5);
    layTile(r.play(), 5, 16, 3);  // put in the margin
    r.play().slotPicked[1] = true;
    r.arrive(msg::compTrue());
    EXPECT_EQ(r.play().game.tileLaid(16, 3), 0);
    EXPECT_EQ(r.play().game.tileInSlot(Side::PlayerOne, 1), 5);
    EXPECT_EQ(r.b().play.game.problem(), std::nullopt);
}

TEST(Receive, APeersTileCommittedOverATakenSquareTakesIt) {
    // A classic copy lets its player lay a tile over one on the board and overwrites the
    // square: this copy follows, so the boards agree and every tile has one place.
    Receiver r;
    r.toBoard(46, 8, 8);
    r.toRack(false, 1, 5);
    layTile(r.play(), 5, 8, 8);
    r.arrive(msg::player1Tile(squareLeft(8), 4, " 4746") + msg::applyScore());
    EXPECT_EQ(r.play().game.tileOnBoard(8, 8), 5);
    EXPECT_EQ(r.play().game.tiles[46].place.kind, Place::Kind::OutOfPlay);
    EXPECT_EQ(r.play().game.problem(), std::nullopt);
    expectEveryTileInOnePlace(r.b());  // its picture is off the board too
}

TEST(Receive, ScoresArriveFieldByFieldAsTheSenderShowsThem) {
    struct Case {
        std::string round, bonus, total;     // as sent
        std::string shownRound, shownTotal;  // as shown here
    } cases[] = {
        {"12", "50", "112", "12", "112"}, {"", "", "", "", ""},  // empty boxes stay empty
        {"7", "", "10345", "7", "10345"},                        // five digits are not cut
        {"6", "", "-6", "6", "-6"},  // a copy that took a move back twice
        {"6", "", "12x", "6", "12"},      {"x", "", "1234567890", "0", "1234567890"},
    };
    for (const Case& c : cases) {
        Receiver r;
        r.play().game.scores[1].total = 777;
        r.arrive(msg::totalsC(c.round, c.bonus, c.total));
        EXPECT_EQ(shownScore(r.b(), Side::Upper, &SideScores::total), c.shownTotal) << c.total;
        EXPECT_EQ(shownScore(r.b(), Side::Upper, &SideScores::round), c.shownRound) << c.total;
        EXPECT_EQ(shownScore(r.b(), Side::Upper, &SideScores::bonus), c.bonus) << c.total;
    }
}

// What a copy that follows the classic messages to the letter sends, applied here without
// losing or doubling a tile; a game saved afterwards loads.
TEST(Receive, ACopyFollowingTheClassicMessages) {
    struct Case {
        const char* name;
        int role;  // this copy's
        std::function<void(Receiver&)> state;
        std::function<std::string()> sent;
        std::function<void(Receiver&)> check;
    } cases[] = {
        {"Player One swaps: an empty value empties a slot, not the bag", 2,
         [](Receiver& r) {
             for (int k = 1; k <= 7; ++k) r.toRack(false, k, 30 + k);
         },
         [] {
             std::string m;
             for (int k = 1; k <= 7; ++k) {
                 const int n = 30 + k;
                 m += msg::movePiece(n - 1) + msg::setPiece(n, initialTileText(n));
                 m += "&SETPIECE//INDEX=" + std::to_string(k) + "//VALUE=//END";
             }
             for (int k = 1; k <= 7; ++k)
                 m += msg::myPieces(k, tileText(50 + k)) + msg::clearPc(50 + k) +
                      msg::player1Tile(slotLeft(k), 49 + k, "9200");
             return m + msg::compTrue() + msg::tradedTiles();
         },
         [](Receiver& r) {
             for (int n = 1; n <= 7; ++n) EXPECT_TRUE(r.play().game.inBag(n)) << n;
             for (int k = 1; k <= 7; ++k)
                 EXPECT_EQ(r.play().game.tileInSlot(Side::PlayerOne, k), 50 + k);
         }},
        {"Player Two's word declined: the turn named, the slots cleared, the tiles kept", 1,
         [](Receiver& r) {
             r.play().game.toMove = Side::Upper;
             for (int k = 1; k <= 7; ++k) r.toRack(true, k, 30 + k);
         },
         [] {
             std::string m = msg::scoreBoard(8, 8, tileText(31)) +
                             msg::player1Tile(squareLeft(8), 30, " 4746") +
                             msg::scoreBoard(9, 8, tileText(32)) +
                             msg::player1Tile(squareLeft(9), 31, " 4746");
             // As a classic Player 2 declines: the side to move named again, then each tile's
             // slot cleared and its picture hidden, though that copy keeps them.
             m += msg::sendMsg() + msg::compTrue();
             for (int k = 1; k <= 2; ++k) m += msg::clrCompPiece(k) + msg::moveCompPieces(29 + k);
             for (int k = 1; k <= 7; ++k) m += msg::clearPiece(29 + k, slotLeft(k), kUpperRackTop);
             return m + msg::clrScoreBoard() + msg::compFalse() + msg::totalsC("4", "", "0") +
                    msg::totals1("", "", "") + msg::applyScore();
         },
         [](Receiver& r) {
             for (int k = 1; k <= 7; ++k)
                 EXPECT_EQ(r.play().game.tileInSlot(Side::Upper, k), 30 + k);
             EXPECT_TRUE((r.play().game.tileLaid(8, 8) == 0));
             EXPECT_TRUE((r.play().game.tileOnBoard(8, 8) == 0));
         }},
        {"Player One shuffles a rack with empty slots", 2,
         [](Receiver& r) {
             for (int k = 1; k <= 5; ++k) r.toRack(false, k, 30 + k);
         },
         [] {
             // The shuffled order: "", 35, 31, "", 33, 32, 34.
             const int order[] = {0, 0, 35, 31, 0, 33, 32, 34};
             std::string m;
             for (int k = 1; k <= 7; ++k)
                 m += order[k] == 0 ? msg::clrMyPiece(k)
                                    : msg::myPieces(k, tileText(order[k])) +
                                          msg::player1Tile(slotLeft(k), order[k] - 1, "9200");
             return m;
         },
         [](Receiver& r) {
             const int order[] = {0, 0, 35, 31, 0, 33, 32, 34};
             for (int k = 1; k <= 7; ++k)
                 EXPECT_EQ(r.play().game.tileInSlot(Side::PlayerOne, k), order[k]) << k;
         }},
        {"Player One moves a tile just put down: nothing empties its first square", 2,
         [](Receiver& r) { r.toRack(false, 1, 31); },
         [] {
             return msg::scoreBoard(8, 8, tileText(31)) +
                    msg::player1Tile(squareLeft(8), 30, " 4746") +
                    msg::scoreBoard(9, 8, tileText(31)) +
                    msg::player1Tile(squareLeft(9), 30, " 4746") +
                    msg::clearPiece(30, slotLeft(1), kLowerRackTop) + msg::clrScoreBoard();
         },
         [](Receiver& r) {
             EXPECT_TRUE((r.play().game.tileLaid(8, 8) == 0));
             EXPECT_EQ(r.play().game.tileInSlot(Side::PlayerOne, 1), 31);
         }},
        {"the first blank put down shows its letter in the first box, though it is tile 100", 2,
         [](Receiver& r) { r.toRack(false, 1, 100); },
         [] {
             return msg::scoreBoard(8, 8, "BLANK@100") +
                    msg::blnk0(squareLeft(8), squareTop(8), 8, 8, "E0@99") +
                    msg::player1Tile(squareLeft(8), 99, " 4746");
         },
         [](Receiver& r) {
             EXPECT_EQ(r.play().game.tileLaid(8, 8), 100);
             EXPECT_EQ(r.play().game.tiles[100].blankLetter,
                       'E');  // the letter is the laid blank's
             EXPECT_EQ(r.ui().blankBoxes[1].text, " E");
             // Taken back, so that every tile stands on its rack for the checks below.
             r.arrive(msg::clearPiece(99, slotLeft(1), kLowerRackTop) + msg::clrScoreBoard() +
                      msg::clearBlnk0());
         }},
        {"the computer trades: new tiles are drawn over the old", 1,
         [](Receiver& r) {
             r.play().game.toMove = Side::Upper;
             for (int k = 1; k <= 7; ++k) r.toRack(true, k, 20 + k);
         },
         [] {
             std::string m;
             for (int k = 1; k <= 7; ++k)
                 m += msg::compPieces(k, tileText(40 + k)) + msg::clearPc(40 + k);
             for (int k = 1; k <= 7; ++k) m += msg::compTile(slotLeft(k), 39 + k);
             return m + msg::compFalse() + msg::tradedTiles();
         },
         [](Receiver& r) {
             for (int k = 1; k <= 7; ++k)
                 EXPECT_EQ(r.play().game.tileInSlot(Side::Upper, k), 40 + k);
             for (int n = 21; n <= 27; ++n) EXPECT_FALSE(r.play().game.inBag(n)) << n;
         }},
        {"a hint laid out by the mover and scored: its slots are drawn again", 2,
         [](Receiver& r) {
             for (int k = 1; k <= 7; ++k) r.toRack(false, k, 30 + k);
         },
         [] {
             // The hint took slots 1 to 3 out of the rack there, and no message said so.
             std::string m = msg::showPieces() + msg::boardX(8, 8) + msg::applyScore() +
                             msg::totalsC("", "", "") + msg::totals1("10", "", "20") +
                             msg::applyScore();
             for (int k = 1; k <= 3; ++k)
                 m += msg::myPieces(k, tileText(50 + k)) + msg::clearPc(50 + k);
             for (int k = 1; k <= 7; ++k)
                 m += msg::player1Tile(slotLeft(k), (k <= 3 ? 50 : 30) + k - 1, "9200");
             return m + msg::showPieces() + msg::compTrue();
         },
         [](Receiver& r) {
             for (int k = 1; k <= 3; ++k)
                 EXPECT_EQ(r.play().game.tileInSlot(Side::PlayerOne, k), 50 + k);
             EXPECT_TRUE(upperToMove(r.play().game));
         }},
        {"a new game after the end: its first turn comes before the table is set up", 2,
         [](Receiver& r) {
             showGameOver(r.b().play, r.b().ui);
             r.arrive(msg::compFalse() + msg::pass());  // the other copy played on
         },
         [] {
             std::string m = msg::compTrue() + msg::formSetup();
             for (int k = 1; k <= 7; ++k) m += msg::myPieces(k, tileText(k)) + msg::clearPc(k);
             for (int k = 1; k <= 7; ++k) m += msg::player1Tile(slotLeft(k), k - 1, "9200");
             for (int k = 1; k <= 7; ++k)
                 m += msg::compPieces(k, tileText(10 + k)) + msg::clearPc(10 + k);
             for (int k = 1; k <= 7; ++k) m += msg::compTile(slotLeft(k), 9 + k);
             return m + msg::clearBlnk0() + msg::clearBlnk1();
         },
         [](Receiver& r) {
             EXPECT_FALSE(r.play().game.gameOver);
             EXPECT_TRUE(upperToMove(r.play().game));
             EXPECT_TRUE(r.ui().upperBanner.visible);
             EXPECT_FALSE(r.ui().playerOneBanner.visible);
             EXPECT_FALSE(r.host.showed("Player Passed"));
         }},
        {"Player One swaps with a tile laid: it goes back to the bag off its square", 2,
         [](Receiver& r) {
             r.toRack(false, 1, 31);
             r.toRack(false, 2, 32);
             layTile(r.play(), 31, 8, 8);
             r.play().slotPicked[1] = true;
         },
         [] {
             std::string m;
             for (int k = 1; k <= 2; ++k)
                 m += msg::movePiece(29 + k) + msg::setPiece(30 + k, initialTileText(30 + k)) +
                      "&SETPIECE//INDEX=" + std::to_string(k) + "//VALUE=//END";
             for (int k = 1; k <= 7; ++k)
                 m += msg::myPieces(k, tileText(50 + k)) + msg::clearPc(50 + k);
             for (int k = 1; k <= 7; ++k) m += msg::player1Tile(slotLeft(k), 49 + k, "9200");
             return m + msg::compTrue() + msg::tradedTiles();
         },
         [](Receiver& r) {
             EXPECT_TRUE((r.play().game.tileLaid(8, 8) == 0));
             EXPECT_TRUE(r.play().game.inBag(31));
             for (int k = 1; k <= 7; ++k)
                 EXPECT_EQ(r.play().game.tileInSlot(Side::PlayerOne, k), 50 + k);
         }},
        {"totals taken back twice go below zero",
         1,
         {},
         [] { return msg::totals1("2", "", "-4"); },
         [](Receiver& r) {
             EXPECT_EQ(shownScore(r.b(), Side::PlayerOne, &SideScores::total), "-4");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver r;
        r.networked(c.role);
        if (c.state) c.state(r);
        r.arrive(c.sent());
        c.check(r);
        EXPECT_FALSE(r.host.showed(
            "The other player's copy of the game sent a move that this game cannot apply. The "
            "move was left out, so the two games may no longer match."));
        expectEveryTileInOnePlace(r.b());
        onSaveGame(r.b());
        onLoadGame(r.b());
        EXPECT_EQ(r.host.shown.back().rfind("Game Loaded. Now connect", 0), 0u);
    }
}

// A chat line is shown whole, however TCP splits it; only a line beyond any chat line's
// size ends the connection.
TEST(Receive, ALongChatLineInSmallReads) {
    Receiver r;
    const std::string line(5000, 'z');
    const std::string m = msg::chat(line);
    for (size_t at = 0; at < m.size(); at += 1460) r.arrive(m.substr(at, 1460));
    EXPECT_EQ(r.ui().chatWindow.transcript, line + "\r\n");
    EXPECT_TRUE(r.b().link.up);
    EXPECT_FALSE(r.host.showed(
        "The other player sent more than any message can hold, so the connection was closed."));
    Receiver big;
    big.arrive(msg::chat(std::string(kMaxReceivedChatLine, 'y')));
    EXPECT_EQ(big.ui().chatWindow.transcript.size(), kMaxReceivedChatLine + 2);
}

// A flood is read some chunks at a time, the window's events running between: the rest is
// read on from the event loop, with no data-arrival event to start it.
TEST(Receive, WhatIsLeftAfterAReadingTurnIsStillHandled) {
    Receiver r;
    r.toRack(false, 1, 5);
    r.socket.inbox = "&junk";
    while (r.socket.inbox.size() < (kReadsPerTurn + 1) * kReadChunkBytes)
        r.socket.inbox += msg::chat("x");
    r.socket.inbox += msg::pass() + msg::setPiece(5, "A,1");
    receiveMessages(r.b());
    EXPECT_FALSE(r.play().game.inBag(5));
    EXPECT_EQ(r.socket.reads, kReadsPerTurn);
    EXPECT_LE(r.b().link.received.size(), kMaxMessageBytes);
    r.host.pump();
    EXPECT_TRUE(r.host.showed("Player Passed"));
    EXPECT_TRUE(r.play().game.inBag(5));
    EXPECT_TRUE(r.b().link.received.empty());
}

// While the notice of a left-out move is open, what the peer sends next is still read.
// So is a notice of what the peer did: its pass, its swap, its word not found.
TEST(Receive, TheNoticeOfALeftOutMoveDoesNotHoldUpReading) {
    for (const std::string& notice :
         {msg::myPieces(3, "garbage"), msg::pass(), msg::tradedTiles(), msg::sendMsg()}) {
        SCOPED_TRACE(notice);
        Receiver r;
        r.toRack(false, 1, 5);
        bool readWhileOpen = false;
        r.host.onMessage = [&] {
            r.socket.inbox += msg::setPiece(5, "A,1");
            receiveMessages(r.b());  // the data-arrival event the open box lets run
            readWhileOpen = r.play().game.inBag(5);
        };
        r.arrive(notice);
        ASSERT_EQ(r.host.shown.size(), 1u);
        EXPECT_TRUE(readWhileOpen);
    }
}

TEST(Receive, JunkDoesNotGrowTheBuffer) {
    Receiver r;
    std::string junk(1 << 20, 'j');
    for (int i = 0; i < 4; ++i) r.arrive(junk);
    EXPECT_LE(r.b().link.received.size(), kMaxMessageBytes);
    r.arrive(msg::compTrue());
    EXPECT_TRUE(upperToMove(r.play().game));
}

TEST(Receive, ABlankCancelledOnThePeerTakesTheMoveBackSilently) {
    Receiver r;
    r.toRack(true, 2, 99);
    r.toRack(true, 3, 5);
    r.play().game.toMove = Side::Upper;
    layTile(r.play(), 99, 8, 8);
    layTile(r.play(), 5, 9, 8);
    r.ui().tilePictures[4].left = squareLeft(9);
    r.ui().tilePictures[4].top = squareTop(8);
    r.arrive(msg::blankC(8, 8));
    EXPECT_TRUE(r.host.shown.empty());  // nobody here is asked for a letter
    EXPECT_TRUE((r.play().game.tileLaid(8, 8) == 0));
    EXPECT_TRUE((r.play().game.tileLaid(9, 8) == 0));
    EXPECT_EQ(r.ui().tilePictures[4].left, slotLeft(3));
    EXPECT_TRUE(r.socket.sent.empty());  // and nothing is echoed
    expectEveryTileInOnePlace(r.b());
}

TEST(Connection, ConnectWaitsAndReports) {
    Game g;
    g.ui().portField.text = "7301";
    g.ui().addressField.text = "127.0.0.1";
    g.socket.connectState = Socket::Closed;
    onConnectMenu(g.b());
    EXPECT_EQ(g.host.shown, std::vector<std::string>{"Unable to connect"});
    EXPECT_EQ(std::string(connectCaption(g.b().link)), "Connect");

    // Refused, or never answered within the wait: the panel stays ready to try again.
    for (int state : {Socket::Error, Socket::Connecting}) {
        g.host.shown.clear();
        g.socket.connectState = state;
        const double start = g.host.clock;
        onConnectMenu(g.b());
        g.host.pump();
        EXPECT_EQ(g.host.shown, std::vector<std::string>{"Unable to connect"}) << state;
        EXPECT_FALSE(g.b().link.up) << state;
        EXPECT_EQ(std::string(connectCaption(g.b().link)), "Connect") << state;
        EXPECT_LE(g.host.clock - start, 10.1) << state;
    }

    // The wait is timers between handlers: nothing runs inside the one that connected, and
    // commands are refused until the answer comes.
    g.socket.connectState = Socket::Connecting;
    g.host.shown.clear();
    enter(g.b(), Entry::Command, onConnectMenu);
    EXPECT_EQ(g.host.handlersRunning, 0);
    EXPECT_TRUE(g.b().playout.busy());
    enter(g.b(), Entry::Command, onNewGame);
    g.socket.st = Socket::Connected;
    g.host.pump();
    EXPECT_EQ(g.host.shown, std::vector<std::string>{"Please wait: the game is busy"});
    EXPECT_TRUE(g.b().link.up);
    EXPECT_TRUE(g.play().connectRequested);
    onConnectMenu(g.b());
    EXPECT_FALSE(g.b().link.up);

    g.socket.connectState = Socket::Connected;
    onConnectMenu(g.b());
    EXPECT_TRUE(g.b().link.up);
    EXPECT_EQ(std::string(connectCaption(g.b().link)), "Disconnect");
    EXPECT_TRUE(g.play().connectRequested);
    onConnectMenu(g.b());
    EXPECT_FALSE(g.b().link.up);
    EXPECT_EQ(std::string(connectCaption(g.b().link)), "Connect");

    g.ui().portField.text = "73o1";
    onConnectMenu(g.b());
    EXPECT_NE(g.host.shown.back().find("not a port number"), std::string::npos);
    g.ui().addressField.text = " ";  // no address, and no game found to fill it
    g.socket.remoteHost.clear();
    onConnectMenu(g.b());
    EXPECT_EQ(g.host.shown.back().rfind("No game was found on this network.", 0), 0u);
    EXPECT_TRUE(g.socket.remoteHost.empty()) << "nothing tried";
    EXPECT_EQ(portNumber(" 7301 "), 7301);
    EXPECT_FALSE(portNumber("0"));
    EXPECT_FALSE(portNumber("65536"));
    EXPECT_FALSE(portNumber(""));
}

TEST(Connection, PeerCloseAndAccept) {
    Game server, client;
    server.socket.onConnectionRequest = [&](long id) { acceptConnection(server.b(), id); };
    server.socket.onClose = [&] { peerClosed(server.b()); };
    server.socket.st = Socket::Listening;
    server.socket.onConnectionRequest(1);
    EXPECT_EQ(server.socket.st, Socket::Connected);
    EXPECT_TRUE(server.b().link.up);
    link(server.socket, client.socket);
    client.b().link.up = true;
    client.b().link.connectedFromHere = true;
    onConnectMenu(client.b());
    server.host.pump();
    EXPECT_FALSE(server.b().link.up);
    EXPECT_EQ(std::string(connectCaption(server.b().link)), "Connect");
    EXPECT_TRUE(server.host.showed("The other player has left the game."));
}

TEST(Connection, PlayerOneListensAgainAfterThePeerLeaves) {
    Game server, client;
    server.networked(1);
    server.ui().portField.text = "7301";
    server.socket.onClose = [&] { peerClosed(server.b()); };
    link(server.socket, client.socket);
    client.socket.close();  // the peer hangs up
    server.host.pump();
    EXPECT_EQ(server.socket.st, Socket::Listening);
    EXPECT_EQ(server.socket.localPort, 7301);
    EXPECT_FALSE(server.b().link.up);
}

// Player 1 whose port was busy when it was chosen (another copy on this machine held it)
// listens once it is free, at New Game, or is told why nobody can connect.
// A listening Player 1 announces its game on the local network and Player 2 looks for one,
// only while networking is on; Player 2's Connect offers the games found, with the address
// typed, and the one chosen fills the address and port.
TEST(Connection, TheOtherPlayerIsFoundOnTheLocalNetwork) {
    Game one, two;
    one.networked(1);
    one.b().link.up = false;
    one.socket.st = Socket::Closed;
    one.ui().portField.text = "7301";
    listenAsChosen(one.b());
    onTimer(one.b());
    EXPECT_EQ(one.host.announced, 7301);
    EXPECT_FALSE(one.host.looking);
    one.socket.close();  // the listen failed, the port being busy
    onTimer(one.b());
    EXPECT_EQ(one.socket.st, Socket::Listening) << "tried again";
    setValue(one.b(), Option::Networked, 0);
    onTimer(one.b());
    EXPECT_EQ(one.host.announced, 0) << "networking off";

    two.networked(2);
    two.b().link.up = false;
    two.socket.st = Socket::Closed;
    onTimer(two.b());
    EXPECT_TRUE(two.host.looking);
    EXPECT_EQ(two.host.announced, 0);
    two.host.found = {{"192.168.1.20", 7301, "den"}, {"192.168.1.31", 7400, "attic"}};
    two.ui().addressField.text = "10.0.0.5";
    two.ui().portField.text = "7301";
    two.socket.connectState = Socket::Connected;
    two.host.choices = {1};
    onConnectMenu(two.b());
    EXPECT_TRUE(two.host.showed("Games found on this network. Which one do you join?"));
    EXPECT_EQ(two.socket.remoteHost, "192.168.1.31");
    EXPECT_EQ(two.socket.remotePort, 7400);
    ASSERT_TRUE(two.b().link.up);
    onTimer(two.b());
    EXPECT_FALSE(two.host.looking) << "connected";

    onConnectMenu(two.b());  // Disconnect
    two.ui().addressField.text = "10.0.0.5";
    two.host.choices = {2};  // the address typed
    onConnectMenu(two.b());
    EXPECT_EQ(two.socket.remoteHost, "10.0.0.5");
    onConnectMenu(two.b());
    two.host.choices = {std::nullopt};  // cancelled: nothing is tried
    two.socket.remoteHost.clear();
    onConnectMenu(two.b());
    EXPECT_TRUE(two.socket.remoteHost.empty());
}

TEST(Connection, PlayerOneListensAgainAtNewGameOrSaysThePortIsBusy) {
    Game g;
    g.networked(1);
    g.b().link.up = false;
    g.socket.st = Socket::Closed;
    g.ui().portField.text = "5577";
    g.socket.listenResult = false;
    onNewGame(g.b());
    EXPECT_TRUE(
        g.host.showed("Port 5577 cannot be listened on: another program may be using it. "
                      "Choose another port in Setup."));
    EXPECT_TRUE(g.host.showed("Not connected: the other player must connect first."));

    g.host.shown.clear();
    g.socket.listenResult = true;
    onNewGame(g.b());
    EXPECT_EQ(g.socket.st, Socket::Listening);
    EXPECT_EQ(g.socket.localPort, 5577);
    EXPECT_EQ(g.host.shown,
              std::vector<std::string>{"Not connected: the other player must connect first."});
}

TEST(Chat, LinesAreCutAndTheTranscriptStaysBounded) {
    EXPECT_EQ(chatLineToSend("a//ENDb"), "aENDb");
    EXPECT_EQ(chatLineToSend("////END&PASS////END"), "END&PASSEND");
    EXPECT_EQ(chatLineToSend("http://example"), "http://example");
    EXPECT_EQ(chatLineToSend(std::string(100000, 'x')).size(), kMaxChatLine);

    Receiver r;
    for (int i = 0; i < 200; ++i) r.arrive(msg::chat(std::string(3000, 'y')));
    EXPECT_LE(r.ui().chatWindow.transcript.size(), kMaxTranscript);
    EXPECT_EQ(r.ui().chatWindow.transcript.substr(0, 3002), std::string(3000, 'y') + "\r\n");
}

// Tile texts from the peer that would break the game: each is left out, however TCP
// splits it, the player is told once a game, the game stays sound and a game saved
// afterwards loads. The messages behind it still apply.
TEST(Receive, PeerTileTextsThatWouldBreakTheGameAreLeftOut) {
    const std::string told =
        "The other player's copy of the game sent a move that this game cannot apply. The move "
        "was left out, so the two games may no longer match.";
    const std::string long10k(10 * 1024, '7');
    struct Case {
        const char* name;
        std::string sent;
        int reads;  // how many pieces TCP cuts it into
    } cases[] = {
        {"a tile number out of range", msg::myPieces(1, "A,1@101"), 1},
        {"a text of no tile", msg::myPieces(1, "ZZZZ@777"), 1},
        {"garbage", msg::compPieces(2, "garbage"), 1},
        {"a text not matching the tile table", msg::myPieces(1, "Q,10@5"), 1},
        {"a blank's board text on a rack", msg::compPieces(1, "E0@99"), 1},
        {"a tile already on the board", msg::myPieces(1, tileText(30)), 1},
        {"a tile of the other rack", msg::compPieces(1, tileText(11)), 1},
        {"a negative slot", "&MYPIECES//INDEX=-1VALUE=" + tileText(40) + "//END", 1},
        {"a 10 KB value in one read", msg::myPieces(1, long10k), 1},
        {"a 10 KB value in three reads", msg::myPieces(1, long10k), 3},
        {"a 10 KB value in twelve reads", msg::setPiece(40, long10k), 12},
        {"laid from the rack not to move", msg::scoreBoard(7, 7, tileText(21)), 1},
        {"laid from the board", msg::scoreBoard(7, 7, tileText(30)), 1},
        {"laid from the bag", msg::scoreBoard(7, 7, tileText(40)), 1},
        {"laid at a negative column", "&SCOREBOARD//X=-7//Y=8&VALUE=" + tileText(11) + "//END", 1},
        {"a tile on the board back to the bag", msg::setPiece(30, initialTileText(30)), 1},
        {"a tile of the rack not to move back to the bag", msg::setPiece(21, initialTileText(21)),
         1},
        {"a bag entry not matching the tile table", msg::setPiece(11, "ZZZZ"), 1},
        {"a tile leaving the bag undrawn", msg::clearPc(45), 1},
        {"a picture at a negative place", "&PLAYER1TILE//LEFT=-5PIECE=10TOP=-5//END", 1},
        {"a bag tile's picture onto a square", msg::player1Tile(squareLeft(7), 39, " 3459"), 1},
        {"a picture onto a slot its tile is not in", msg::compTile(slotLeft(1), 10), 1},
        {"a letter for no blank", msg::blnk0(squareLeft(7), squareTop(7), 7, 7, "E0@99"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver r;
        for (int k = 1; k <= 7; ++k) r.toRack(false, k, 10 + k);  // Player One has the move
        for (int k = 1; k <= 7; ++k) r.toRack(true, k, 20 + k);
        r.toBoard(30, 8, 8);
        r.toBoard(31, 9, 8);
        const GameInPlay before = r.play();
        const Controls pictures = r.ui();
        const std::string stream = c.sent + msg::compTrue();
        const size_t piece = stream.size() / static_cast<size_t>(c.reads) + 1;
        for (size_t at = 0; at < stream.size(); at += piece) r.arrive(stream.substr(at, piece));
        EXPECT_TRUE(upperToMove(r.play().game));  // the stream goes on behind it
        EXPECT_EQ(r.host.shown, std::vector<std::string>{told});
        EXPECT_EQ(tilesIn(r.play(), Place::Kind::InBag), tilesIn(before, Place::Kind::InBag));
        EXPECT_EQ(r.play().game.rack(Side::PlayerOne), before.game.rack(Side::PlayerOne));
        EXPECT_EQ(r.play().game.rack(Side::Upper), before.game.rack(Side::Upper));
        EXPECT_EQ(tilesIn(r.play(), Place::Kind::OnBoard), tilesIn(before, Place::Kind::OnBoard));
        EXPECT_EQ(tilesIn(r.play(), Place::Kind::Laid), tilesIn(before, Place::Kind::Laid));
        for (int p = 0; p < kTileCount; ++p)
            EXPECT_EQ(r.ui().tilePictures[p].left, pictures.tilePictures[p].left) << p;
        EXPECT_TRUE(r.b().link.up);
        EXPECT_LE(r.b().link.received.size(), kMaxMessageBytes);
        r.arrive(c.sent);  // told once a game
        EXPECT_EQ(r.host.shown.size(), 1u);
        EXPECT_FALSE(r.play().game.problem());
        expectEveryTileInOnePlace(r.b());
        onSaveGame(r.b());
        onLoadGame(r.b());
        EXPECT_EQ(r.host.shown.back().rfind("Game Loaded. Now connect", 0), 0u);
        r.arrive(msg::formSetup() + msg::myPieces(1, "garbage"));  // a new game: told again
        EXPECT_EQ(r.host.shown.back(), told);
    }
}

// A chat line longer than any is left out, whole, however it arrives, and the link stays;
// a message without end ends the link, however it arrives.
TEST(Receive, LongMessagesAreLeftOutAndEndlessOnesCutTheLink) {
    const std::string m = "&CHAT//" + std::string(1'000'000, 'y') + "//END";
    for (size_t piece : {m.size(), size_t{1460}, size_t{70000}}) {
        Receiver r;
        const std::string stream = m + msg::chat("after") + msg::compTrue();
        for (size_t at = 0; at < stream.size(); at += piece) r.arrive(stream.substr(at, piece));
        EXPECT_EQ(r.ui().chatWindow.transcript, "after\r\n") << piece;
        EXPECT_TRUE(upperToMove(r.play().game)) << piece;
        EXPECT_TRUE(r.b().link.up) << piece;
        EXPECT_TRUE(r.host.shown.empty()) << piece;
        EXPECT_TRUE(r.b().link.received.empty()) << piece;
    }
    const std::string endless = "&SCOREBOARD//X=8//Y=8&VALUE=" + std::string(3 << 20, 'z');
    for (size_t piece : {endless.size(), size_t{1460}, size_t{70000}}) {
        Receiver r;
        r.ui().portField.text = "7301";
        for (size_t at = 0; at < endless.size() && r.b().link.up; at += piece)
            r.arrive(endless.substr(at, piece));
        EXPECT_TRUE(r.host.showed(
            "The other player sent more than any message can hold, so the connection was closed."))
            << piece;
        EXPECT_FALSE(r.b().link.up) << piece;
        EXPECT_LE(r.b().link.received.size(), kMaxMessageBytes) << piece;
    }
}

TEST(Chat, SendsOnlyWhenConnected) {
    Game g;
    onChatMenu(g.b());
    g.ui().chatWindow.input = "hello";
    onChatEnter(g.b());
    EXPECT_EQ(g.ui().chatWindow.input, "hello");
    EXPECT_TRUE(g.socket.sent.empty());
    g.networked(1);
    onChatEnter(g.b());
    g.ui().chatWindow.input = "";
    onChatEnter(g.b());
    EXPECT_EQ(g.socket.sent, (std::vector<std::string>{"&CHAT//hello//END", "&CHAT////END"}));
    EXPECT_EQ(g.ui().chatWindow.transcript, "hello\r\n\r\n");
    closeChatWindow(g.b());
    chatLineReceived(g.b().ui, "again");
    EXPECT_EQ(g.ui().chatWindow.transcript, "again\r\n");
}

// Random bytes and mutated valid messages into a fresh game: nothing may crash or write
// out of bounds (run under a sanitizer to see the latter). Bounded in time.
TEST(Receive, FuzzedInputIsSurvived) {
    const std::string samples[] = {
        msg::myPieces(3, "A,1@5"),
        msg::player1Tile(5165, 19, " 4746"),
        msg::scoreBoard(7, 8, "E,1@20"),
        msg::blnk1(5730, 4746, 8, 8, "E0@100"),
        msg::totalsC("12", "50", "112"),
        msg::clearPc(7),
        msg::boardX(2, 2),
        msg::clearPiece(3, 1050, 120),
        msg::setPiece(4, "BLANK"),
        msg::chat("x"),
        msg::blankC(3, 3),
        msg::compTrue(),
        msg::applyScore(),
        msg::showPieces(),
        msg::formSetup(),
    };
    std::mt19937 rng(7);
    auto start = std::chrono::steady_clock::now();
    int runs = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(3) && runs < 3000) {
        Receiver r;
        r.host.defaultAnswer = false;
        std::string input;
        for (int i = 0; i < 8; ++i) {
            std::string m = samples[rng() % std::size(samples)];
            switch (rng() % 4) {
                case 0:
                    m[rng() % m.size()] = static_cast<char>(rng());
                    break;
                case 1:
                    m.erase(rng() % m.size(), 1 + rng() % 4);
                    break;
                case 2:
                    m.insert(rng() % m.size(),
                             std::string(1 + rng() % 6, "0123456789&/=@ "[rng() % 15]));
                    break;
                default:
                    break;
            }
            input += m;
        }
        for (int i = 0; i < 40; ++i) input += static_cast<char>(rng());
        const size_t cut = rng() % input.size();
        r.arrive(input.substr(0, cut));
        r.arrive(input.substr(cut));
        ++runs;
        ASSERT_LE(r.b().link.received.size(), kMaxMessageBytes);
        ASSERT_FALSE(r.b().link.receiving);
    }
    EXPECT_GT(runs, 10);
}

// A real game's traffic with junk between its messages, arriving in random pieces: the
// receiver applies exactly what was sent and every tile stays in one place.
TEST(Receive, JunkBetweenMessagesAndRandomSplitsChangeNothing) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        Game sender;
        sender.networked(1);
        sender.host.seed(seed);
        sender.b().options.automation = 0;
        sender.host.clock = 66000;  // no timed waits
        sender.host.answers = {true};
        sender.host.script({FakeHost::pick(1, 2)});  // Player One starts
        onNewGame(sender.b());
        sender.host.pump();
        onSwap(sender.b());  // tiles back into the bag, a new rack, the turn handed over
        sender.host.pump();

        Receiver r;
        std::string stream;
        for (const std::string& m : sender.socket.sent) {
            const int junk = static_cast<int>(rng() % 3);
            for (int i = 0; i < junk; ++i)
                stream += std::string(1 + rng() % 20, "xyz0123/=@ \r\n,"[rng() % 15]);
            stream += m;
        }
        while (!stream.empty()) {
            const size_t piece = 1 + rng() % 200;
            r.arrive(stream.substr(0, piece));
            stream.erase(0, std::min(piece, stream.size()));
        }
        EXPECT_EQ(tilesIn(r.play(), Place::Kind::InBag),
                  tilesIn(sender.play(), Place::Kind::InBag));
        EXPECT_EQ(r.play().game.rack(Side::PlayerOne), sender.play().game.rack(Side::PlayerOne));
        EXPECT_EQ(r.play().game.rack(Side::Upper), sender.play().game.rack(Side::Upper));
        EXPECT_EQ(upperToMove(r.play().game), upperToMove(sender.play().game));
        expectEveryTileInOnePlace(r.b());
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace wl::test
