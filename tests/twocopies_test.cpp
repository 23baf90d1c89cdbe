// Two copies of the game joined by a socket pair: after each scenario both copies hold
// the same game.
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "core/text.h"
#include "core/tileset.h"
#include "network/messages.h"
#include "play/clear.h"
#include "play/commands.h"
#include "play/computerturn.h"
#include "play/keyboard.h"
#include "play/leave.h"
#include "play/place.h"
#include "play/receive.h"
#include "play/shuffle.h"
#include "play/swap.h"
#include "play/turns.h"
#include "session/connection.h"
#include "session/gamesdb.h"
#include "session/greeting.h"
#include "session/historyfile.h"
#include "session/journal.h"
#include "session/optionspanel.h"
#include "session/savegame.h"
#include "session/settings.h"
#include "session/sidewindows.h"
#include "session/words.h"
#include "table/record.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

struct Pair {
    Game one, two;  // Player 1 and Player 2
    Pair() {
        one.networked(1);
        two.networked(2);
        link(one.socket, two.socket);
        for (Game* g : {&one, &two}) {
            g->socket.onDataArrival = [g] { receiveMessages(g->b()); };
            g->socket.onClose = [g] { peerClosed(g->b()); };
            g->b().options.automation = 0;
            g->host.clock = 66000;  // no timed waits
            g->storeWords({"CAT", "AT", "TA", "ACT"});
            g->play().game.gameOn = false;
        }
    }
    // Carries what the copies sent, where they do not deliver it themselves.
    std::function<void()> relay;
    void settle() {
        for (int i = 0; i < 4; ++i) {
            if (relay) relay();
            one.host.pump(), two.host.pump();
        }
    }
    // Player 1 starts a game; the toss picks who moves first.
    void newGame(bool playerTwoStarts) {
        one.host.answers = {true};
        one.host.script({FakeHost::pick(playerTwoStarts ? 2 : 1, 2)});
        onNewGame(one.b());
        settle();
    }
    Game& mover() { return upperToMove(one.play().game) ? two : one; }
    // Puts a tile of this letter ('?' for a blank) from the bag into a slot of the mover's
    // rack, on both copies alike.
    void give(int slot, char letter) {
        int n = 0;
        for (int t = 1; t <= kTileCount && n == 0; ++t) {
            const TileType& type = tileType(t);
            if (one.play().game.inBag(t) &&
                (letter == '?' ? type.blank : !type.blank && type.letter == letter))
                n = t;
        }
        ASSERT_NE(n, 0) << "no " << letter << " in the bag";
        giveTile(slot, n);
    }
    void giveTile(int slot, int n) {
        const bool upper = upperToMove(one.play().game);
        for (Game* g : {&one, &two}) {
            if (const int old = g->play().game.tileInSlot(sideOf(upper), slot)) {
                g->play().game.tiles[old] = {Place::inBag(), 0};
                g->ui().tilePictures[old - 1].left = kSetupParkLeft;
            }
            ASSERT_FALSE(!g->play().game.inBag(n)) << "tile " << n << " is not in the bag";
            g->toRack(upper, slot, n);
            // As if drawn so: the turn's record starts from this rack.
            journal(g->b()).atHandOver = g->play().game;
        }
    }
    // The mover lays the tile of a rack slot on a square.
    void layAt(int slot, int column, int row) {
        Game& g = mover();
        const RackTiles rack = g.play().game.rack(g.play().game.toMove);
        onTileClicked(g.b(), rack[slot] - 1);
        onBoardClicked(g.b(), 720 + 565 * (column - 1) + 5, 495 + 482 * (row - 1) + 5);
        settle();
    }
    // The mover lays the tiles of these slots along row 8, from column 8 on.
    void lay(std::initializer_list<int> slots) {
        int column = 8;
        for (int slot : slots) layAt(slot, column++, 8);
    }
};

void expectAgree(Pair& p) {
    const GameInPlay& a = p.one.play();
    const GameInPlay& b = p.two.play();
    EXPECT_EQ(tilesIn(a, Place::Kind::InBag), tilesIn(b, Place::Kind::InBag));
    EXPECT_EQ(a.game.rack(Side::PlayerOne), b.game.rack(Side::PlayerOne));
    EXPECT_EQ(a.game.rack(Side::Upper), b.game.rack(Side::Upper));
    EXPECT_EQ(tilesIn(a, Place::Kind::OnBoard), tilesIn(b, Place::Kind::OnBoard));
    EXPECT_EQ(a.game.premiums, b.game.premiums);
    EXPECT_EQ(upperToMove(a.game), upperToMove(b.game));
    EXPECT_EQ(a.game.firstScoreDoubles, b.game.firstScoreDoubles);
    EXPECT_EQ(a.game.firstWordPlayed, b.game.firstWordPlayed);
    EXPECT_EQ(a.blankInUse, b.blankInUse);  // kept in the saved game
    const std::vector<Turn>& one = journal(p.one.b()).turns;
    const std::vector<Turn>& two = journal(p.two.b()).turns;
    EXPECT_EQ(one.size(), two.size());
    for (size_t i = 0; i < one.size() && i < two.size(); ++i) {
        EXPECT_EQ(turnText(one[i]), turnText(two[i])) << "turn " << i + 1;
    }
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r) {
            EXPECT_EQ(a.game.tileLaid(c, r), b.game.tileLaid(c, r));
            EXPECT_EQ(a.game.tiles[a.game.tileLaid(c, r)].blankLetter,
                      b.game.tiles[b.game.tileLaid(c, r)].blankLetter);
        }
    const Controls& x = p.one.ui();
    const Controls& y = p.two.ui();
    for (auto box :
         {&Controls::upperRound, &Controls::upperBonus, &Controls::upperTotal,
          &Controls::playerOneRound, &Controls::playerOneBonus, &Controls::playerOneTotal})
        EXPECT_EQ((x.*box).text, (y.*box).text);
    EXPECT_EQ(x.upperBanner.visible, y.upperBanner.visible);
    EXPECT_EQ(x.playerOneBanner.visible, y.playerOneBanner.visible);
    EXPECT_EQ(x.movesWindow.text, y.movesWindow.text);
    for (Game* g : {&p.one, &p.two}) {
        SCOPED_TRACE(g == &p.one ? "Player 1's copy" : "Player 2's copy");
        expectEveryTileInOnePlace(g->b());
    }
}

