// Whose move it is after each way a move can end, and the gate that keeps commands out
// of a running search.
#include "play/turns.h"
#include <algorithm>
#include <filesystem>
#include "core/text.h"
#include "dictionary/wordindex.h"
#include "network/messages.h"
#include "play/clear.h"
#include "play/commands.h"
#include "play/computerturn.h"
#include "play/gate.h"
#include "play/leave.h"
#include "play/place.h"
#include "play/receive.h"
#include "play/swap.h"
#include "session/journal.h"
#include "session/optionspanel.h"
#include "session/savegame.h"
#include "session/sidewindows.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

enum class Mode { Computer, TwoPlayer, NetworkedOne, NetworkedTwo };

// The mover lays three rack tiles across the centre, as a player would: slots 1-3 hold
// C A T, slots 4-6 D O G.
void layThree(Table& b, int firstSlot) {
    for (int i = 0; i < 3; ++i) {
        const RackTiles rack = b.play.game.rack(b.play.game.toMove);
        const int n = rack[firstSlot + i];
        onTileClicked(b, n - 1);
        onBoardClicked(b, 720 + 565 * (6 + i) + 5, 495 + 482 * 7 + 5);
    }
}

// The turn messages a step sent, in order.
std::vector<std::string> turnMessages(const std::vector<std::string>& sent) {
    std::vector<std::string> out;
    for (const std::string& m : sent)
        if (m.rfind("&COMP=", 0) == 0 || m == msg::pass() || m == msg::tradedTiles())
            out.push_back(m);
    return out;
}

struct Command {
    const char* name;
    std::function<void(Table&)> run;
};

