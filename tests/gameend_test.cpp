// The end of a game: when it comes, the tally, what is refused afterwards, and a finished
// game saved and loaded.
#include <algorithm>
#include <filesystem>

#include "core/text.h"
#include "core/tileset.h"
#include "network/messages.h"
#include "play/commands.h"
#include "play/computerturn.h"
#include "play/leave.h"
#include "play/place.h"
#include "play/receive.h"
#include "play/swap.h"
#include "play/turns.h"
#include "session/savegame.h"
#include "table/record.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

// Empties the bag but for `keep` tiles, parking the rest out of the game.
void drainBag(Game& g, int keep) {
    int left = 0;
    for (int n = 1; n <= kTileCount; ++n) {
        if (!g.play().game.inBag(n)) continue;
        if (left < keep) {
            ++left;
            continue;
        }
        g.play().game.tiles[n] = {Place::outOfPlay(), 0};
        g.ui().tilePictures[n - 1].left = kRejectParkLeft;
    }
}

void layAcross(Game& g, std::initializer_list<int> tiles, int column, int row) {
    for (int n : tiles) {
        onTileClicked(g.b(), n - 1);
        onBoardClicked(g.b(), 720 + 565 * (column++ - 1) + 5, 495 + 482 * (row - 1) + 5);
    }
}