// Two copies connected say hello, as acceptConnection and Connect do.
void greet(Pair& p) {
    forgetPeer(p.one.b().link);
    forgetPeer(p.two.b().link);
    sayHello(p.one.b());
    sayHello(p.two.b());
    p.settle();
}

// Player One has the move after a first word; one copy asks for a hint (Ctrl+H), then
// Player One lays a tile the hint would not have moved.
void hintThenMove(Pair& p, Game& asker) {
    p.newGame(true);
    p.give(1, 'C'), p.give(2, 'A'), p.give(3, 'T');
    p.lay({1, 2, 3});
    onScoreWord(p.two.b());
    p.settle();
    p.give(1, 'T'), p.give(2, 'T');
    asker.useWords({"AT", "TA"});
    onHint(asker.b());
    EXPECT_EQ(asker.host.shown.back(), "Hints are not offered in a two-player game.");
    p.settle();
    p.layAt(2, 9, 9);  // AT down from the A
    onScoreWord(p.one.b());
    p.settle();
}

// On the copy whose player does not have the move, keyboard play types a letter of the
// mover's rack, or a tile the mover laid is dragged to another square: both are refused
// as a click there is.
void typeOnTheOtherMachine(Pair& p, bool playerTwoMoves) {
    p.newGame(playerTwoMoves);
    Game& other = playerTwoMoves ? p.one : p.two;
    const RackTiles rack = p.one.play().game.rack(sideOf(playerTwoMoves));
    const std::vector<std::string> refusal{playerTwoMoves ? "You are not user 2"
                                                          : "You are not user 1"};
    other.host.shown.clear();
    onBoardClicked(other.b(), 720 + 565 * 7 + 5, 495 + 482 * 7 + 5);  // the cursor on (8, 8)
    onTypeLetter(other.b(), tileType(rack[1]).letter);
    p.settle();
    EXPECT_EQ(other.host.shown, refusal);
    EXPECT_FALSE(moveInProgress(p.one.play()) || moveInProgress(p.two.play()));
    p.layAt(2, 8, 8);
    other.host.shown.clear();
    onTileClicked(other.b(), rack[2] - 1);  // a drag starts with a press
    onBoardClicked(other.b(), 720 + 565 * 8 + 5, 495 + 482 * 8 + 5);
    p.settle();
    EXPECT_EQ(other.host.shown, refusal);
    EXPECT_EQ(p.one.play().game.tileLaid(8, 8), rack[2]);
    onClear(p.mover().b());
    p.settle();
}