TEST(HandOver, EveryWayAMoveEndsLeavesOneBannerForTheSideToMove) {
    const std::string T = msg::compTrue(), F = msg::compFalse(), P = msg::pass(),
                      X = msg::tradedTiles();
    struct Case {
        const char* name;
        Mode mode;
        bool upperMoves;  // the side that acts
        std::function<void(Game&)> act;
        Side after;
        std::vector<std::string> messages;
    } cases[] = {
        {"pass against the computer",
         Mode::Computer,
         false,
         [](Game& g) { onPass(g.b()); },
         Side::PlayerOne,
         {}},
        {"Player One passes",
         Mode::TwoPlayer,
         false,
         [](Game& g) { onPass(g.b()); },
         Side::Upper,
         {}},
        {"Player Two passes",
         Mode::TwoPlayer,
         true,
         [](Game& g) { onPass(g.b()); },
         Side::PlayerOne,
         {}},
        {"word accepted",
         Mode::TwoPlayer,
         false,
         [](Game& g) {
             layThree(g.b(), 1);
             onScoreWord(g.b());
         },
         Side::Upper,
         {}},
        {"word rejected",
         Mode::TwoPlayer,
         true,
         [](Game& g) {
             g.host.answers = {false};
             layThree(g.b(), 4);
             onScoreWord(g.b());
             EXPECT_TRUE(g.host.showed("DOG not found. Do you want to add it to the dictionary?"));
         },
         Side::PlayerOne,
         {}},
        {"word accepted against the computer",
         Mode::Computer,
         false,
         [](Game& g) {
             layThree(g.b(), 1);
             onScoreWord(g.b());
         },
         Side::PlayerOne,
         {}},
        {"swap against the computer",
         Mode::Computer,
         false,
         [](Game& g) { onSwap(g.b()); },
         Side::PlayerOne,
         {}},
        {"networked pass by Player 1",
         Mode::NetworkedOne,
         false,
         [](Game& g) { onPass(g.b()); },
         Side::Upper,
         {P, T}},
        {"networked swap by Player 1",
         Mode::NetworkedOne,
         false,
         [](Game& g) { onSwap(g.b()); },
         Side::Upper,
         {T, X}},
        {"networked swap by Player 2",
         Mode::NetworkedTwo,
         true,
         [](Game& g) { onSwap(g.b()); },
         Side::PlayerOne,
         {F}},
        {"networked word by Player 1",
         Mode::NetworkedOne,
         false,
         [](Game& g) {
             layThree(g.b(), 1);
             onScoreWord(g.b());
         },
         Side::Upper,
         {T}},
        {"the peer hands over",
         Mode::NetworkedTwo,
         false,
         [](Game& g) {
             g.socket.deliver(msg::compTrue());
             g.host.pump();
         },
         Side::Upper,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.b().options.automation = 0;
        g.useWords({});  // the computer finds nothing and trades
        g.storeWords({"CAT"});
        if (c.mode == Mode::NetworkedOne || c.mode == Mode::NetworkedTwo) {
            g.networked(c.mode == Mode::NetworkedOne ? 1 : 2);
            g.socket.onDataArrival = [&g] { receiveMessages(g.b()); };
        } else {
            g.play().twoPlayer = c.mode == Mode::TwoPlayer;
        }
        const int cat[] = {12, 1, 81, 14, 60, 32, 77};
        for (int k = 1; k <= 7; ++k) g.toRack(c.upperMoves, k, cat[k - 1]);
        for (int k = 1; k <= 7; ++k) g.toRack(!c.upperMoves, k, 40 + k);
        g.play().game.toMove = sideOf(c.upperMoves);
        g.play().game.firstScoreDoubles = true;
        g.ui().upperBanner.visible = c.upperMoves;
        g.ui().playerOneBanner.visible = !c.upperMoves;

        c.act(g);
        g.host.pump();  // what the move scheduled, the computer's turn included
        EXPECT_EQ(sideToMove(g.b().play), c.after);
        EXPECT_EQ(g.ui().upperBanner.visible, c.after == Side::Upper);
        EXPECT_EQ(g.ui().playerOneBanner.visible, c.after == Side::PlayerOne);
        if (c.after == Side::Upper) {
            // Six blanks where the peer handed over, five where this copy did.
            const bool received = std::string(c.name) == "the peer hands over";
            EXPECT_EQ(g.ui().upperBanner.text, received ? "      PLAYER TWO" : "     PLAYER TWO");
        }
        EXPECT_EQ(turnMessages(g.socket.sent), c.messages);
        expectEveryTileInOnePlace(g.b());
    }
}

// A tile picked and not yet put down is let go wherever the move ends: otherwise a later
// click on a square lays it from a slot no longer marked, and Score Word commits it to
// the board while it stays on the rack.
TEST(Pick, EveryEndOfAMoveLetsThePickGo) {
    struct Case {
        const char* name;
        bool networked;
        std::function<void(Game&)> before;  // before Player One picks
        std::function<void(Game&)> end;
    } cases[] = {
        {"pass", false, nullptr, [](Game& g) { onPass(g.b()); }},
        {"clear", false, nullptr, [](Game& g) { onClear(g.b()); }},
        {"swap", false, nullptr, [](Game& g) { onSwap(g.b()); }},
        {"score", false,
         [](Game& g) {
             onTileClicked(g.b(), 0);  // A across the centre
             onBoardClicked(g.b(), 720 + 565 * 7 + 5, 495 + 482 * 7 + 5);
         },
         [](Game& g) { onScoreWord(g.b()); }},
        {"new game", false, nullptr, [](Game& g) { onNewGame(g.b()); }},
        {"load", false, nullptr,
         [](Game& g) {
             onSaveGame(g.b());
             onLoadGame(g.b());
         }},
        {"undo", false,
         [](Game& g) {
             keepUndoPoint(g.b());
             onPass(g.b());
             onPass(g.b());
         },
         [](Game& g) { onUndo(g.b()); }},
        {"the peer's move", true, nullptr,
         [](Game& g) {
             g.socket.deliver(msg::compTrue());
             g.host.pump();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.b().options.automation = 0;
        g.storeWords({"A"});
        if (c.networked) {
            g.networked(1);
            g.socket.onDataArrival = [&g] { receiveMessages(g.b()); };
        } else {
            g.play().twoPlayer = true;
        }
        const int lower[] = {12, 1, 81, 14, 60, 32, 77};
        for (int k = 1; k <= 7; ++k) g.toRack(false, k, lower[k - 1]);
        for (int k = 1; k <= 7; ++k) g.toRack(true, k, 40 + k);
        if (c.before) c.before(g);
        ASSERT_FALSE(upperToMove(g.play().game));
        onTileClicked(g.b(), 11);  // tile 12, slot 1
        ASSERT_TRUE(g.play().tilePicked);

        c.end(g);
        g.host.pump();
        EXPECT_FALSE(g.play().tilePicked);
        // Back to Player One, a click on a square lays nothing.
        g.play().game.toMove = Side::PlayerOne;
        g.host.shown.clear();
        onBoardClicked(g.b(), 720 + 565 * 2 + 5, 495 + 482 * 2 + 5);
        EXPECT_EQ(g.play().game.tileLaid(3, 3), 0);
        expectEveryTileInOnePlace(g.b());
    }
}

TEST(HandOver, OneBannerNamesTheSideToMoveAtEveryMomentOfTheComputersTurn) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        int rack[7];
    } cases[] = {
        {"plays a word", {"AT", "TA"}, {81, 82, 83, 18, 19, 20, 37}},
        {"trades", {}, {81, 82, 83, 18, 19, 20, 37}},
        {"swaps a rack without vowels", {}, {10, 12, 14, 30, 32, 35, 46}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.b().options.automation = 1;  // slides and marked moves: many waits
        g.play().game.firstWordPlayed = true;
        g.toBoard(1, 8, 8);
        auto text = std::string(",");
        for (const std::string& w : c.words) text += w + ",";
        g.b().lexicon.index = std::make_shared<WordIndex>(text);
        g.storeWords({"AT", "TA"});
        for (int k = 1; k <= 7; ++k) g.toRack(true, k, c.rack[k - 1]);
        int checks = 0;
        g.host.eachWait = [&] {
            ++checks;
            // Player One is never named while the computer still has the move; its
            // trade or swap keeps its own caption up while its new tiles slide in.
            ASSERT_NE(g.ui().upperBanner.visible, g.ui().playerOneBanner.visible);
            if (g.ui().playerOneBanner.visible) {
                ASSERT_FALSE(upperToMove(g.play().game));
                // ... and only once the player can act: no handler runs any more.
                ASSERT_EQ(g.host.handlersRunning, 0);
            }
        };
        handTurnTo(g.b(), Side::Upper);
        g.host.pump();  // the computer moves
        EXPECT_GT(checks, 20);
        EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);
        EXPECT_TRUE(g.ui().playerOneBanner.visible);
        EXPECT_FALSE(g.ui().upperBanner.visible);
        expectEveryTileInOnePlace(g.b());
    }
}

// A decided move's refill and redraw take a while: the banner names the next side from
// the verdict on, and no marker-less pause keeps it waiting.
TEST(HandOver, TheBannerChangesAsSoonAsTheMoveIsDecided) {
    struct Case {
        const char* name;
        bool twoPlayer;
        bool upperMoves;
        bool known;  // the word is in the store
    } cases[] = {
        {"Player Two's word accepted", true, true, true},
        {"Player Two's word rejected", true, true, false},
        {"Player One's word, Player Two next", true, false, true},
        {"Player One's word against the computer", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.b().options.automation = 1;  // tiles slide in: the refill waits
        g.useWords({});
        g.storeWords({"CAT"});
        g.play().twoPlayer = c.twoPlayer;
        const int word[] = {12, 1, 81};  // C A T, or D O G
        const int dog[] = {14, 60, 32};
        for (int k = 1; k <= 3; ++k) g.toRack(c.upperMoves, k, c.known ? word[k - 1] : dog[k - 1]);
        g.play().game.toMove = sideOf(c.upperMoves);
        showSideToMove(g.b().ui, g.b().play);
        layThree(g.b(), 1);
        g.host.answers = {false};
        std::vector<bool> upperShown;
        g.host.eachWait = [&] { upperShown.push_back(g.ui().upperBanner.visible); };
        onScoreWord(g.b());
        g.host.eachWait = nullptr;
        ASSERT_FALSE(upperShown.empty());
        const bool next = !c.upperMoves;
        EXPECT_EQ(std::count(upperShown.begin(), upperShown.end(), !next), 0);
    }
    // The redraw after the upper side's move waits only while markers show its tiles.
    Game g;
    g.b().options.automation = 1;
    g.play().game.toMove = Side::Upper;
    const double start = g.host.clock;
    showPiecesOnBoard(g.b());
    EXPECT_EQ(g.host.clock, start);
}

TEST(HandOver, NewGameAgainstTheComputerShowsPlayerOne) {
    Game g;
    g.b().options.automation = 0;
    g.useWords({});
    g.ui().playerOneBanner.visible = false;  // as a finished computer's turn once left it
    g.host.script({FakeHost::pick(1, 2)});
    onNewGame(g.b());
    EXPECT_TRUE(g.ui().playerOneBanner.visible);
    EXPECT_FALSE(g.ui().upperBanner.visible);
}

TEST(HandOver, MoveCommandsBeforeTheFirstGameAreRefused) {
    const Command commands[] = {
        {"Pass", onPass}, {"Score Word", onScoreWord}, {"Swap Tiles", onSwap}, {"Hint", onHint}};
    for (const Command& cmd : commands) {
        SCOPED_TRACE(cmd.name);
        Game g;
        g.play().game.gameOn = false;
        g.useWords({});
        const GameInPlay before = g.play();
        cmd.run(g.b());
        EXPECT_EQ(g.host.shown, std::vector<std::string>{"Press New Game to start a game."});
        EXPECT_EQ(g.play().game.rack(Side::Upper), before.game.rack(Side::Upper));
        EXPECT_EQ(g.play().game.rack(Side::PlayerOne), before.game.rack(Side::PlayerOne));
        EXPECT_EQ(tilesIn(g.play(), Place::Kind::InBag), tilesIn(before, Place::Kind::InBag));
        EXPECT_EQ(upperToMove(g.play().game), upperToMove(before.game));
    }
}

// Every command a player can give, as the window gives it.
const Command kCommands[] = {
    {"New Game", onNewGame},
    {"Pass", onPass},
    {"Score Word", onScoreWord},
    {"Swap Tiles", onSwap},
    {"Load Game", onLoadGame},
    {"Two Player", [](Table& b) { setValue(b, Option::TwoPlayer, 1); }},
    {"a tile",
     [](Table& b) { onTileClicked(b, (b.play.game.tileInSlot(Side::Upper, 1) == 0) ? 0 : 40); }},
};

TEST(Gate, CommandsArrivingDuringTheComputersSearchAreRefused) {
    for (const Command& cmd : kCommands) {
        SCOPED_TRACE(cmd.name);
        Game g;
        g.b().options.automation = 0;
        g.useWords({});  // a full search that finds nothing, then a trade
        g.toBoard(1, 8, 8);
        g.play().game.firstWordPlayed = true;
        for (int k = 1; k <= 7; ++k) g.toRack(true, k, 17 + k);
        for (int k = 1; k <= 7; ++k) g.toRack(false, k, 40 + k);
        g.host.answers = {true, true, true, true};
        g.host.holdBackground = true;
        enter(g.b(), Entry::Command, [](Table& b) { handTurnTo(b, Side::Upper); });
        g.host.pump();  // the computer's move, scheduled by the hand-over, starts its search
        ASSERT_TRUE(g.b().searches.background);
        enter(g.b(), Entry::Command, cmd.run);
        g.host.runBackground();
        g.host.pump();
        EXPECT_EQ(g.host.shownAside, std::vector<std::string>{"Computer is thinking"});
        EXPECT_EQ(g.ui().twoPlayerBox.value, 0);
        EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);
        expectEveryTileInOnePlace(g.b());
    }
}

// During the computer's move a tile click shows nothing, a square says whose turn it is,
// and what changes nothing of the game runs.
TEST(Gate, DuringTheComputersSearchLookingRunsAndClicksAreAnsweredAsUsual) {
    struct Case {
        const char* name;
        Entry kind;
        std::function<void(Table&)> run;
        std::function<bool(Game&)> ran;
        std::vector<std::string> shown;
    } cases[] = {
        {"a tile", Entry::Play, [](Table& b) { onTileClicked(b, 40); }, {}, {}},
        {"a square",
         Entry::Play,
         [](Table& b) { onBoardClicked(b, 3000, 3000); },
         {},
         {"Not your turn"}},
        {"View", Entry::Look, onView, [](Game& g) { return g.ui().rackCovers[0].visible; }, {}},
        {"Tiles", Entry::Look, onTilesMenu, [](Game& g) { return g.ui().tilesWindow.visible; }, {}},
        {"Save Game",
         Entry::Look,
         onSaveGame,
         [](Game& g) { return std::filesystem::exists(g.dir / "WordlarkSaved.ini"); },
         {"Game Saved"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.b().options.automation = 0;
        g.useWords({});
        g.toBoard(1, 8, 8);
        g.play().game.firstWordPlayed = true;
        for (int k = 1; k <= 7; ++k) g.toRack(true, k, 17 + k);
        for (int k = 1; k <= 7; ++k) g.toRack(false, k, 40 + k);
        g.ui().covers.shown = false;
        showCovers(g.ui());
        g.host.holdBackground = true;
        enter(g.b(), Entry::Command, [](Table& b) { handTurnTo(b, Side::Upper); });
        g.host.pump();
        ASSERT_TRUE(g.b().searches.background);
        g.host.shown.clear();
        enter(g.b(), c.kind, c.run);
        EXPECT_EQ(g.host.shown, c.shown);
        // A box waiting to be closed would hold the computer's move beneath it.
        EXPECT_EQ(g.host.shownAside, c.shown);
        if (c.ran) {
            EXPECT_TRUE(c.ran(g));
        }
        g.host.runBackground();
        g.host.pump();
        EXPECT_FALSE(g.play().tilePicked);
        EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);
        expectEveryTileInOnePlace(g.b());
    }
}

TEST(Gate, CommandsArrivingDuringAHintAreRefusedButStopHintRuns) {
    for (const Command& cmd : kCommands) {
        SCOPED_TRACE(cmd.name);
        Game g;
        g.b().options.automation = 0;
        g.useWords({});  // nothing fits: the search runs to its end
        g.play().game.firstWordPlayed = true;
        g.toBoard(1, 8, 8);
        for (int k = 1; k <= 7; ++k) g.toRack(false, k, 40 + k);
        g.host.holdBackground = true;
        enter(g.b(), Entry::Command, onHint);
        enter(g.b(), Entry::Command, cmd.run);
        g.host.runBackground();
        g.host.pump();
        EXPECT_TRUE(g.host.showed("Please wait: the hint search is running"));
        EXPECT_TRUE(g.host.showed("Hint not found"));
        expectEveryTileInOnePlace(g.b());
    }
    Game g;
    g.b().options.automation = 0;
    g.useWords({"AT"});
    g.play().game.firstWordPlayed = true;
    g.toBoard(1, 8, 8);
    for (int k = 1; k <= 7; ++k) g.toRack(false, k, 81 + k - 1);  // T tiles
    g.host.holdBackground = true;
    enter(g.b(), Entry::Command, onHint);
    enter(g.b(), Entry::Always, onStopHint);
    g.host.runBackground();
    g.host.pump();
    EXPECT_TRUE(g.host.showed("Hint not found"));  // stopped before it found "AT"
    expectEveryTileInOnePlace(g.b());
}

// The classic computer with AT to play through an A at the centre, and the tiles to show
// it: markers, then the refill sliding in.
void computerWithAWord(Game& g) {
    g.b().options.automation = 1;
    g.play().game.firstWordPlayed = true;
    g.toBoard(1, 8, 8);
    g.b().lexicon.index = std::make_shared<WordIndex>(",AT,TA,");
    g.storeWords({"AT", "TA"});
    const int rack[] = {81, 82, 83, 18, 19, 20, 37};
    for (int k = 1; k <= 7; ++k) g.toRack(true, k, rack[k - 1]);
    for (int k = 1; k <= 7; ++k) g.toRack(false, k, 40 + k);
}

// The same with the computer's search begun, held beside the window.
void computerSearching(Game& g) {
    computerWithAWord(g);
    g.host.holdBackground = true;
    handTurnTo(g.b(), Side::Upper);
    g.host.pump();
    ASSERT_TRUE(g.b().searches.background);
}

// The steps of a move's showing run as the calls they were, with timers where it waits.
TEST(Playout, StepsRunInTheOrderOfCallsWithTimersForTheWaits) {
    FakeHost host;
    Playout playout(host);
    std::string log;
    playout.then([&] {
        log += "a";
        playout.then([&] { log += "b"; });  // nothing waits before it: a call
        playout.wait(1);
        playout.then([&] { log += "c"; });
    });
    playout.then([&] { log += "d"; });
    EXPECT_EQ(log, "ab");
    EXPECT_TRUE(playout.busy());
    EXPECT_TRUE(playout.holding());
    playout.then([&] { log += "e"; });
    host.pump();
    EXPECT_EQ(log, "abcde");
    EXPECT_DOUBLE_EQ(host.clock, 36001);
    EXPECT_FALSE(playout.busy());

    // A step that fails from a timer is told, and what was left to show is dropped.
    playout.wait(1);
    playout.then([] { throw std::runtime_error("disk on fire"); });
    playout.then([&] { log += "f"; });
    host.pump();
    EXPECT_EQ(log, "abcde");
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_NE(host.shown[0].find("disk on fire"), std::string::npos);
    EXPECT_FALSE(playout.busy());
    EXPECT_EQ(host.handlersRunning, 0);
}

// The computer's move is decided and the model final before its tiles show: the markers'
// wait and the slides are timers, and no handler waits. Until the last step, input is
// refused, with a box that does not hold the steps; a close waits for the last.
TEST(Gate, WhileAMoveIsShownInputIsRefusedAndNoHandlerRunsInsideAnother) {
    for (const Command& cmd : kCommands) {
        SCOPED_TRACE(cmd.name);
        Game g;
        computerWithAWord(g);
        handTurnTo(g.b(), Side::Upper);
        g.host.pumpEvents();  // the computer's move, as far as its first wait
        ASSERT_TRUE(g.host.timersPending());
        EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);
        EXPECT_EQ(g.host.handlersRunning, 0);
        const GameModel decided = g.play().game;

        enter(g.b(), Entry::Command, cmd.run);
        EXPECT_EQ(g.host.shownAside, std::vector<std::string>{"Please wait: the game is busy"});
        EXPECT_EQ(g.play().game, decided);
        g.b().run.closeWaiting = true;
        // Every wait is between handlers, none inside one.
        int waits = 0, mostRunning = 0;
        g.host.eachWait = [&] {
            ++waits;
            mostRunning = std::max(mostRunning, g.host.handlersRunning);
        };
        g.host.pump();
        EXPECT_GE(waits, 20);  // a tile slides in
        EXPECT_EQ(mostRunning, 0);
        EXPECT_FALSE(g.b().playout.busy());
        EXPECT_TRUE(g.b().run.closedDown);
        EXPECT_TRUE(g.host.quitCalled);
        EXPECT_TRUE(g.ui().playerOneBanner.visible);
        expectEveryTileInOnePlace(g.b());
    }
}

TEST(Gate, AHandlerThatThrowsIsReportedAndTheGameGoesOn) {
    Game g;
    enter(g.b(), Entry::Command, [](Table&) { throw std::runtime_error("disk on fire"); });
    ASSERT_EQ(g.host.shown.size(), 1u);
    EXPECT_NE(g.host.shown[0].find("disk on fire"), std::string::npos);
    EXPECT_EQ(g.host.handlersRunning, 0);
    enter(g.b(), Entry::Command, onPass);  // runs: nothing is left running
    g.host.pump();
    EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);

    // One that throws while another's move is still shown leaves that move whole.
    Game c;
    computerWithAWord(c);
    handTurnTo(c.b(), Side::Upper);
    c.host.pumpEvents();
    ASSERT_TRUE(c.b().playout.busy());
    enter(c.b(), Entry::Look, [](Table&) { throw std::runtime_error("disk on fire"); });
    c.host.pump();
    EXPECT_TRUE(c.ui().playerOneBanner.visible);
    for (const Control& m : c.ui().moveMarkers) EXPECT_FALSE(m.visible);
    expectEveryTileInOnePlace(c.b());
}

