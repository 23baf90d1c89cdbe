// Receiving the peer's messages: order, cycles, re-entry, untrusted values, and a fuzz run.
#include <chrono>
#include <functional>

#include "core/consistency.h"
#include "core/text.h"
#include "core/tileset.h"
#include "network/messages.h"
#include "play/receive.h"
#include "play/swap.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/connection.h"
#include "session/savegame.h"
#include "session/sidewindows.h"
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
    EXPECT_TRUE(r.gs().upperSideToMove);
    EXPECT_EQ(r.gs().lowerRack[1], "A,1@5");
    EXPECT_EQ(r.ui().upperBanner.text, "      PLAYER TWO");  // six blanks on the receiving copy
    r.arrive(msg::compTrue() + msg::compFalse());
    EXPECT_FALSE(r.gs().upperSideToMove);
    EXPECT_TRUE(r.gs().received.empty());
    EXPECT_FALSE(r.gs().receiving);
}

TEST(Receive, ASwapArrivingInOneBurstLeavesTheSameBag) {
    // Tile 40 goes back to the bag from slot 2 and is drawn again into slot 1.
    Receiver r;
    r.gs().bag[40].clear();
    r.gs().bag[41].clear();
    std::string burst;
    burst += msg::movePiece(40) + msg::setPiece(41, "I,1") + msg::clrCompPiece(1);
    burst += msg::movePiece(39) + msg::setPiece(40, "I,1") + msg::clrCompPiece(2);
    burst += msg::compPieces(1, "I,1@40") + msg::clearPc(40) + msg::compTile(1050, 39);
    r.arrive(burst);
    EXPECT_EQ(r.gs().bag[40], "");
    EXPECT_EQ(r.gs().bag[41], "I,1");
    EXPECT_EQ(r.ui().tilePictures[39].left, 1050);
    EXPECT_EQ(r.host.yields, 1);  // one read, one cycle
}

TEST(Receive, SplitMessageWaitsForItsEnd) {
    Receiver r;
    r.toRack(false, 1, 20);
    const std::string m = msg::scoreBoard(7, 8, "E,1@20");
    r.arrive(m.substr(0, 10));
    EXPECT_TRUE(r.gs().moveTiles[7][8].empty());
    EXPECT_EQ(r.gs().received, m.substr(0, 10));
    r.arrive(m.substr(10));
    EXPECT_EQ(r.gs().moveTiles[7][8], "E,1@20");
    EXPECT_TRUE(r.gs().received.empty());
}

TEST(Receive, DataArrivingDuringTheHandlerIsAppliedByIt) {
    Receiver r;
    // A message box holds the handler; meanwhile more data and its event arrive.
    r.socket.deliver(msg::pass());
    bool nested = false;
    r.host.onYield = [&] {
        nested = true;
        r.socket.deliver(msg::compTrue());
    };
    r.host.pump();
    EXPECT_TRUE(nested);
    EXPECT_TRUE(r.host.showed("Player Passed"));
    EXPECT_TRUE(r.gs().upperSideToMove);
    EXPECT_FALSE(r.gs().receiving);
}