TEST(TwoCopies, ScenariosLeaveBothCopiesAgreeing) {
    struct Case {
        const char* name;
        std::function<void(Pair&)> run;
    } cases[] = {
        {"Player Two moves first: its word is doubled on both copies",
         [](Pair& p) {
             p.newGame(true);
             ASSERT_TRUE(p.two.play().game.firstScoreDoubles);
             p.give(1, 'C'), p.give(2, 'A'), p.give(3, 'T');
             p.lay({1, 2, 3});
             onScoreWord(p.two.b());
             p.settle();
             EXPECT_EQ(shownScore(p.one.b(), Side::Upper, &SideScores::total), "10");
             EXPECT_FALSE(p.one.play().game.firstScoreDoubles);
             p.give(1, 'T');  // A T down from the A: not doubled
             p.layAt(1, 9, 9);
             onScoreWord(p.one.b());
             p.settle();
             EXPECT_EQ(shownScore(p.one.b(), Side::PlayerOne, &SideScores::total),
                       "3");  // A 1 + T 1 on a double letter
         }},
        {"a swap by each side is listed alike on both copies",
         [](Pair& p) {
             p.newGame(false);
             onSwap(p.one.b());
             p.settle();
             onSwap(p.two.b());
             p.settle();
             EXPECT_NE(p.one.ui().movesWindow.text.find("Player Two: changed tiles"),
                       std::string::npos);
         }},
        {"a refused New Game on Player 2's copy changes nothing",
         [](Pair& p) {
             p.newGame(false);
             p.lay({1});
             onScoreWord(p.one.b());  // the first move, doubled, is behind us
             p.settle();
             onNewGame(p.two.b());
             p.settle();
             EXPECT_FALSE(p.two.play().game.firstScoreDoubles);
         }},
        {"Player One cancels a blank",
         [](Pair& p) {
             p.newGame(false);
             p.give(1, 'A'), p.give(2, '?');
             p.lay({1});
             p.lay({2});  // no letter given: the move goes back on both copies
             EXPECT_TRUE(p.two.host.shown.empty());
             EXPECT_TRUE(tileType(p.one.play().game.tileInSlot(Side::PlayerOne, 2)).blank);
         }},
        {"Player Two cancels a blank",
         [](Pair& p) {
             p.newGame(true);
             p.give(3, '?');
             p.lay({3});
             EXPECT_FALSE(p.one.host.showed("Please enter a letter A through Z"));
         }},
        {"the copy that did not draw lists its player's unseen tiles too",
         [](Pair& p) {
             onTilesMenu(p.two.b());
             onTilesMenu(p.one.b());
             p.newGame(false);
             auto unseen = [](Game& g) {
                 const std::string& list = g.ui().tilesWindow.list;
                 int n = 0;
                 for (size_t at = list.find(": "); at != std::string::npos;
                      at = list.find(": ", at + 2))
                     n += std::stoi(list.substr(at + 2));
                 return n;
             };
             for (Game* g : {&p.one, &p.two}) {
                 EXPECT_EQ(g->ui().tilesWindow.total, "86 tiles left in the bag");
                 EXPECT_EQ(unseen(*g), 93);  // the bag and the other rack
             }
         }},
        {"a chat line cannot pass for a game message",
         [](Pair& p) {
             p.newGame(false);
             p.one.ui().chatWindow.input = "see you//END&PASS////END";
             onChatEnter(p.one.b());
             p.settle();
             EXPECT_FALSE(p.two.host.showed("Player Passed"));
             EXPECT_FALSE(upperToMove(p.two.play().game));
             EXPECT_EQ(p.two.ui().chatWindow.transcript, p.one.ui().chatWindow.transcript);
         }},
        {"Player One shuffles the rack",
         [](Pair& p) {
             p.newGame(false);
             RackTiles before = p.one.play().game.rack(Side::PlayerOne);
             onShuffle(p.one.b());
             p.settle();
             RackTiles after = p.one.play().game.rack(Side::PlayerOne);
             std::sort(before.begin(), before.end());
             std::sort(after.begin(), after.end());
             EXPECT_EQ(after, before);  // the same tiles, in a new order
         }},
        {"Player One shuffles a rack with empty slots",
         [](Pair& p) {
             p.newGame(false);
             for (Game* g : {&p.one, &p.two})
                 for (int k : {2, 5}) {  // the bag ran short
                     const int n = g->play().game.tileInSlot(Side::PlayerOne, k);
                     g->play().game.tiles[n] = {Place::inBag(), 0};
                     g->ui().tilePictures[n - 1].left = kSetupParkLeft;
                 }
             for (int round = 0; round < 5; ++round) {
                 onShuffle(p.one.b());
                 p.settle();
             }
             EXPECT_FALSE(p.two.host.showed(
                 "The other player's copy of the game sent a move that this game cannot apply. "
                 "The move was left out, so the two games may no longer match."));
         }},
        {"Player Two shuffles a rack with a move laid out",
         [](Pair& p) {
             p.newGame(true);
             p.lay({1});
             onShuffle(p.two.b());
             p.settle();
         }},
        {"the move list follows both sides",
         [](Pair& p) {
             p.newGame(false);
             p.give(1, 'C'), p.give(2, 'A'), p.give(3, 'T');
             p.lay({1, 2, 3});
             onScoreWord(p.one.b());
             p.settle();
             const int c = p.one.play().game.tileOnBoard(8, 8);
             EXPECT_TRUE(p.two.ui().tilePictures[c - 1].outlined);  // the last move
             onPass(p.two.b());
             p.settle();
             EXPECT_FALSE(p.two.ui().tilePictures[c - 1].outlined);
             onSwap(p.one.b());
             p.settle();
             p.give(1, 'D'), p.give(2, 'D');
             p.layAt(1, 2, 2), p.layAt(2, 3, 2);
             p.two.host.answers = {false};  // not added: rejected on both copies
             onScoreWord(p.two.b());
             p.settle();
             const std::string& list = p.one.ui().movesWindow.text;
             EXPECT_EQ(list, p.two.ui().movesWindow.text);
             // The points are how the total moved: the first move counts twice.
             EXPECT_EQ(list,
                       "Player One: CAT at H8 across  5 x2 = 10   (Player One 10, Player Two 0)\r\n"
                       "Player Two: passed   (Player One 10, Player Two 0)\r\n"
                       "Player One: changed tiles   (Player One 10, Player Two 0)\r\n"
                       "Player Two: DD rejected   (Player One 10, Player Two 0)\r\n");
             // Both machines keep the game, each as its own player sees it.
             GamesDb kept1(p.one.dir / kGamesFile, false), kept2(p.two.dir / kGamesFile, false);
             ASSERT_EQ(kept1.games().size(), 1u);
             ASSERT_EQ(kept2.games().size(), 1u);
             EXPECT_EQ(kept1.games()[0].seat, "player1");
             EXPECT_EQ(kept2.games()[0].seat, "player2");
             // The racks differ here only because the script gives tiles after the hand-over.
             auto turns = [](GamesDb& db) {
                 std::vector<KeptTurn> all = db.turns(db.games()[0].id);
                 for (KeptTurn& t : all) t.rack.clear();
                 return all;
             };
             EXPECT_TRUE(turns(kept1) == turns(kept2));
             EXPECT_EQ(kept1.turns(kept1.games()[0].id).size(), 4u);
         }},
        {"empty score boxes stay empty on the other copy",
         [](Pair& p) {
             p.newGame(false);
             p.give(1, 'C'), p.give(2, 'A'), p.give(3, 'T');
             p.lay({1, 2, 3});
             onScoreWord(p.one.b());
             p.settle();
             EXPECT_EQ(shownScore(p.two.b(), Side::Upper, &SideScores::total), "");
         }},
        {"a New Game after a played word starts afresh on both copies",
         [](Pair& p) {
             p.newGame(true);
             p.give(1, 'C'), p.give(2, 'A'), p.give(3, 'T');
             p.lay({1, 2, 3});
             onScoreWord(p.two.b());
             p.settle();
             ASSERT_TRUE(p.one.play().game.firstWordPlayed && p.two.play().game.firstWordPlayed);
             p.newGame(false);
             EXPECT_EQ(p.two.ui().wordsBox.text, p.one.ui().wordsBox.text);
         }},
        {"a hint asked on Player 1's copy lays nothing", [](Pair& p) { hintThenMove(p, p.one); }},
        {"a hint asked on Player 2's copy lays nothing", [](Pair& p) { hintThenMove(p, p.two); }},
        {"Player 1's copy types during Player Two's turn",
         [](Pair& p) { typeOnTheOtherMachine(p, true); }},
        {"Player 2's copy types during Player One's turn",
         [](Pair& p) { typeOnTheOtherMachine(p, false); }},
        {"the peer closes mid-turn, reconnects, and both load the saved game",
         [](Pair& p) {
             p.newGame(false);
             p.one.ui().portField.text = "7301";
             p.lay({1});
             p.two.b().link.connectedFromHere = true;
             onConnectMenu(p.two.b());  // Player 2 leaves
             p.settle();
             EXPECT_TRUE(p.one.host.showed("The other player has left the game."));
             EXPECT_EQ(p.one.socket.st, Socket::Listening);
             // Nothing changes the game until they are together again.
             const std::pair<const char*, void (*)(Table&)> moves[] = {
                 {"Pass", onPass},
                 {"Score Word", onScoreWord},
                 {"Clear", onClear},
                 {"Swap Tiles", onSwap},
                 {"Shuffle", onShuffle},
                 {"a tile",
                  [](Table& b) {
                      onTileClicked(b, b.play.game.tileInSlot(Side::PlayerOne, 2) - 1);
                  }},
                 {"a typed letter",
                  [](Table& b) {
                      placeCursor(b.ui, b.typing, {3, 3});
                      onTypeLetter(b, tileType(b.play.game.tileInSlot(Side::PlayerOne, 2)).letter);
                  }},
             };
             for (Game* g : {&p.one, &p.two})
                 for (const auto& [name, move] : moves) {
                     const GameInPlay before = g->play();
                     g->host.shown.clear();
                     move(g->b());
                     EXPECT_EQ(g->host.shown,
                               std::vector<std::string>{
                                   "Not connected: the other player must connect first."})
                         << name;
                     EXPECT_EQ(g->play().game.rack(Side::PlayerOne),
                               before.game.rack(Side::PlayerOne))
                         << name;
                     EXPECT_EQ(tilesIn(g->play(), Place::Kind::Laid),
                               tilesIn(before, Place::Kind::Laid))
                         << name;
                     EXPECT_EQ(upperToMove(g->play().game), upperToMove(before.game)) << name;
                 }
             p.one.host.shown.clear();
             onNewGame(p.one.b());
             EXPECT_EQ(
                 p.one.host.shown,
                 std::vector<std::string>{"Not connected: the other player must connect first."});
             onSaveGame(p.one.b());
             std::filesystem::copy_file(p.one.dir / "WordlarkSaved.ini",
                                        p.two.dir / "WordlarkSaved.ini");
             acceptConnection(p.one.b(), 1);  // Player 2 connects again
             link(p.one.socket, p.two.socket);
             p.two.b().link.up = true;
             onLoadGame(p.one.b());
             onLoadGame(p.two.b());
             p.settle();
             EXPECT_TRUE(isPlayerTwoHere(p.two.b().options));  // each copy keeps its own role
             EXPECT_TRUE(isPlayerOneHere(p.one.b().options));
             // Both hold the tile laid before the break; the rest is checked once the
             // move is over.
             EXPECT_EQ(tilesIn(p.one.play(), Place::Kind::Laid),
                       tilesIn(p.two.play(), Place::Kind::Laid));
             EXPECT_TRUE(moveInProgress(p.two.play()));
             p.layAt(2, 9, 8);  // beside it
             onPass(p.mover().b());
             p.settle();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair p;
        c.run(p);
        if (HasFatalFailure()) return;
        expectAgree(p);
    }
}

// Between two copies of ours the end is the end: turns sent after it change nothing.
TEST(TwoCopies, TurnsSentAfterTheEndChangeNothing) {
    Pair p;
    greet(p);
    p.newGame(false);
    for (int i = 0; i < 4; ++i) {  // four turns without a tile end the game
        onPass(p.mover().b());
        p.settle();
    }
    ASSERT_TRUE(p.one.play().game.gameOver && p.two.play().game.gameOver);
    const GameInPlay before = p.two.play();
    const std::string moves = p.two.ui().movesWindow.text;
    p.two.host.shown.clear();
    std::string flood;
    for (int i = 0; i < 5000; ++i) flood += msg::compTrue() + msg::compFalse() + msg::pass();
    p.two.socket.deliver(flood);
    p.settle();
    EXPECT_EQ(p.two.ui().movesWindow.text, moves);
    EXPECT_TRUE(p.two.host.shown.empty());
    const GameInPlay& after = p.two.play();
    EXPECT_TRUE(after.game.gameOver);
    EXPECT_EQ(upperToMove(after.game), upperToMove(before.game));
    EXPECT_EQ(after.game.scorelessTurns, before.game.scorelessTurns);
    EXPECT_EQ(after.game.rack(Side::PlayerOne), before.game.rack(Side::PlayerOne));
    EXPECT_EQ(after.game.rack(Side::Upper), before.game.rack(Side::Upper));
    EXPECT_EQ(tilesIn(after, Place::Kind::InBag), tilesIn(before, Place::Kind::InBag));
    EXPECT_EQ(p.two.ui().playerOneBanner.text, "Game over");
    EXPECT_FALSE(p.two.ui().upperBanner.visible);
    EXPECT_TRUE(p.two.b().link.received.empty());
}

TEST(TwoCopies, PlayerTwoRestartedFromItsSettingsCanPlay) {
    Pair p;
    setValue(p.two.b(), Option::Networked, 1);
    setPlayer(p.two.b(), 1, true);
    ASSERT_FALSE(writeSettings(p.two.b().ui, p.two.b().options, p.two.b().folder));
    Game restarted;
    std::filesystem::copy_file(p.two.dir / kSettingsFile, restarted.dir / kSettingsFile);
    readSettings(restarted.b());
    for (const Control& cover : restarted.ui().rackCovers) EXPECT_EQ(cover.top, kLowerRackTop);
    EXPECT_TRUE(restarted.ui().connectButton.visible);
    // Connected again, it can pick its own tile on the upper rack.
    restarted.b().link.up = true;
    restarted.socket.st = Socket::Connected;
    restarted.play().game.toMove = Side::Upper;
    restarted.toRack(true, 1, 30);
    onTileClicked(restarted.b(), 29);
    EXPECT_TRUE(restarted.play().tilePicked);
}

// What goes to the peer is paced at every hour of the day, past 18:03:20 too: a tenth of a
// second before each tile drawn, a twentieth after each tile swapped back.
TEST(TwoCopies, SendingIsPacedAtEveryHour) {
    Pair p;  // the clocks stand at 18:20
    p.newGame(false);
    const double start = p.one.host.clock;
    EXPECT_GE(start - 66000, 1.4 - 1e-9) << "fourteen tiles drawn";
    onSwap(p.one.b());
    p.settle();
    EXPECT_GE(p.one.host.clock - start, 7 * 0.05 + 7 * 0.1 - 1e-9) << "seven back, seven drawn";
    expectAgree(p);
}

// A word declined sends no commit after it: a peer applying a read in the order of its keys
// would commit the tiles before taking them back. The first score is behind both copies.
TEST(TwoCopies, ADeclinedWordSendsNoCommit) {
    Pair p;
    p.newGame(false);
    p.give(1, 'Q'), p.give(2, 'Z');
    p.lay({1, 2});
    const size_t before = p.one.socket.sent.size();
    p.one.host.answers = {false};
    onScoreWord(p.one.b());
    p.settle();
    const std::vector<std::string> sent(p.one.socket.sent.begin() + static_cast<long>(before),
                                        p.one.socket.sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), msg::sendMsg()), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), msg::applyScore()), sent.end());
    EXPECT_FALSE(p.two.play().game.firstScoreDoubles);
    expectAgree(p);
}