TEST(GameEnd, Endings) {
    struct Case {
        const char* name;
        std::function<void(Game&)> play;
        const char* lowerTotal;
        const char* upperTotal;
        const char* dialog;
    } cases[] = {
        {"Player One goes out with the bag empty",
         [](Game& g) {
             // C A T (5) on the rack, Q (10) and Z (10) on Player Two's: 20 comes over.
             g.toRack(false, 1, 12), g.toRack(false, 2, 1), g.toRack(false, 3, 81);
             g.toRack(true, 1, 70), g.toRack(true, 2, 98);
             layAcross(g, {12, 1, 81}, 7, 8);
             onScoreWord(g.b());
         },
         "25", "-20",
         "Game over: Player One 25, Player Two -20. Player One wins.\n\n"
         "Player One: 5 + 20 for the tiles left on Player Two's rack = 25\n"
         "Player Two: 0 - 20 for Q, Z left on the rack = -20"},
        {"four turns in a row without a tile",
         [](Game& g) {
             g.toRack(false, 1, 12);  // C: 3 left on Player One's rack
             g.toRack(true, 1, 70);   // Q: 10 on Player Two's
             g.play().game.scores[0].total = 20;
             g.play().game.scores[1].total = 40;
             for (int i = 0; i < 4; ++i) onPass(g.b());
         },
         "17", "30",
         "Game over: Player One 17, Player Two 30. Player Two wins.\n\n"
         "Player One: 20 - 3 for C left on the rack = 17\n"
         "Player Two: 40 - 10 for Q left on the rack = 30"},
        {"a rejected move counts as a turn without a tile",
         [](Game& g) {
             g.toRack(false, 1, 47), g.toRack(false, 2, 1);  // K A: "KA" is unknown
             g.toRack(false, 3, 18);                         // E stays on the rack
             g.toRack(true, 1, 2);
             onPass(g.b()), onPass(g.b());
             g.host.answers = {false};
             layAcross(g, {47, 1}, 7, 8);
             onScoreWord(g.b());  // rejected: the third turn without a tile
             onPass(g.b());
         },
         "-1", "-1",
         "Game over: Player One -1, Player Two -1. It is a draw.\n\n"
         "Player One: 0 - 1 for E left on the rack = -1\n"
         "Player Two: 0 - 1 for A left on the rack = -1"},
        {"a lead lost to the tiles left in hand",
         [](Game& g) {
             g.toRack(false, 1, 70);  // Q: 10 left on Player One's rack
             g.toRack(true, 1, 1);    // A: 1 on Player Two's
             g.play().game.scores[0].total = 6;
             g.play().game.scores[1].total = 2;
             for (int i = 0; i < 4; ++i) onPass(g.b());
         },
         "-4", "1",
         "Game over: Player One -4, Player Two 1. Player Two wins.\n\n"
         "Player One: 6 - 10 for Q left on the rack = -4\n"
         "Player Two: 2 - 1 for A left on the rack = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.b().options.automation = 0;
        g.play().twoPlayer = true;
        g.storeWords({"CAT"});
        drainBag(g, 0);
        c.play(g);
        g.host.pump();  // the dialog comes once the handler is done
        EXPECT_TRUE(g.play().game.gameOver);
        EXPECT_EQ(shownScore(g.b(), Side::PlayerOne, &SideScores::total), c.lowerTotal);
        EXPECT_EQ(shownScore(g.b(), Side::Upper, &SideScores::total), c.upperTotal);
        EXPECT_EQ(g.host.shown.back(), c.dialog);
        // The move list ends with the same tally and result, the sides named in a sentence.
        const std::string dialog = c.dialog, moves = g.ui().movesWindow.text;
        const std::string result = dialog.substr(0, dialog.find('\n'));
        ASSERT_GE(moves.size(), result.size() + 2);
        EXPECT_EQ(moves.substr(moves.size() - result.size() - 2), result + "\r\n");
        const size_t tallyAt = moves.rfind("\r\nTally: ", moves.size() - result.size() - 3);
        ASSERT_NE(tallyAt, std::string::npos);
        const std::string tally =
            moves.substr(tallyAt + 2, moves.size() - result.size() - tallyAt - 4);
        for (size_t at = dialog.find("\n\n") + 2; at < dialog.size();) {
            const size_t end = std::min(dialog.find('\n', at), dialog.size());
            std::string line = dialog.substr(at, end - at);
            line.erase(line.find(':'), 1);
            EXPECT_NE(tally.find(line), std::string::npos) << tally << " lacks " << line;
            at = end + 1;
        }
        EXPECT_EQ(g.ui().playerOneBanner.text, "Game over");
        EXPECT_TRUE(g.ui().playerOneBanner.visible);
        EXPECT_FALSE(g.ui().upperBanner.visible);
        expectEveryTileInOnePlace(g.b());
    }
}

TEST(GameEnd, ThreeTurnsWithoutATileAreNotYetTheEnd) {
    Game g;
    g.play().twoPlayer = true;
    g.toRack(false, 1, 12);
    for (int i = 0; i < 3; ++i) onPass(g.b());
    EXPECT_FALSE(g.play().game.gameOver);
}

TEST(GameEnd, AfterTheEndMovesAreRefusedAndNewGameStartsAfresh) {
    Game g;
    g.b().options.automation = 0;
    g.play().twoPlayer = true;
    g.toRack(false, 1, 12);
    for (int i = 0; i < 4; ++i) onPass(g.b());
    ASSERT_TRUE(g.play().game.gameOver);
    const GameInPlay over = g.play();
    const std::string refusal = "The game is over. Press New Game to play again.";
    for (auto command : {onPass, onScoreWord, onSwap, onHint}) {
        g.host.shown.clear();
        command(g.b());
        EXPECT_EQ(g.host.shown, std::vector<std::string>{refusal});
    }
    g.host.shown.clear();
    onTileClicked(g.b(), 11);
    EXPECT_EQ(g.host.shown, std::vector<std::string>{refusal});
    EXPECT_EQ(g.play().game.rack(Side::PlayerOne), over.game.rack(Side::PlayerOne));

    g.host.answers = {true};
    onNewGame(g.b());
    EXPECT_FALSE(g.play().game.gameOver);
    EXPECT_EQ(g.ui().playerOneBanner.text, kPlayerOneBanner);
    EXPECT_EQ(g.play().game.tilesInBag(), 86);
}

// Whoever had the last move, a click on the board after the end says why nothing happens.
TEST(GameEnd, AClickOnTheBoardAfterTheEndSaysTheGameIsOver) {
    for (bool twoPlayer : {false, true})
        for (bool upperLast : {false, true}) {
            SCOPED_TRACE(std::string(twoPlayer ? "two players" : "the computer") +
                         (upperLast ? ", upper side to move" : ", Player One to move"));
            Game g;
            g.play().twoPlayer = twoPlayer;
            g.play().game.toMove = sideOf(upperLast);
            showGameOver(g.b().play, g.b().ui);
            g.host.shown.clear();
            onBoardClicked(g.b(), 720 + 565 * 7 + 5, 495 + 482 * 7 + 5);
            EXPECT_EQ(g.host.shown,
                      std::vector<std::string>{"The game is over. Press New Game to play again."});
            EXPECT_FALSE(g.ui().typingCursor.visible);
        }
}

// Standard rules need seven tiles in the bag to swap, so a game cannot go on by swaps;
// classic play swaps and trades whatever the bag holds, and ends by turns without a tile.
TEST(GameEnd, SwapsWithAShortBagByTheRulesInForce) {
    for (bool standard : {true, false}) {
        SCOPED_TRACE(standard ? "standard rules" : "classic rules");
        Game g;
        g.b().prefs.standardRules = standard;
        g.b().options.automation = 0;
        g.useWords({});
        g.toRack(false, 1, 12);
        g.toRack(true, 1, 91);  // the computer's V
        drainBag(g, 3);
        onSwap(g.b());
        g.host.pump();
        EXPECT_EQ(g.host.showed("There are not enough tiles left in the bag to swap."), standard);
        if (standard) {
            EXPECT_EQ(g.play().game.tileInSlot(Side::PlayerOne, 1), 12);
        } else {
            EXPECT_EQ(g.play().game.tilesOnRack(Side::PlayerOne), 4);  // the rack went back first
            EXPECT_EQ(g.play().game.scorelessTurns, 2);  // the swap, then the computer's turn
        }
        EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);
        expectEveryTileInOnePlace(g.b());

        // The computer holding one V, no vowel, on a bag of three: classic swaps, standard passes.
        Game c;
        c.b().prefs.standardRules = standard;
        c.b().options.automation = 0;
        c.useWords({});
        c.play().game.firstWordPlayed = true;
        c.toBoard(1, 8, 8);
        c.toRack(true, 1, 91);   // V: no vowel
        c.toRack(false, 1, 18);  // E
        drainBag(c, 3);
        handTurnTo(c.b(), Side::Upper);
        c.host.pump();  // the computer moves
        EXPECT_EQ(c.host.showed("The computer passes."), standard);
        EXPECT_EQ(c.play().game.tilesOnRack(Side::Upper), standard ? 1 : 4);
        EXPECT_EQ(sideToMove(c.b().play), Side::PlayerOne);
        expectEveryTileInOnePlace(c.b());

        // With a vowel and nothing to play: classic trades, standard passes.
        Game d;
        d.b().prefs.standardRules = standard;
        d.b().options.automation = 0;
        d.useWords({});
        d.play().game.firstWordPlayed = true;
        d.toBoard(1, 8, 8);
        d.toRack(true, 1, 18);
        drainBag(d, 3);
        handTurnTo(d.b(), Side::Upper);
        d.host.pump();  // the computer moves
        EXPECT_EQ(d.host.showed("The computer passes."), standard);
        EXPECT_EQ(d.play().game.tilesOnRack(Side::Upper), standard ? 1 : 4);
        expectEveryTileInOnePlace(d.b());
    }
}