TEST(Receive, EveryKindOfMessageApplies) {
    Receiver r;
    r.toRack(false, 1, 99);  // the blank Player One lays
    r.arrive(msg::setPiece(5, "A,1") + msg::clearPc(6) + msg::boardX(1, 1) + msg::clrMyPiece(2) +
             msg::compPieces(3, "Z,10@98") + msg::totalsC("12", "50", "112") +
             msg::totals1("3", "", "7") + msg::blnk0(5730, 4746, 8, 8, "E0@99") +
             msg::clearPiece(19, 2190, 9200) + msg::moveCompPieces(40) + msg::movePiece(41) +
             msg::chat("<b>hello</b>"));
    EXPECT_EQ(r.gs().bag[6], "");
    EXPECT_EQ(r.gs().premiums[1][1], "");
    EXPECT_EQ(r.gs().upperRack[3], "Z,10@98");
    EXPECT_EQ(shownScore(r.b(), Side::Upper, &SideScores::total), "112");
    EXPECT_EQ(shownScore(r.b(), Side::PlayerOne, &SideScores::bonus),
              "");  // an empty box stays empty
    EXPECT_EQ(r.ui().blankBoxes[0].text, " E");
    EXPECT_EQ(r.gs().moveTiles[8][8], "E0@99");
    EXPECT_TRUE(r.gs().blankInUse[0]);
    EXPECT_EQ(r.ui().tilePictures[19].left, 2190);
    EXPECT_EQ(r.ui().tilePictures[40].left, 17000);
    EXPECT_EQ(r.ui().tilePictures[41].left, 15720);
    EXPECT_TRUE(r.ui().chatWindow.visible);
    EXPECT_EQ(r.ui().chatWindow.transcript, "<b>hello</b>\r\n");

    r.arrive(msg::applyScore() + msg::redoPieces(1, 1) + msg::formSetup());
    EXPECT_EQ(r.gs().premiums[1][1], "3XWS");
    EXPECT_TRUE(r.socket.sent.empty());  // nothing echoed back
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
    EXPECT_TRUE(r.gs().received.empty());
    for (int n = 1; n <= 100; ++n) EXPECT_EQ(r.gs().bag[n], initialTileText(n));
    EXPECT_TRUE(r.gs().moveTiles[16][3].empty());
    EXPECT_TRUE(r.gs().moveTiles[8][8].empty());
    EXPECT_EQ(r.gs().premiums[0][1], "");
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
        msg::setPiece(5, "A,1"),          // laid this move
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
        r.gs().moveTiles[8][8] = "A,1@5";
        r.gs().slotPicked[1] = true;
        const GameState before = r.gs();
        r.arrive(m);
        EXPECT_EQ(r.gs().bag, before.bag);
        EXPECT_EQ(r.gs().lowerRack, before.lowerRack);
        EXPECT_EQ(r.gs().upperRack, before.upperRack);
        EXPECT_EQ(r.gs().moveTiles, before.moveTiles);
        EXPECT_EQ(r.gs().boardTiles, before.boardTiles);
        EXPECT_EQ(foreignText(r.gs()), std::nullopt);
        EXPECT_EQ(modelOf(r.b()).problem(), std::nullopt);
    }
    Receiver r;
    r.toRack(false, 1, 5);
    r.gs().moveTiles[16][3] = "A,1@5";  // put in the margin
    r.gs().slotPicked[1] = true;
    r.arrive(msg::compTrue());
    EXPECT_EQ(r.gs().moveTiles[16][3], "");
    EXPECT_EQ(r.gs().lowerRack[1], "A,1@5");
    EXPECT_EQ(modelOf(r.b()).problem(), std::nullopt);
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
        r.gs().scores[1].total = 777;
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
             for (int n = 1; n <= 7; ++n) EXPECT_EQ(r.gs().bag[n], initialTileText(n)) << n;
             for (int k = 1; k <= 7; ++k) EXPECT_EQ(tileNumber(r.gs().lowerRack[k]), 50 + k);
         }},
        {"Player Two's word declined: the slots are cleared, the tiles kept", 1,
         [](Receiver& r) {
             r.gs().upperSideToMove = true;
             for (int k = 1; k <= 7; ++k) r.toRack(true, k, 30 + k);
         },
         [] {
             std::string m = msg::scoreBoard(8, 8, tileText(31)) +
                             msg::compTile(squareLeft(8), 30) +
                             msg::scoreBoard(9, 8, tileText(32)) + msg::compTile(squareLeft(9), 31);
             m += msg::sendMsg();
             for (int k = 1; k <= 2; ++k) m += msg::clrCompPiece(k) + msg::moveCompPieces(29 + k);
             for (int k = 1; k <= 7; ++k) m += msg::clearPiece(29 + k, slotLeft(k), kUpperRackTop);
             return m + msg::clrScoreBoard() + msg::compFalse() + msg::totalsC("4", "", "0") +
                    msg::totals1("", "", "") + msg::applyScore();
         },
         [](Receiver& r) {
             for (int k = 1; k <= 7; ++k) EXPECT_EQ(tileNumber(r.gs().upperRack[k]), 30 + k);
             EXPECT_TRUE(r.gs().moveTiles[8][8].empty());
             EXPECT_TRUE(r.gs().boardTiles[8][8].empty());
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
        expectEveryTileInOnePlace(r.b());
        onSaveGame(r.b());
        onLoadGame(r.b());
        // Loading a networked game may name the options it changed after this line.
        EXPECT_EQ(
            r.host.shown.back().rfind("Game Loaded. Now connect if this was a networked game", 0),
            0u)
            << r.host.shown.back();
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
    EXPECT_TRUE(r.b().linkUp);
    EXPECT_FALSE(r.host.showed(
        "The other player sent more than any message can hold, so the connection was closed."));
    Receiver big;
    big.arrive(msg::chat(std::string(kMaxReceivedChatLine, 'y')));
    EXPECT_EQ(big.ui().chatWindow.transcript.size(), kMaxReceivedChatLine + 2);
}

TEST(Receive, DataLeftAfterTheLastCycleIsStillHandled) {
    Receiver r;
    // Junk keeps every cycle going. In the last cycle a message box is open when the
    // final message arrives, and no DataArrival event follows it.
    int cycles = 0;
    std::function<void()> again = [&] {
        if (++cycles < 100) {
            r.host.onYield = again;
        } else {
            r.socket.inbox += msg::pass();
            r.host.onMessage = [&] { r.socket.inbox += msg::setPiece(5, "A,1"); };
        }
    };
    r.host.onYield = again;
    r.socket.inbox = "&junk";
    r.gs().bag[5].clear();
    receiveMessages(r.b());
    r.host.pump();
    EXPECT_EQ(cycles, 100);
    EXPECT_TRUE(r.host.showed("Player Passed"));
    EXPECT_EQ(r.gs().bag[5], "A,1");
}

TEST(Receive, JunkDoesNotGrowTheBuffer) {
    Receiver r;
    std::string junk(1 << 20, 'j');
    for (int i = 0; i < 4; ++i) r.arrive(junk);
    EXPECT_LE(r.gs().received.size(), kMaxMessageBytes);
    r.arrive(msg::compTrue());
    EXPECT_TRUE(r.gs().upperSideToMove);
}

TEST(Receive, ABlankCancelledOnThePeerTakesTheMoveBackSilently) {
    Receiver r;
    r.toRack(true, 2, 99);
    r.toRack(true, 3, 5);
    r.gs().upperSideToMove = true;
    r.gs().moveTiles[8][8] = "BLANK@99";
    r.gs().moveTiles[9][8] = tileText(5);
    r.ui().tilePictures[4].left = squareLeft(9);
    r.ui().tilePictures[4].top = squareTop(8);
    r.arrive(msg::blankC(8, 8));
    EXPECT_TRUE(r.host.shown.empty());  // nobody here is asked for a letter
    EXPECT_TRUE(r.gs().moveTiles[8][8].empty());
    EXPECT_TRUE(r.gs().moveTiles[9][8].empty());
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
    EXPECT_EQ(std::string(connectCaption(g.b())), "Connect");

    // Refused, or never answered within the wait: the panel stays ready to try again.
    for (int state : {Socket::Error, Socket::Connecting}) {
        g.host.shown.clear();
        g.socket.connectState = state;
        const double start = g.host.clock;
        onConnectMenu(g.b());
        EXPECT_EQ(g.host.shown, std::vector<std::string>{"Unable to connect"}) << state;
        EXPECT_FALSE(g.b().linkUp) << state;
        EXPECT_EQ(std::string(connectCaption(g.b())), "Connect") << state;
        EXPECT_LE(g.host.clock - start, 10.1) << state;
    }

    g.socket.connectState = Socket::Connected;
    onConnectMenu(g.b());
    EXPECT_TRUE(g.b().linkUp);
    EXPECT_EQ(std::string(connectCaption(g.b())), "Disconnect");
    EXPECT_TRUE(g.gs().connectRequested);
    onConnectMenu(g.b());
    EXPECT_FALSE(g.b().linkUp);
    EXPECT_EQ(std::string(connectCaption(g.b())), "Connect");

    g.ui().portField.text = "73o1";
    onConnectMenu(g.b());
    EXPECT_NE(g.host.shown.back().find("not a port number"), std::string::npos);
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
    EXPECT_TRUE(server.b().linkUp);
    link(server.socket, client.socket);
    client.b().linkUp = true;
    client.b().connectedFromHere = true;
    onConnectMenu(client.b());
    server.host.pump();
    EXPECT_FALSE(server.b().linkUp);
    EXPECT_EQ(std::string(connectCaption(server.b())), "Connect");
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
    EXPECT_FALSE(server.b().linkUp);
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

TEST(Receive, APeerSendingMoreThanAnyMessageHoldsIsDropped) {
    Receiver r;
    r.ui().portField.text = "7301";
    r.arrive("&CHAT//" + std::string(1'000'000, 'y') + "//END");
    EXPECT_TRUE(r.host.showed(
        "The other player sent more than any message can hold, so the connection was closed."));
    EXPECT_FALSE(r.b().linkUp);
    EXPECT_LE(r.gs().received.size(), kMaxMessageBytes);
    EXPECT_LE(r.socket.inbox.size(), 1'000'100u - kReadChunkBytes);  // read no further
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
    chatLineReceived(g.b(), "again");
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
        ASSERT_LE(r.gs().received.size(), kMaxMessageBytes);
        ASSERT_FALSE(r.gs().receiving);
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
        sender.ui().automationBox.value = 0;
        sender.host.clock = 66000;  // no timed waits
        sender.host.answers = {true};
        sender.host.script({FakeHost::pick(1, 2)});  // Player One starts
        onNewGame(sender.b());
        onSwap(sender.b());  // tiles back into the bag, a new rack, the turn handed over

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
        EXPECT_EQ(r.gs().bag, sender.gs().bag);
        EXPECT_EQ(r.gs().lowerRack, sender.gs().lowerRack);
        EXPECT_EQ(r.gs().upperRack, sender.gs().upperRack);
        EXPECT_EQ(r.gs().upperSideToMove, sender.gs().upperSideToMove);
        expectEveryTileInOnePlace(r.b());
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace wl::test