// A receiver as the classic program reads: each read handled in cycles, the messages of a
// cycle found in the fixed order of their keys (tile pictures again and again), and after
// each message at most 1,024 characters of what followed it kept. The messages in the order
// it applies them.
std::vector<std::string> readInKeyOrder(std::string buffer) {
    std::vector<std::string> handled;
    for (int cycle = 0; cycle < 100 && !buffer.empty(); ++cycle) {
        bool any = false;
        for (const std::string key : msg::kClassicKeyOrder) {
            const bool again = key == "&PLAYER1TILE//" || key == "&COMPTILE//";
            for (;;) {
                const size_t p = buffer.find(key);
                if (p == std::string::npos) break;
                const size_t e = buffer.find("//END", p);
                if (e == std::string::npos) break;
                handled.push_back(buffer.substr(p, e + 5 - p));
                buffer = buffer.substr(0, p) + buffer.substr(e + 5, 1024);
                any = true;
                if (!again) break;
            }
        }
        if (!any) break;
    }
    return handled;
}

bool startsWith(const std::string& m, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [&m](const char* k) { return m.rfind(k, 0) == 0; });
}

// What a copy sent between two of its waits, one read, reaches a classic receiver whole and
// is applied as it was meant: nothing is cut off; what writes the board's letters (a tile
// laid, a blank named, a take-back, a commit) is applied in the order it was sent; and
// nothing sent before a turn message or a new game is applied after it.
void expectAClassicReceiverReadsItRight(const std::vector<std::string>& sent) {
    std::string burst;
    for (const std::string& m : sent) burst += m;
    const std::vector<std::string> handled = readInKeyOrder(burst);
    std::vector<std::string> a = handled, b = sent;
    std::sort(a.begin(), a.end()), std::sort(b.begin(), b.end());
    ASSERT_EQ(a, b) << "cut off: " << burst;
    auto letters = [](const std::string& m) {
        return startsWith(
            m, {"&SCOREBOARD", "&BLNK0//", "&BLNK1//", "&CLRSCOREBOARD//", "&APPLYSCORE//"});
    };
    auto turn = [](const std::string& m) {
        return startsWith(m, {"&COMP=TRUE//", "&COMP=FALSE//", "&FORMSETUP//"});
    };
    std::vector<bool> used(handled.size());
    std::vector<size_t> readAt;  // where each message sent was applied
    for (const std::string& m : sent)
        for (size_t k = 0; k < handled.size(); ++k)
            if (!used[k] && handled[k] == m) {
                used[k] = true;
                readAt.push_back(k);
                break;
            }
    // Two messages writing the same text on the same square do the same in either order.
    auto written = [](const std::string& m) {
        auto field = [&m](const char* key, const char* end) {
            const size_t at = m.find(key);
            if (at == std::string::npos) return std::string();
            const size_t from = at + std::string_view(key).size();
            return m.substr(from, m.find(end, from) - from);
        };
        if (startsWith(m, {"&SCOREBOARD"}))
            return field("//X=", "//") + "," + field("//Y=", "&") + "=" + field("&VALUE=", "//END");
        if (startsWith(m, {"&BLNK0//", "&BLNK1//"}))
            return field("//SCX=", "//") + "," + field("//SCY=", "//") + "=" +
                   field("//TXT=", "//END");
        return std::string();
    };
    auto commute = [&written](const std::string& first, const std::string& second) {
        return !written(first).empty() && written(first) == written(second);
    };
    for (size_t i = 0; i < sent.size(); ++i)
        for (size_t j = i + 1; j < sent.size(); ++j)
            if (readAt[j] < readAt[i] &&
                ((letters(sent[i]) && letters(sent[j]) && !commute(sent[i], sent[j])) ||
                 turn(sent[j])))
                ADD_FAILURE() << sent[j] << " is applied before " << sent[i] << " in " << burst;
}