// The computer's search ends while the question of New Game is open: its move is not
// played inside the question. A new game drops it; a game kept plays it once the question
// is answered.
TEST(Gate, ASearchEndingDuringTheNewGameQuestionWaitsForTheAnswer) {
    for (const bool startAgain : {true, false}) {
        SCOPED_TRACE(startAgain ? "a new game" : "the game kept");
        Game g;
        computerSearching(g);
        bool playedInside = false;
        g.host.onAsk = [&] {
            g.host.runBackground();
            g.host.pumpEvents();  // the question's own event loop
            playedInside = !upperToMove(g.play().game);
        };
        g.host.answers = {startAgain};
        enter(g.b(), Entry::Restart, onNewGame);
        EXPECT_FALSE(playedInside);
        g.host.pump();
        EXPECT_FALSE(g.b().searches.background);
        if (startAgain) {
            EXPECT_EQ(g.play().game.tilesOnBoard(), 0);
            EXPECT_EQ(g.play().game.countIn(Place::Kind::Laid), 0);
            EXPECT_EQ(g.ui().wordsBox.text, "");
        } else {
            EXPECT_EQ(g.play().game.tilesOnBoard(), 2);  // AT played through the A
            EXPECT_EQ(sideToMove(g.b().play), Side::PlayerOne);
        }
        for (const Control& m : g.ui().moveMarkers) EXPECT_FALSE(m.visible);
        expectEveryTileInOnePlace(g.b());
    }
}

// Stop is for a hint or the master: the classic computer's search plays on.
TEST(Gate, StopDoesNotEndTheClassicComputersSearch) {
    Game g;
    computerSearching(g);
    enter(g.b(), Entry::Always, onStopHint);
    g.host.runBackground();
    g.host.pump();
    EXPECT_EQ(g.play().game.tilesOnBoard(), 2);  // AT played through the A
}

}  // namespace
}  // namespace wl::test