TEST(GameEnd, NetworkedCopiesReachTheSameTally) {
    Game one, two;
    one.networked(1);
    two.networked(2);
    link(one.socket, two.socket);
    for (Game* g : {&one, &two}) {
        g->socket.onDataArrival = [g] { receiveMessages(g->b()); };
        g->b().options.automation = 0;
        g->host.clock = 66000;
    }
    one.host.answers = {true};
    one.host.script({FakeHost::pick(1, 2)});
    onNewGame(one.b());
    auto settle = [&] {
        for (int i = 0; i < 4; ++i) one.host.pump(), two.host.pump();
    };
    settle();
    for (int i = 0; i < 4; ++i) {
        onPass(upperToMove(one.play().game) ? two.b() : one.b());
        settle();
    }
    for (Game* g : {&one, &two}) {
        EXPECT_TRUE(g->play().game.gameOver);
        EXPECT_TRUE(g->host.shown.back().rfind("Game over: Player One -12, Player Two -11.", 0) ==
                    0)
            << g->host.shown.back();
    }
    EXPECT_EQ(one.host.shown.back(), two.host.shown.back());
    // Each tells the other's player in the chat transcript too.
    for (Game* g : {&one, &two})
        EXPECT_NE(g->ui().chatWindow.transcript.find("Game over: Player One -12, Player Two -11."),
                  std::string::npos);
    EXPECT_EQ(shownScore(one.b(), Side::PlayerOne, &SideScores::total),
              shownScore(two.b(), Side::PlayerOne, &SideScores::total));
    EXPECT_EQ(shownScore(one.b(), Side::Upper, &SideScores::total),
              shownScore(two.b(), Side::Upper, &SideScores::total));
    EXPECT_EQ(shownScore(one.b(), Side::Upper, &SideScores::round),
              shownScore(two.b(), Side::Upper, &SideScores::round));
    // Each sends the tally's totals in the classic messages, for a copy that keeps no end.
    for (Game* g : {&one, &two}) {
        const SideScores &lower = g->play().game.scores[0], &upper = g->play().game.scores[1];
        const std::vector<std::string>& sent = g->socket.sent;
        for (const std::string& totals :
             {msg::totals1(boxText(lower.round), boxText(lower.bonus), boxText(lower.total)),
              msg::totalsC(boxText(upper.round), boxText(upper.bonus), boxText(upper.total))})
            EXPECT_NE(std::find(sent.begin(), sent.end(), totals), sent.end()) << totals;
    }
}

TEST(GameEnd, AFinishedGameSavedAndLoadedStaysFinished) {
    Game g;
    g.b().options.automation = 0;
    g.play().twoPlayer = true;
    g.storeWords({"CAT"});
    drainBag(g, 0);
    g.toRack(false, 1, 12), g.toRack(false, 2, 1), g.toRack(false, 3, 81);
    g.toRack(true, 1, 70);
    layAcross(g, {12, 1, 81}, 7, 8);
    onScoreWord(g.b());
    ASSERT_TRUE(g.play().game.gameOver);
    onSaveGame(g.b());

    Game h;
    std::filesystem::copy_file(g.dir / "WordlarkSaved.ini", h.dir / "WordlarkSaved.ini");
    h.play().game.gameOn = false;
    onLoadGame(h.b());
    EXPECT_TRUE(h.play().game.gameOver);
    EXPECT_EQ(h.ui().playerOneBanner.text, "Game over");
    EXPECT_EQ(shownScore(h.b(), Side::PlayerOne, &SideScores::total),
              shownScore(g.b(), Side::PlayerOne, &SideScores::total));
    h.host.shown.clear();
    onPass(h.b());
    EXPECT_EQ(h.host.shown.back(), "The game is over. Press New Game to play again.");
    EXPECT_EQ(h.play().game.scorelessTurns, 0);
}

}  // namespace
}  // namespace wl::test