// The reads a copy sent since `from`: the messages sent between two of its waits, each.
std::vector<std::vector<std::string>> readsSent(const FakeSocket& s, size_t& from) {
    std::vector<std::vector<std::string>> reads;
    while (from < s.sent.size()) {
        const double at = s.sentAt[from];
        reads.emplace_back();
        while (from < s.sent.size() && s.sentAt[from] == at) reads.back().push_back(s.sent[from++]);
    }
    return reads;
}

TEST(TwoCopies, BurstsAClassicReceiverReadsRight) {
    Pair p;
    size_t fromOne = 0, fromTwo = 0;
    p.relay = [&p, &fromOne, &fromTwo] {  // each action's messages, as they are sent
        for (const std::vector<std::string>& read : readsSent(p.one.socket, fromOne))
            expectAClassicReceiverReadsItRight(read);
        for (const std::vector<std::string>& read : readsSent(p.two.socket, fromTwo))
            expectAClassicReceiverReadsItRight(read);
    };
    p.newGame(false);
    p.give(1, 'C'), p.give(2, 'A'), p.give(3, 'T');
    p.lay({1, 2, 3});
    onScoreWord(p.one.b());
    p.settle();
    p.give(1, 'Q'), p.give(2, 'Z');
    p.layAt(1, 7, 9), p.layAt(2, 8, 9);
    p.two.host.answers = {false};
    onScoreWord(p.two.b());
    p.settle();
    onSwap(p.one.b());
    p.settle();
    onPass(p.two.b());
    p.settle();
    p.give(1, '?');
    p.one.host.inputs = {"E"};
    p.layAt(1, 8, 9);  // a blank named in the read after the one that laid it
    EXPECT_EQ(p.two.play().game.tiles[kFirstBlank].blankLetter, 'E');
    onClear(p.one.b());
    p.settle();
    // Typed, the blank is laid with its letter: a letter none of the rack's tiles has.
    char letter = 'A';
    for (int n : p.one.play().game.rack(Side::PlayerOne))
        if (n && tileType(n).letter == letter) ++letter;
    onBoardClicked(p.one.b(), 720 + 565 * 7 + 5, 495 + 482 * 8 + 5);  // the cursor on (8, 9)
    onTypeLetter(p.one.b(), letter);
    p.settle();
    EXPECT_EQ(p.two.play().game.tileLaid(8, 9), kFirstBlank);
    EXPECT_EQ(p.two.play().game.tiles[kFirstBlank].blankLetter, letter);
}

// One of ours against a copy that sends as the classic program does. Each read from ours is
// checked as a classic receiver would apply it, and reaches it whole. What it sends between
// two actions reaches ours in one read; it names a turn it hands over twice as a classic
// Player 1 does, keeps its tiles when it declines its word as a classic Player 2 does,
// commits after a decline, and names the first blank it lays "@99" whichever blank it is.
struct ClassicPair : Pair {
    bool classicIsOne;
    size_t fromOurs = 0, fromClassic = 0;
    std::vector<std::pair<int, int>> declining;  // slot and tile of a classic Player 2's word

    explicit ClassicPair(bool isOne) : classicIsOne(isOne) {
        one.socket.peer = two.socket.peer = nullptr;  // carried by hand below
        relay = [this] { carry(); };
        for (Game* g : {&one, &two}) g->storeWords({"CAT", "AT", "TA", "ACT", "BAT"});
    }
    Game& classic() { return classicIsOne ? one : two; }
    // The classic copy's player lays a tile of a rack slot over the tile on a square, which
    // that copy allows, as it tells the other copy.
    void layOverATile(int slot, int column, int row) {
        Game& g = classic();
        const int n = g.play().game.tileInSlot(sideOf(!classicIsOne), slot);
        layTile(g.play(), n, column, row);
        send(g.b().link, msg::scoreBoard(column, row, n));
        send(g.b().link,
             msg::player1Tile(squareLeft(column), n - 1, " " + std::to_string(squareTop(row))));
        settle();
    }
    Game& ours() { return classicIsOne ? two : one; }

    std::string asTheClassicCopySends(const std::string& m) {
        if (classicIsOne && m == msg::compTrue()) return m + m;
        if (m == msg::sendMsg() && !declining.empty()) {
            std::string s = m + msg::compTrue();
            for (auto [slot, tile] : declining)
                s += msg::clrCompPiece(slot) + msg::moveCompPieces(tile - 1);
            declining.clear();
            return s;
        }
        // Its first box is free while blank 99 is off the board.
        GameModel& game = classic().play().game;
        const Place::Kind at99 = game.tiles[kFirstBlank].place.kind;
        if (m.rfind("&BLNK1//", 0) == 0 && at99 != Place::Kind::Laid &&
            at99 != Place::Kind::OnBoard) {
            classic().play().blankNamedAs[1] = kFirstBlank;
            std::string renamed = "&BLNK0//" + m.substr(8);
            renamed.replace(renamed.find("0@100"), 5, "0@99");
            return renamed;
        }
        return m;
    }
    void carry() {
        for (const std::vector<std::string>& read : readsSent(ours().socket, fromOurs)) {
            expectAClassicReceiverReadsItRight(read);
            std::string bytes;
            for (const std::string& m : read) bytes += m;
            classic().socket.deliver(bytes);
            classic().host.pump();
        }
        // In one read: past 18:03:20 the classic program does not wait between messages.
        const FakeSocket& back = classic().socket;
        std::string read;
        while (fromClassic < back.sent.size())
            read += asTheClassicCopySends(back.sent[fromClassic++]);
        if (read.empty()) return;
        ours().socket.deliver(read);
        ours().host.pump();
    }
    void scoreWord(Game& g, bool accept) {
        if (!accept && &g == &classic() && !classicIsOne)
            for (int n = 1; n <= kTileCount; ++n)
                if (const Place& at = g.play().game.tiles[n].place; at.kind == Place::Kind::Laid)
                    declining.emplace_back(at.slot, n);
        g.host.answers = {accept};
        onScoreWord(g.b());
        settle();
        if (!accept && &g == &classic()) {
            ours().socket.deliver(msg::applyScore());
            settle();
        }
    }
};

// The name each blank on the board goes by in the saved game.
std::map<int, int> blankNames(const GameInPlay& gs) {
    std::map<int, int> names;
    for (int i = 0; i < 2; ++i)
        if (const Place::Kind k = gs.game.tiles[kFirstBlank + i].place.kind;
            k == Place::Kind::Laid || k == Place::Kind::OnBoard)
            names[kFirstBlank + i] = gs.blankNamedAs[i] ? gs.blankNamedAs[i] : kFirstBlank + i;
    return names;
}

// A whole game, and the first turn of the next, between ours and a classic copy in each
// role, with the clock past 18:03:20: words, a blank each, a declined word each, a swap,
// passes to the end, a new game. After every turn both copies hold the same game.
TEST(TwoCopies, AWholeGameWithAClassicCopyInEachRole) {
    for (const bool classicIsOne : {true, false}) {
        SCOPED_TRACE(classicIsOne ? "the classic copy is Player 1"
                                  : "the classic copy is Player 2");
        ClassicPair p(classicIsOne);
        auto agree = [&p](const char* turn) {
            SCOPED_TRACE(turn);
            expectAgree(p);
            EXPECT_EQ(blankNames(p.one.play()), blankNames(p.two.play()));
            // The saved games differ only in what belongs to a seat: the tile last picked
            // (lines 358-359), the rejected-word flag of the copy that moved (608), the square
            // last laid on (853-854), the roles (884-885), the banner's one blank more on the
            // receiving copy (890), and where the blank boxes are put away (1145, 1148).
            const std::set<size_t> seat{358, 359, 608, 853, 854, 884, 885, 890, 1145, 1148};
            const std::vector<std::string> x = savedGameLines(p.one.b()),
                                           y = savedGameLines(p.two.b());
            ASSERT_EQ(x.size(), y.size());
            for (size_t i = 0; i < x.size(); ++i)
                if (!seat.count(i + 1)) {
                    EXPECT_EQ(x[i], y[i]) << "saved game line " << i + 1;
                }
            for (Game* g : {&p.one, &p.two}) {
                EXPECT_FALSE(g->host.showed(
                    "The other player's copy of the game sent a move that this game cannot apply. "
                    "The move was left out, so the two games may no longer match."));
                g->host.shown.clear();
                g->b().link.toldOfIgnoredPeerMove = false;
            }
        };
        p.newGame(false);
        agree("new game");
        p.give(1, 'C'), p.give(2, 'A'), p.giveTile(3, kFirstBlank + 1);
        p.one.host.inputs = {"T"};
        p.lay({1, 2, 3});
        p.scoreWord(p.one, true);
        agree("Player 1 plays CAT with blank 100");
        EXPECT_EQ(blankNames(p.ours().play()).at(kFirstBlank + 1),
                  classicIsOne ? kFirstBlank : kFirstBlank + 1);
        p.give(1, 'A');
        p.layAt(1, 10, 9);
        p.scoreWord(p.two, true);
        agree("Player 2 plays TA");
        p.give(1, 'Q');
        p.layAt(1, 8, 9);
        p.scoreWord(p.one, false);
        agree("Player 1 declines CQ");
        p.give(2, 'Z');
        p.layAt(2, 8, 9);
        p.scoreWord(p.two, false);
        agree("Player 2 declines CZ");
        onSwap(p.one.b());
        p.settle();
        agree("Player 1 swaps");
        p.giveTile(3, kFirstBlank);
        p.two.host.inputs = {"T"};
        p.layAt(3, 9, 9);
        p.scoreWord(p.two, true);
        agree("Player 2 plays AT and TA with blank 99");
        if (!classicIsOne) {
            onPass(p.one.b());
            p.settle();
            agree("Player 1 passes");
        }
        p.give(4, 'B');
        const int c = p.one.play().game.tileOnBoard(8, 8);
        p.layOverATile(4, 8, 8);
        p.scoreWord(p.classic(), true);
        agree("the classic copy lays B over C: BAT");
        EXPECT_EQ(p.ours().play().game.tiles[c].place.kind, Place::Kind::OutOfPlay);
        for (int i = 0; i < 8 && !p.one.play().game.gameOver; ++i) {
            onPass(p.mover().b());
            p.settle();
            agree("a pass");
        }
        ASSERT_TRUE(p.one.play().game.gameOver && p.two.play().game.gameOver);
        p.newGame(true);
        agree("a new game after the end");
        p.give(1, 'A'), p.give(2, 'T');
        p.lay({1, 2});
        p.scoreWord(p.two, true);
        agree("Player 2 plays AT");
    }
}

// The clock of both copies moves on, and their timers run.
void tick(Pair& p, double seconds, bool one = true, bool two = true) {
    for (Game* g : {&p.one, &p.two}) g->host.clock += seconds;
    if (one) onTimer(p.one.b());
    if (two) onTimer(p.two.b());
    p.settle();
}

size_t beyondClassic(const FakeSocket& s) {
    return static_cast<size_t>(std::count_if(
        s.sent.begin(), s.sent.end(), [](const auto& m) { return m.rfind(kBeyondKey, 0) == 0; }));
}

// Two copies say hello and check what must agree; a classic peer hears the hello as a board
// letter for no square and nothing beyond the classic messages, however long it is quiet.
TEST(Greeting, BetweenTwoCopiesAndNotWithAClassicPeer) {
    {
        Pair p;
        greet(p);
        ASSERT_TRUE(p.one.b().link.peer && p.two.b().link.peer);
        EXPECT_TRUE(p.one.b().link.peer->playerOne == false && p.two.b().link.peer->playerOne);
        EXPECT_TRUE(p.one.host.shown.empty() && p.two.host.shown.empty());
        tick(p, 4);
        EXPECT_EQ(beyondClassic(p.one.socket), 1u) << "kept alive";
        tick(p, 4), tick(p, 4), tick(p, 4);
        EXPECT_TRUE(p.one.b().link.up && p.two.b().link.up) << "both keep hearing the other";
    }
    {
        // A long job of the dictionary holds what the peer sends until it is done: the peer
        // is heard all the same, and a close while it runs is not undone by what follows.
        Pair p;
        greet(p);
        p.one.host.holdBackground = true;
        p.one.b().prefs.britishWords = true;
        useChosenWordList(p.one.b());
        ASSERT_TRUE(p.one.b().job);
        for (int i = 0; i < 4; ++i) {
            for (Game* g : {&p.one, &p.two}) g->host.clock += 4;
            onTimer(p.one.b()), onTimer(p.two.b());
            p.two.host.pump();
            p.one.host.pumpDue();
        }
        EXPECT_TRUE(p.one.b().link.up && p.two.b().link.up) << "still hearing the other";
        p.two.socket.close();
        p.one.host.pumpDue();
        EXPECT_TRUE(p.one.host.showed("The connection to the other player was lost."));
        p.one.host.holdBackground = false;
        p.one.host.runBackground();
        p.settle();
        EXPECT_FALSE(p.one.b().link.up);
    }
    {
        Pair p;  // set up alike by mistake
        p.two.networked(1);
        p.two.b().prefs.standardRules = true;
        greet(p);
        EXPECT_TRUE(
            p.one.host.showed("Both copies are set as Player 1: one of you must choose "
                              "Player 2 in Setup, then connect again."));
        EXPECT_TRUE(
            p.one.host.showed("This copy plays by the classic rules and the other by the "
                              "standard rules: choose the same rules in Setup on both."));
    }
    Game one, classic;
    one.networked(1);
    one.socket.onClose = [&one] { peerClosed(one.b()); };
    link(one.socket, classic.socket);
    one.b().link.up = true;
    one.host.clock = 66000;
    sayHello(one.b());
    ASSERT_EQ(one.socket.sent.size(), 1u);
    EXPECT_EQ(
        one.socket.sent[0].rfind("&SCOREBOARD//X=0//Y=0&VALUE=WORDLARK 1 player1 classic ", 0), 0u);
    for (int i = 0; i < 10; ++i) {
        one.host.clock += 5;
        onTimer(one.b());
    }
    EXPECT_EQ(one.socket.sent.size(), 1u) << "nothing more";
    EXPECT_TRUE(one.b().link.up) << "a classic peer's silence is no loss";
    classic.socket.close();
    one.host.pump();
    EXPECT_TRUE(one.host.showed("The other player has left the game."));
}

// A connection lost mid-game (the peer goes quiet, or its socket closes without goodbye) is
// told as lost and the game is kept; connected again, the copies check their games: the same
// game goes on, and for a different one Player 1 sends its own. The game is then played to
// the end with both copies agreeing. A player who disconnects says goodbye.
TEST(Greeting, ALostConnectionKeepsTheGameAndConnectingAgainGoesOn) {
    const std::string lost =
        "The connection to the other player was lost. The game is kept: connect again to go on.";
    for (const bool sameGame : {true, false}) {
        SCOPED_TRACE(sameGame ? "the same game" : "a different game");
        Pair p;
        p.one.ui().portField.text = "7301";
        greet(p);
        p.newGame(false);
        p.give(1, 'C'), p.give(2, 'A'), p.give(3, 'T');
        p.lay({1, 2, 3});
        onScoreWord(p.one.b());
        p.settle();
        ASSERT_TRUE(upperToMove(p.one.play().game));

        if (sameGame) {
            p.one.socket.peer = nullptr;  // the wire goes dead: nothing arrives either way
            p.two.socket.peer = nullptr;
            tick(p, 11);
            EXPECT_TRUE(p.one.host.showed(lost));
            EXPECT_TRUE(p.two.host.showed(lost));
            EXPECT_EQ(p.one.socket.st, Socket::Listening) << "Player 1 listens again";
        } else {
            p.two.socket.close();  // the peer's program ends without a word
            p.settle();
            EXPECT_TRUE(p.one.host.showed(lost));
            // Player 2 starts afresh without the game.
            p.two.play().game = GameModel{};
            setUpTable(p.two.play(), p.two.ui());
        }
        EXPECT_TRUE(p.one.play().game.gameOn);
        const std::string fingerprint = gameFingerprint(p.one.play().game);

        link(p.one.socket, p.two.socket);
        p.one.b().link.up = p.two.b().link.up = true;
        p.two.ui().addressField.text = "127.0.0.1";
        p.one.host.shown.clear(), p.two.host.shown.clear();
        p.one.host.answers = {true};  // Player 1 sends its game
        greet(p);
        if (sameGame) {
            EXPECT_TRUE(p.one.host.showed("Connected again: the game goes on where it stopped."));
            EXPECT_TRUE(p.two.host.showed("Connected again: the game goes on where it stopped."));
        } else {
            EXPECT_TRUE(
                p.one.host.showed("The other copy holds a different game. Send this "
                                  "copy's game to it, so that both go on with it?"));
            EXPECT_TRUE(p.two.host.showed(
                "Player 1 sent its game: it is the game here now, and play goes on."));
            EXPECT_TRUE(p.one.host.showed("The other copy took this game: play goes on."));
            // Player 2 keeps its own address, and the covers over the other player's rack.
            EXPECT_EQ(p.two.ui().addressField.text, "127.0.0.1");
            EXPECT_TRUE(p.two.ui().covers.shown && p.two.ui().covers.overLower);
            // A game sent again, unasked, replaces nothing.
            p.one.play().game.scores[0].total = 999;
            p.two.socket.deliver(std::string(kBeyondKey) +
                                 "GAME=" + joined(savedGameLines(p.one.b()), "\n") + "//END");
            p.settle();
            EXPECT_NE(valueOf(p.two.play().game.scores[0].total), 999);
            p.one.play().game.scores[0].total = valueOf(p.two.play().game.scores[0].total);
        }
        EXPECT_EQ(gameFingerprint(p.two.play().game), fingerprint);
        expectAgree(p);
        while (!p.one.play().game.gameOver) {
            onPass(p.mover().b());
            p.settle();
        }
        EXPECT_TRUE(p.two.play().game.gameOver);
        expectAgree(p);
        // Each keeps its own end: no game-over line in the chat, under a player's name.
        EXPECT_EQ(p.two.ui().chatWindow.transcript.find("Game over"), std::string::npos);
    }
    Pair p;
    greet(p);
    p.two.b().link.connectedFromHere = true;
    onConnectMenu(p.two.b());  // Disconnect
    p.settle();
    EXPECT_TRUE(p.one.host.showed("The other player has left the game."));
}

}  // namespace
}  // namespace wl::test
