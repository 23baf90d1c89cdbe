// The game model, its history and Undo: the model read off a game in play, each kind of
// turn listed as it moved the totals, and every turn at one machine taken back exactly.
#include "game/model.h"
#include <algorithm>
#include <fstream>
#include <iterator>
#include <tuple>
#include "core/text.h"
#include "core/tileset.h"
#include "core/tiletext.h"
#include "dictionary/wordgraph.h"
#include "game/history.h"
#include "game/move.h"
#include "play/commands.h"
#include "play/leave.h"
#include "play/place.h"
#include "play/playmove.h"
#include "play/review.h"
#include "play/swap.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/gamesdb.h"
#include "session/historyfile.h"
#include "session/journal.h"
#include "session/savegame.h"
#include "session/sidewindows.h"
#include "session/startup.h"
#include "table/record.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

using Kind = Place::Kind;

TEST(Model, ProblemsItFinds) {
    struct Case {
        const char* name;
        std::function<void(GameModel&)> spoil;
        bool sound;
    } cases[] = {
        {"a fresh game", [](GameModel&) {}, true},
        {"two tiles in one slot",
         [](GameModel& m) {
             m.tiles[1].place = {Kind::OnRack, Side::PlayerOne, 3, 0, 0};
             m.tiles[2].place = {Kind::OnRack, Side::PlayerOne, 3, 0, 0};
         },
         false},
        {"the same slot on both racks",
         [](GameModel& m) {
             m.tiles[1].place = {Kind::OnRack, Side::PlayerOne, 3, 0, 0};
             m.tiles[2].place = {Kind::OnRack, Side::Upper, 3, 0, 0};
         },
         true},
        {"two tiles on one square",
         [](GameModel& m) {
             m.tiles[1].place = {Kind::OnBoard, Side::PlayerOne, 0, 8, 8};
             m.tiles[2].place = {Kind::OnBoard, Side::PlayerOne, 0, 8, 8};
         },
         false},
        {"a tile off the board",
         [](GameModel& m) {
             m.tiles[1].place = {Kind::OnBoard, Side::PlayerOne, 0, 16, 8};
         },
         false},
        {"a rack slot 8",
         [](GameModel& m) {
             m.tiles[1].place = {Kind::OnRack, Side::Upper, 8, 0, 0};
         },
         false},
        {"a letter on a blank in the bag", [](GameModel& m) { m.tiles[99].blankLetter = 'E'; },
         false},
        {"a letter on a tile that is no blank",
         [](GameModel& m) {
             m.tiles[5].place = {Kind::OnBoard, Side::PlayerOne, 0, 8, 8};
             m.tiles[5].blankLetter = 'E';
         },
         false},
        {"a blank on the board with its letter",
         [](GameModel& m) {
             m.tiles[100].place = {Kind::OnBoard, Side::PlayerOne, 0, 8, 8};
             m.tiles[100].blankLetter = 'E';
         },
         true},
        {"a tile laid from the rack of the side not to move",
         [](GameModel& m) {
             m.toMove = Side::PlayerOne;
             m.tiles[1].place = {Kind::Laid, Side::Upper, 1, 8, 8};
         },
         false},
        {"a tile laid on the margin",
         [](GameModel& m) {
             m.tiles[1].place = {Kind::Laid, Side::PlayerOne, 1, 16, 8};
         },
         true},
    };
    for (const Case& c : cases) {
        GameModel m = freshGame();
        c.spoil(m);
        EXPECT_EQ(!m.problem(), c.sound) << c.name << ": " << m.problem().value_or("");
    }
}

TEST(History, EachKindOfTurnReadsAsTheTotalsMoved) {
    auto turn = [](Side mover, TurnKind kind, std::vector<std::string> words = {},
                   long long score = 0, bool doubled = false, long long bonus = 0,
                   std::array<long long, 2> gained = {}, std::array<long long, 2> totals = {}) {
        Turn t;
        t.mover = mover, t.kind = kind, t.words = std::move(words), t.wordsScore = score;
        t.doubled = doubled, t.bonus = bonus, t.gained = gained, t.totals = totals;
        return t;
    };
    Turn tally = turn(Side::PlayerOne, TurnKind::Tally, {}, 0, false, 0, {-4, 4}, {6, 124});
    tally.leftOnRack = {4, 0};
    tally.lettersLeft = {"E, a blank, D", ""};
    tally.wentOut = 1;
    const std::pair<Turn, const char*> rows[] = {
        {turn(Side::PlayerOne, TurnKind::Word, {"CAT"}, 5, true, 0, {10, 0}, {10, 0}),
         "Player One: CAT  5 x2 = 10   (Player One 10, Computer 0)"},
        {[&] {
             Turn t = turn(Side::PlayerOne, TurnKind::Word, {"CAT"}, 5, true, 0, {10, 0}, {10, 0});
             t.placed = "H8 across";
             return t;
         }(),
         "Player One: CAT at H8 across  5 x2 = 10   (Player One 10, Computer 0)"},
        {turn(Side::Upper, TurnKind::Word, {"ENTRANCE", "AT"}, 70, false, 50, {0, 120}, {10, 120}),
         "Computer: ENTRANCE, AT  70 + 50 bonus = 120   (Player One 10, Computer 120)"},
        {turn(Side::PlayerOne, TurnKind::Word, {"ZAX"}, 19, false, 0, {0, 0}, {10, 120}),
         "Player One: ZAX  19, counted 0   (Player One 10, Computer 120)"},
        {turn(Side::PlayerOne, TurnKind::Rejected, {"QZ"}, 0, false, 0, {0, 0}, {10, 120}),
         "Player One: QZ rejected   (Player One 10, Computer 120)"},
        {turn(Side::Upper, TurnKind::Pass), "Computer: passed   (Player One 0, Computer 0)"},
        {turn(Side::Upper, TurnKind::Swap), "Computer: changed tiles   (Player One 0, Computer 0)"},
        {turn(Side::Upper, TurnKind::Trade), "Computer: traded tiles   (Player One 0, Computer 0)"},
        {tally,
         "Tally: Player One 10 - 4 for E, a blank, D left on the rack = 6; the computer 120 + 4 "
         "for the tiles left on Player One's rack = 124"},
    };
    for (const auto& [t, line] : rows) EXPECT_EQ(describe(t, "Computer"), line);
}

// The move list names where a word stands by its first square, the tiles already there
// included, and the way it runs; a lone tile runs the way it touches.
TEST(History, APlacementNamesTheWordsFirstSquareAndWay) {
    struct Case {
        std::vector<std::pair<int, int>> before, laid;
        const char* placed;
    };
    const Case cases[] = {
        {{}, {{8, 8}, {9, 8}, {10, 8}}, "H8 across"},
        {{}, {{8, 6}, {8, 7}, {8, 8}}, "H6 down"},
        {{{8, 8}, {9, 8}}, {{10, 8}}, "H8 across"},          // a lone tile after a word across
        {{{8, 8}, {8, 9}}, {{8, 10}}, "H8 down"},            // and below one down
        {{{8, 8}}, {{7, 8}, {9, 8}, {10, 8}}, "G8 across"},  // laid around a tile
        {{{1, 1}}, {{1, 2}}, "A1 down"},
        {{{15, 14}}, {{15, 15}}, "O14 down"},
    };
    for (const Case& c : cases) {
        GameModel m = freshGame();
        int n = 1;
        for (auto [col, row] : c.before) m.tiles[n++].place = Place::onBoard(col, row);
        std::vector<int> laid;
        for (auto [col, row] : c.laid) {
            m.tiles[n].place = Place::onBoard(col, row);
            laid.push_back(n++);
        }
        EXPECT_EQ(placementOf(m, laid), c.placed) << c.placed;
    }
}

// The tally's own lines: each side's total before it, what changed and why, the result.
TEST(History, TheTallyExplainsEachSideAndTheResult) {
    Turn t;
    t.kind = TurnKind::Tally;
    t.gained = {-7, -20}, t.totals = {160, -15}, t.leftOnRack = {7, 20};
    t.lettersLeft = {"F, E, A", "Q, Z"};
    const std::tuple<Side, const char*, const char*> rows[] = {
        {Side::PlayerOne, "Computer", "Player One: 167 - 7 for F, E, A left on the rack = 160"},
        {Side::Upper, "Computer", "The computer: 5 - 20 for Q, Z left on the rack = -15"},
        {Side::Upper, "Player Two", "Player Two: 5 - 20 for Q, Z left on the rack = -15"},
    };
    for (const auto& [side, upper, line] : rows) EXPECT_EQ(tallyOf(t, side, upper, true), line);
    EXPECT_EQ(gameOverLine(t, "Computer"),
              "Game over: Player One 160, the computer -15. Player One wins.");
    t.totals = {10, 135};
    EXPECT_EQ(gameOverLine(t, "Computer"),
              "Game over: Player One 10, the computer 135. The computer wins.");
    t.totals = {10, 10};
    EXPECT_EQ(gameOverLine(t, "Player Two"),
              "Game over: Player One 10, Player Two 10. It is a draw.");
}

// Clicks the centre of a square with the tile of the mover's rack slot.
void lay(Game& g, int slot, int column, int row) {
    const RackTiles rack = g.play().game.rack(g.play().game.toMove);
    onTileClicked(g.b(), rack[slot] - 1);
    onBoardClicked(g.b(), 720 + 565 * (column - 1) + 280, 495 + 482 * (row - 1) + 240);
}

void give(Game& g, bool upper, int slot, char letter) {
    g.giveFromBag(upper, slot, letter);
}

// A game at one machine, Player One to move, its start kept as the first undo point.
void startGame(Game& g, bool twoPlayer, std::initializer_list<std::string> computerWords) {
    g.b().options.automation = 0;
    g.host.clock = 66000;
    g.play().game.gameOn = false;
    g.play().twoPlayer = twoPlayer;
    g.useWords(computerWords);
    g.storeWords({"CAT", "AT", "TA", "SO", "OS"});
    g.host.script({FakeHost::pick(1, 2)});
    g.host.answers = {true};
    onNewGame(g.b());
    g.host.pump();
}

// Player One lays CAT from G8 across and scores it.
void playCat(Game& g) {
    give(g, false, 1, 'C'), give(g, false, 2, 'A'), give(g, false, 3, 'T');
    lay(g, 1, 7, 8), lay(g, 2, 8, 8), lay(g, 3, 9, 8);
    onScoreWord(g.b());
}

void expectSound(Game& g) {
    EXPECT_EQ(g.b().play.game.problem(), std::nullopt);
    EXPECT_EQ(g.play().game.problem(), std::nullopt);
}

TEST(Move, ProblemsItFinds) {
    GameModel game = freshGame();
    game.tiles[1].place = {Kind::OnRack, Side::PlayerOne, 1, 0, 0};
    game.tiles[2].place = {Kind::OnRack, Side::PlayerOne, 2, 0, 0};
    game.tiles[99].place = {Kind::OnRack, Side::PlayerOne, 3, 0, 0};  // a blank
    game.tiles[3].place = {Kind::OnBoard, Side::PlayerOne, 0, 8, 8};
    game.tiles[4].place = {Kind::OnRack, Side::Upper, 1, 0, 0};
    using K = Move::Kind;
    struct Row {
        const char* name;
        Move move;
        bool sound;
    } rows[] = {
        {"two tiles", {K::Place, Side::PlayerOne, {{1, 7, 8, 0}, {2, 9, 8, 0}}}, true},
        {"a blank with its letter", {K::Place, Side::PlayerOne, {{99, 7, 8, 'S'}}}, true},
        {"a pass", {K::Pass, Side::PlayerOne, {}}, true},
        {"the other side's swap", {K::Swap, Side::Upper, {}}, true},
        {"nothing laid", {K::Place, Side::PlayerOne, {}}, false},
        {"a tile of the other rack", {K::Place, Side::PlayerOne, {{4, 7, 8, 0}}}, false},
        {"a tile in the bag", {K::Place, Side::PlayerOne, {{5, 7, 8, 0}}}, false},
        {"a tile twice", {K::Place, Side::PlayerOne, {{1, 7, 8, 0}, {1, 9, 8, 0}}}, false},
        {"a square twice", {K::Place, Side::PlayerOne, {{1, 7, 8, 0}, {2, 7, 8, 0}}}, false},
        {"a square taken", {K::Place, Side::PlayerOne, {{1, 8, 8, 0}}}, false},
        {"off the board", {K::Place, Side::PlayerOne, {{1, 16, 8, 0}}}, false},
        {"a blank, no letter", {K::Place, Side::PlayerOne, {{99, 7, 8, 0}}}, false},
        {"a letter given to a lettered tile", {K::Place, Side::PlayerOne, {{1, 7, 8, 'S'}}}, false},
        {"a swap with tiles", {K::Swap, Side::PlayerOne, {{1, 7, 8, 0}}}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(!moveProblem(game, row.move), row.sound);
    }
}

// Whoever chose a move, it is played the one way; what the rules refuse goes back to the
// rack when the computer laid it, and stays for the player to mend when the player did.
TEST(Move, TheComputersRefusedMoveGoesBackThePlayersStays) {
    Game g;
    startGame(g, false, {"AT", "TA"});
    g.b().prefs.standardRules = true;
    const Move offCentre = [&] {
        Move m{.kind = Move::Kind::Place, .side = Side::Upper};
        for (int k = 1; k <= 2; ++k)
            m.tiles.push_back({g.play().game.tileInSlot(Side::Upper, k), k, 1, 0});
        return m;
    }();
    EXPECT_FALSE(playMove(g.b(), offCentre)) << "not the computer's turn";
    onPass(g.b());  // the computer's move is due, and not yet begun
    ASSERT_TRUE(upperToMove(g.play().game));
    const GameModel before = g.b().play.game;
    EXPECT_FALSE(playMove(g.b(), offCentre));
    EXPECT_EQ(g.b().play.game, before);
    EXPECT_TRUE(upperToMove(g.play().game));

    Game p;
    startGame(p, true, {});
    p.b().prefs.standardRules = true;
    lay(p, 1, 1, 1), lay(p, 2, 2, 1);
    const Move laid = moveOnBoard(p.play());
    ASSERT_EQ(laid.tiles.size(), 2u);
    EXPECT_FALSE(playMove(p.b(), laid));
    EXPECT_EQ(moveOnBoard(p.play()), laid);
    EXPECT_FALSE(upperToMove(p.play().game));
}

// A chosen move, blank and all, lies on the board as the same move a player would lay.
TEST(Move, LaidAsAPlayerLaysIt) {
    Game g;
    startGame(g, true, {});
    give(g, false, 1, '?'), give(g, false, 2, 'O');
    const Move move{Move::Kind::Place,
                    Side::PlayerOne,
                    {{g.play().game.tileInSlot(Side::PlayerOne, 1), 8, 8, 'S'},
                     {g.play().game.tileInSlot(Side::PlayerOne, 2), 9, 8, 0}}};
    ASSERT_TRUE(layMove(g.b().play, g.b().ui, g.b().link, move));
    EXPECT_EQ(moveOnBoard(g.play()), move);
    EXPECT_FALSE(layMove(g.b().play, g.b().ui, g.b().link, move)) << "laid already";
    EXPECT_TRUE(playMove(g.b(), move));
    EXPECT_TRUE(upperToMove(g.play().game));
    expectSound(g);
}

// A move played gives what it did, in order.
TEST(Move, PlayedGivesItsEventsInOrder) {
    using E = Event::Kind;
    auto kinds = [](const Played& p) {
        std::vector<E> k;
        for (const Event& e : p.events) k.push_back(e.kind);
        return k;
    };
    // `expected` comes in this order, other events between.
    auto inOrder = [](const std::vector<E>& got, std::initializer_list<E> expected) {
        auto at = got.begin();
        for (E e : expected) {
            at = std::find(at, got.end(), e);
            if (at == got.end()) return false;
            ++at;
        }
        return true;
    };
    auto count = [](const std::vector<E>& got, E e) {
        return std::count(got.begin(), got.end(), e);
    };

    Game g;
    startGame(g, true, {});
    give(g, false, 1, 'C'), give(g, false, 2, 'A'), give(g, false, 3, 'T');
    lay(g, 1, 7, 8), lay(g, 2, 8, 8), lay(g, 3, 9, 8);
    const std::vector<E> word = kinds(playMove(g.b(), moveOnBoard(g.play())));
    EXPECT_TRUE(inOrder(word, {E::MoveCommitted, E::SlotEmptied, E::TileDrawn, E::TileInSlot,
                               E::PiecesShown, E::ScoresSet, E::TurnHandedOver}));
    EXPECT_EQ(count(word, E::SlotEmptied), 3);
    EXPECT_EQ(count(word, E::TileDrawn), 3);
    EXPECT_EQ(count(word, E::TileInSlot), 7);

    const Played pass = playMove(g.b(), {.kind = Move::Kind::Pass, .side = Side::Upper});
    EXPECT_TRUE(pass.made);
    EXPECT_EQ(kinds(pass), (std::vector<E>{E::Passed, E::TurnHandedOver}));
    EXPECT_FALSE(pass.events[1].upper) << "the move went to Player One";

    const std::vector<E> swap =
        kinds(playMove(g.b(), {.kind = Move::Kind::Swap, .side = Side::PlayerOne}));
    EXPECT_EQ(count(swap, E::TileToBag), 7);
    EXPECT_TRUE(inOrder(swap, {E::TileToBag, E::SlotEmptied, E::TileDrawn, E::TileInSlot,
                               E::TurnHandedOver, E::TilesChanged}));

    give(g, true, 1, 'E'), give(g, true, 2, 'E');
    lay(g, 1, 8, 7), lay(g, 2, 8, 9);
    g.host.answers = {false};
    const std::vector<E> rejected = kinds(playMove(g.b(), moveOnBoard(g.play())));
    EXPECT_TRUE(inOrder(rejected, {E::WordRefused, E::TileLeftGame, E::TileLeftGame, E::ScoresSet,
                                   E::TurnHandedOver}));
    EXPECT_EQ(count(rejected, E::MoveCommitted), 0);

    std::vector<E> last;  // scoreless turns end the game
    for (int i = 0; i < 4 && !g.play().game.gameOver; ++i)
        last = kinds(playMove(g.b(), {.kind = Move::Kind::Pass, .side = sideToMove(g.play())}));
    ASSERT_TRUE(g.play().game.gameOver);
    EXPECT_TRUE(inOrder(last, {E::Passed, E::TurnHandedOver, E::GameOver}));

    const Played late = playMove(g.b(), {.kind = Move::Kind::Pass, .side = sideToMove(g.play())});
    EXPECT_FALSE(late.made);
    EXPECT_TRUE(late.events.empty());
    expectSound(g);

    // All of them, though the tiles drawn are still sliding in when the move returns.
    Game s;
    startGame(s, true, {});
    s.b().options.automation = 1;
    s.host.clock = 36000;  // 10:00: the slides take their time
    give(s, false, 1, 'C'), give(s, false, 2, 'A'), give(s, false, 3, 'T');
    lay(s, 1, 7, 8), lay(s, 2, 8, 8), lay(s, 3, 9, 8);
    const std::vector<E> sliding = kinds(playMove(s.b(), moveOnBoard(s.play())));
    EXPECT_TRUE(s.b().playout.busy());
    EXPECT_EQ(sliding, word);
    s.host.pump();
}

// Every tile of a refused move's slots leaves the game and is seen to, also one picked and
// never put down, and one covered by another on its square.
TEST(Move, ARejectedMovesTilesAreAllTakenFromTheRack) {
    const std::pair<const char*, std::function<void(Game&)>> rows[] = {
        {"picked, never put down",
         [](Game& g) { onTileClicked(g.b(), g.play().game.tileInSlot(Side::PlayerOne, 3) - 1); }},
        {"covered by another",
         [](Game& g) {
             onTileClicked(g.b(), g.play().game.tileInSlot(Side::PlayerOne, 3) - 1);
             onBoardClicked(g.b(), 720 + 565 * 7 + 280, 495 + 482 * 7 + 240);  // onto the Q
         }},
    };
    for (const auto& [name, extra] : rows) {
        SCOPED_TRACE(name);
        Game g;
        startGame(g, true, {});
        give(g, false, 1, 'Q'), give(g, false, 2, 'Z'), give(g, false, 3, 'X');
        lay(g, 1, 8, 8), lay(g, 2, 9, 8);
        extra(g);
        g.host.answers = {false};
        onScoreWord(g.b());
        ASSERT_TRUE(upperToMove(g.play().game)) << "the move was played and refused";
        expectEveryTileInOnePlace(g.b());
    }
}

// A game saved while the computer had the move goes on with its move once loaded: nothing
// else would start it, and every command would answer that the computer is thinking.
TEST(Load, TheComputerMovesInAGameSavedOnItsTurnAndUndoStopsAfterIt) {
    Game g;
    startGame(g, false, {"AT", "TA", "CAT", "ACT", "TO", "OAT"});
    onPass(g.b());  // the computer's move is due
    onSaveGame(g.b());
    Game h;
    std::filesystem::copy_file(g.dir / "WordlarkSaved.ini", h.dir / "WordlarkSaved.ini");
    h.useWords({"AT", "TA", "CAT", "ACT", "TO", "OAT"});
    onLoadGame(h.b());
    ASSERT_TRUE(upperToMove(h.play().game));
    h.host.pump();
    EXPECT_FALSE(upperToMove(h.play().game));
    expectSound(h);
    // The loaded position was never the player's to move in: Undo does not go back to it.
    onUndo(h.b());
    EXPECT_EQ(h.host.shown.back(), "There is no move to undo.");
    EXPECT_FALSE(upperToMove(h.play().game));
}

TEST(Undo, EveryKindOfTurnTakenBackGivesTheSameGame) {
    const std::initializer_list<std::string> someWords = {"AT", "TA", "CAT", "ACT", "TO", "OAT"};
    struct Row {
        const char* name;
        bool twoPlayer;
        std::initializer_list<std::string> computerWords;
        std::function<void(Game&)> before;  // turns kept, not taken back
        std::function<void(Game&)> turn;    // the turn Undo takes back
    } rows[] = {
        {"a word, and the computer's reply",
         false,
         someWords,
         {},
         [](Game& g) {
             give(g, false, 1, 'C'), give(g, false, 2, 'A'), give(g, false, 3, 'T');
             lay(g, 1, 7, 8), lay(g, 2, 8, 8), lay(g, 3, 9, 8);
             onScoreWord(g.b());
         }},
        {"a blank",
         true,
         {},
         {},
         [](Game& g) {
             give(g, false, 1, '?'), give(g, false, 2, 'O');
             g.host.inputs = {std::string("s")};
             lay(g, 2, 8, 8), lay(g, 1, 9, 8);
             onScoreWord(g.b());
         }},
        {"a pass", false, someWords, {}, [](Game& g) { onPass(g.b()); }},
        {"a pass after a word",
         true,
         {},
         [](Game& g) {
             give(g, false, 1, 'C'), give(g, false, 2, 'A'), give(g, false, 3, 'T');
             lay(g, 1, 7, 8), lay(g, 2, 8, 8), lay(g, 3, 9, 8);
             onScoreWord(g.b());
             ASSERT_FALSE(g.ui().wordsBox.text.empty());
         },
         [](Game& g) { onPass(g.b()); }},
        {"a swap", false, someWords, {}, [](Game& g) { onSwap(g.b()); }},
        {"a rejected word",
         true,
         {},
         {},
         [](Game& g) {
             give(g, false, 1, 'Q'), give(g, false, 2, 'Z');
             lay(g, 1, 8, 8), lay(g, 2, 9, 8);
             g.host.answers = {false};
             onScoreWord(g.b());
         }},
        {"the computer's trade", false, {}, {}, [](Game& g) { onPass(g.b()); }},
        {"the end of the game",
         true,
         {},
         [](Game& g) {
             for (int i = 0; i < 3; ++i) onPass(g.b());
         },
         [](Game& g) {
             onPass(g.b());
             ASSERT_TRUE(g.play().game.gameOver);
         }},
    };
    for (bool standard : {false, true})
        for (const Row& row : rows) {
            // The standard rules keep a move whose word the list lacks: no turn to undo.
            if (standard && std::string(row.name) == "a rejected word") continue;
            SCOPED_TRACE(std::string(row.name) + (standard ? ", standard rules" : ", classic"));
            Game g;
            g.b().prefs.standardRules = standard;
            startGame(g, row.twoPlayer, row.computerWords);
            if (row.before) row.before(g);
            onTilesMenu(g.b());
            const GameModel model = g.b().play.game;
            const std::string moves = g.ui().movesWindow.text, words = g.ui().wordsBox.text;
            const std::string tiles = g.ui().tilesWindow.total + g.ui().tilesWindow.list;
            row.turn(g);
            g.host.pump();  // the computer's reply
            expectSound(g);
            ASSERT_NE(g.b().play.game, model);
            onUndo(g.b());
            EXPECT_EQ(g.b().play.game, model);
            EXPECT_EQ(g.ui().movesWindow.text, moves);
            EXPECT_EQ(g.ui().wordsBox.text, words);
            EXPECT_EQ(g.ui().tilesWindow.total + g.ui().tilesWindow.list, tiles);
            expectSound(g);
        }
}

// After every turn the game is kept as leaving keeps it: a kill then loses nothing, and the
// next start continues the very game; an ended game leaves nothing to continue.
TEST(LeftGame, KeptAfterEveryTurnAsTheGameInPlay) {
    const std::initializer_list<std::string> someWords = {"AT", "TA", "CAT", "ACT", "TO", "OAT"};
    struct Row {
        const char* name;
        bool twoPlayer;
        std::initializer_list<std::string> computerWords;
        std::function<void(Game&)> turn;
    } rows[] = {
        {"a word, and the computer's reply", false, someWords,
         [](Game& g) {
             give(g, false, 1, 'C'), give(g, false, 2, 'A'), give(g, false, 3, 'T');
             lay(g, 1, 7, 8), lay(g, 2, 8, 8), lay(g, 3, 9, 8);
             onScoreWord(g.b());
         }},
        {"a pass at one machine", true, {}, [](Game& g) { onPass(g.b()); }},
        {"a swap", false, someWords, [](Game& g) { onSwap(g.b()); }},
        {"the computer's trade", false, {}, [](Game& g) { onPass(g.b()); }},
        {"the end of the game",
         true,
         {},
         [](Game& g) {
             for (int i = 0; i < 4; ++i) onPass(g.b());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game g;
        startGame(g, row.twoPlayer, row.computerWords);
        row.turn(g);
        g.host.pump();
        if (g.play().game.gameOver) {
            EXPECT_FALSE(std::filesystem::exists(g.dir / kLeftGameFile));
            continue;
        }
        const auto left = readGameFile(g.b().folder, kLeftGameFile);
        ASSERT_TRUE(left);
        EXPECT_EQ(*left, savedGameLines(g.b()));
        Game next;  // the program was killed here
        for (const char* name : {"WordlarkLeft.ini", "WordlarkLeft.conf"})
            std::filesystem::copy_file(g.dir / name, next.dir / name);
        next.play().game.gameOn = false;
        offerLeftGame(next.b());
        const GameModel &kept = next.play().game, &played = g.play().game;
        EXPECT_EQ(kept.tiles, played.tiles);
        EXPECT_EQ(kept.premiums, played.premiums);
        EXPECT_EQ(kept.scores, played.scores);
        EXPECT_EQ(kept.toMove, played.toMove);
    }
}

TEST(Undo, GoesBackToTheFirstMoveAndNoFurther) {
    Game g;
    startGame(g, true, {});
    const GameModel start = g.b().play.game;
    playCat(g);
    onPass(g.b());
    onUndo(g.b());
    onUndo(g.b());
    EXPECT_EQ(g.b().play.game, start);
    EXPECT_TRUE(g.ui().movesWindow.text.empty());
    onUndo(g.b());
    EXPECT_TRUE(g.host.showed("There is no move to undo."));
    EXPECT_EQ(g.b().play.game, start);
}

TEST(Undo, NotOfferedInANetworkedGame) {
    Game g;
    g.networked(1);
    onUndo(g.b());
    EXPECT_TRUE(g.host.showed("Undo is not offered in a networked game."));
}

TEST(MoveList, AfterLoadGameShowsOnlyTheLoadedGamesMoves) {
    Game g;
    startGame(g, true, {});
    playCat(g);
    onSaveGame(g.b());
    onTilesMenu(g.b());
    const std::string savedMoves = g.ui().movesWindow.text;
    const std::string savedTiles = g.ui().tilesWindow.total + g.ui().tilesWindow.list;
    const std::string savedWords = g.ui().wordsBox.text;
    std::vector<bool> savedOutline;
    for (const Control& tile : g.ui().tilePictures) savedOutline.push_back(tile.outlined);
    // Player Two plays on, then the saved game comes back with its own move list, words box
    // and last move's outline.
    give(g, true, 1, 'S'), give(g, true, 2, 'O');
    lay(g, 1, 8, 9), lay(g, 2, 8, 10);
    onScoreWord(g.b());
    onLoadGame(g.b());
    EXPECT_EQ(g.ui().movesWindow.text, savedMoves);
    EXPECT_EQ(g.ui().tilesWindow.total + g.ui().tilesWindow.list, savedTiles);
    EXPECT_EQ(savedMoves.substr(0, 12), "Player One: ");
    EXPECT_EQ(g.ui().wordsBox.text, savedWords);
    for (size_t n = 0; n < savedOutline.size(); ++n)
        EXPECT_EQ(g.ui().tilePictures[n].outlined, savedOutline[n]) << "tile " << n + 1;

    give(g, true, 1, 'O');
    lay(g, 1, 7, 9);  // CO... an O below the C makes nothing the store lacks
    g.host.answers = {true};
    onScoreWord(g.b());
    const int o = g.play().game.tileOnBoard(7, 9);
    ASSERT_NE(o, 0);
    EXPECT_EQ(g.ui().movesWindow.text.substr(savedMoves.size(), 27), "Player Two: CO at G8 down  ");
    EXPECT_EQ(std::count(g.ui().movesWindow.text.begin(), g.ui().movesWindow.text.end(), '\n'), 2);
    for (int n = 1; n <= kTileCount; ++n)
        EXPECT_EQ(g.ui().tilePictures[n - 1].outlined, n == o) << "tile " << n;
}

// A blank of the last move is outlined where it is seen: its letter box.
TEST(MoveList, TheLastMovesBlankIsOutlinedOnItsLetterBox) {
    Game g;
    startGame(g, true, {});
    give(g, false, 1, '?'), give(g, false, 2, 'O');
    g.host.inputs = {std::string("s")};
    lay(g, 2, 8, 8), lay(g, 1, 9, 8);
    onScoreWord(g.b());
    const int blank = g.play().game.tileOnBoard(9, 8);
    ASSERT_GE(blank, kFirstBlank);
    EXPECT_TRUE(g.ui().blankBoxes[blank - kFirstBlank].outlined);
    EXPECT_FALSE(g.ui().blankBoxes[kFirstBlank + 1 - blank].outlined);
}

}  // namespace
}  // namespace wl::test

namespace wl::test {
namespace {

// The program starts again on the folder, as after a kill: nothing was closed down.
void restartAfterAKill(Game& g) {
    g.board = std::make_unique<Table>(g.host, g.socket, g.dir);
    g.b().lexicon.systemWordList = g.dir / "no-such-word-list";
    g.b().lexicon.gameListFolder = g.dir / "no-word-lists";
    g.useWords({});
    setUpTable(g.play(), g.ui());
}

GamesDb keptGames(const Game& g) {
    return GamesDb(g.dir / kGamesFile, false);
}

// The kept turn says what the history's turn says, and where its tiles went.
void expectKeptAsPlayed(Game& g, GamesDb& db, long long id) {
    const std::vector<Turn>& played = journal(g.b()).turns;
    const std::vector<KeptTurn> kept = db.turns(id);
    ASSERT_EQ(kept.size(), played.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        const Turn& t = played[i];
        const KeptTurn& k = kept[i];
        SCOPED_TRACE("turn " + std::to_string(i + 1));
        EXPECT_EQ(k.number, static_cast<int>(i + 1));
        EXPECT_EQ(k.totals, t.totals);
        if (t.kind == TurnKind::Tally) continue;
        EXPECT_EQ(k.side, t.mover == Side::PlayerOne ? "one" : "two");
        EXPECT_EQ(k.rack, t.rack);
        EXPECT_EQ(k.placed, t.placed);
        EXPECT_EQ(k.points, t.gained[index(t.mover)]);
        std::string words;
        for (const std::string& w : t.words) words += (words.empty() ? "" : ", ") + w;
        EXPECT_EQ(k.words, words);
    }
}

TEST(KeptGames, EachTurnIsKeptAsPlayedAndExportedBack) {
    Game g;
    startGame(g, true, {});
    playCat(g);
    onPass(g.b());
    onSwap(g.b());
    give(g, true, 1, 'D'), give(g, true, 2, 'D');
    lay(g, 1, 8, 9), lay(g, 2, 8, 10);
    g.host.answers = {false};
    onScoreWord(g.b());
    while (!g.play().game.gameOver) onPass(g.b());

    GamesDb db = keptGames(g);
    const std::vector<KeptGame> games = db.games();
    ASSERT_EQ(games.size(), 1u);
    const KeptGame& game = games[0];
    EXPECT_EQ(game.opponent, "two-player");
    EXPECT_EQ(game.rules, "classic");
    EXPECT_EQ(game.state, "finished");
    EXPECT_EQ(game.totals, journal(g.b()).turns.back().totals);
    expectKeptAsPlayed(g, db, game.id);
    const std::vector<KeptTurn> kept = db.turns(game.id);
    EXPECT_EQ(kept[0].tiles, "C G8, A H8, T I8");
    EXPECT_EQ(kept[0].placed, "G8 across");
    EXPECT_EQ(kept[0].points, 10);
    EXPECT_EQ(kept[1].kind, "pass");
    EXPECT_EQ(kept[2].kind, "swap");
    EXPECT_EQ(kept[2].tiles.size(), 7u) << "the whole rack went back";
    EXPECT_EQ(kept[3].kind, "rejected");
    EXPECT_EQ(kept.back().kind, "tally");

    // The export: a heading, then a line per turn with its number, side, rack, square,
    // word, points and total.
    const std::string text = gameText(db, game.id).value();
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), kept.size() + 2);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    const std::string& first = lines.at(2);  // after the heading and the columns' names
    EXPECT_EQ(first.substr(0, 15), "  1  Player One");
    for (const char* part : {kept[0].rack.c_str(), "G8 across", "CAT", "   10    10"})
        EXPECT_NE(first.find(part), std::string::npos) << part << " in " << first;
    EXPECT_NE(gamesListText(db).find("two at one machine"), std::string::npos);
    EXPECT_EQ(runGamesCommand(g.dir, 99).second, 1);
    EXPECT_EQ(runGamesCommand(g.dir / "none", std::nullopt),
              (std::pair<std::string, int>{"No games are kept yet.\n", 0}));
}

// A kill keeps every turn made; Continue goes on in the same game; Undo takes turns back
// from it; a game loaded from an earlier point is a game of its own.
TEST(KeptGames, AGameGoesOnInItsRowAfterAKillAndUndoTakesTurnsBack) {
    Game g;
    startGame(g, false, {});
    playCat(g);
    g.host.pump();  // the computer passes: it knows no words
    ASSERT_FALSE(upperToMove(g.play().game));
    const long long id = keptGames(g).games().at(0).id;
    EXPECT_EQ(keptGames(g).turns(id).size(), 2u);

    restartAfterAKill(g);
    {
        GamesDb db = keptGames(g);
        EXPECT_EQ(db.game(id)->state, "playing");
        EXPECT_EQ(db.turns(id).size(), 2u);
    }
    g.host.answers = {true};
    offerLeftGame(g.b());
    onPass(g.b());
    g.host.pump();
    {
        GamesDb db = keptGames(g);
        ASSERT_EQ(db.games().size(), 1u);
        ASSERT_EQ(db.turns(id).size(), 4u);
        EXPECT_EQ(db.turns(id)[2].kind, "pass");
    }
    onUndo(g.b());
    EXPECT_EQ(keptGames(g).turns(id).size(), 2u);
    closeDown(g.b());
    EXPECT_EQ(keptGames(g).game(id)->state, "left");
}

// A kill after a turn was kept in Games.db but before the game file was written: the game
// continued goes on in its row, from where the file stands.
TEST(KeptGames, AKillBetweenATurnsTwoWritesGoesOnInItsRow) {
    Game g;
    startGame(g, true, {});
    playCat(g);
    g.host.pump();  // the game file is written once the turn is done
    onPass(g.b());  // kept at once; the file would follow
    g.host.dropEvents();
    restartAfterAKill(g);
    g.play().twoPlayer = true;
    g.host.answers = {true};
    offerLeftGame(g.b());
    GamesDb db = keptGames(g);
    ASSERT_EQ(db.games().size(), 1u);
    EXPECT_EQ(db.games()[0].turns, 1) << "the pass is played again";
    EXPECT_EQ(db.games()[0].state, "playing");
}

// Declined, the game left is abandoned.
TEST(KeptGames, ADeclinedContinueAbandonsTheGame) {
    Game g;
    startGame(g, true, {});
    playCat(g);
    g.host.pump();
    restartAfterAKill(g);
    g.host.answers = {false};
    offerLeftGame(g.b());
    EXPECT_EQ(keptGames(g).games().at(0).state, "abandoned");
}

// A game continued after a kill comes back whole: its move list, its words box and Undo
// back to its first move.
TEST(KeptGames, AContinuedGameComesBackWithItsHistoryAndUndo) {
    Game g;
    startGame(g, true, {});
    const GameModel start = g.play().game;
    playCat(g);
    onPass(g.b());  // Player Two
    g.host.pump();  // the game is kept once the turn is done
    const std::string moves = g.ui().movesWindow.text;
    const std::string words = g.ui().wordsBox.text;
    ASSERT_FALSE(words.empty());

    restartAfterAKill(g);
    g.play().twoPlayer = true;
    g.host.answers = {true};
    offerLeftGame(g.b());
    EXPECT_EQ(g.ui().movesWindow.text, moves);
    EXPECT_EQ(g.ui().wordsBox.text, words);
    EXPECT_EQ(journal(g.b()).turns.size(), 2u);
    std::cerr << "POINTS " << journal(g.b()).points.size() << "\n";
    onUndo(g.b());
    for (auto& x : g.host.shown) std::cerr << "SHOWN " << x << "\n";
    EXPECT_TRUE(upperToMove(g.play().game)) << "back to Player Two's turn";
    EXPECT_EQ(journal(g.b()).turns.size(), 1u);
    onUndo(g.b());
    EXPECT_EQ(g.play().game.tiles, start.tiles) << "back to before CAT";
    EXPECT_TRUE(g.ui().movesWindow.text.empty());
    EXPECT_EQ(keptGames(g).games().at(0).turns, 0) << "the kept game follows the Undo";
}

// What a game file's companion keeps of the history reads back as it was written.
TEST(KeptGames, HistoryTextReadsBackAsWritten) {
    Game g;
    startGame(g, true, {});
    playCat(g);
    onSwap(g.b());
    GameModel m = g.play().game;
    m.tiles[99] = {Place::onBoard(1, 1), 'Q'};
    m.tiles[100] = {Place::outOfPlay(), 0};
    m.scores[1].bonus = 50;
    ASSERT_EQ(m.problem(), std::nullopt);
    EXPECT_EQ(modelOfText(modelText(m)), m);
    Turn tally;
    tally.kind = TurnKind::Tally;
    tally.lettersLeft = {"E, a blank", ""};
    tally.leftOnRack = {1, 0}, tally.gained = {-1, 1}, tally.totals = {9, 1}, tally.wentOut = 1;
    std::vector<Turn> turns = journal(g.b()).turns;
    turns.push_back(tally);
    for (const Turn& t : turns) EXPECT_EQ(turnOfText(turnText(t)), t) << turnText(t);
    EXPECT_EQ(modelOfText("a;b"), std::nullopt);
    EXPECT_EQ(turnOfText("0|9|CAT"), std::nullopt);
}

TEST(KeptGames, ALoadedEarlierPointIsAGameOfItsOwn) {
    Game g;
    startGame(g, true, {});
    playCat(g);
    onSaveGame(g.b());
    onPass(g.b());
    g.b().prefs.standardRules = true;  // the file keeps the classic rules it was played by
    onLoadGame(g.b());
    onPass(g.b());
    GamesDb db = keptGames(g);
    const std::vector<KeptGame> games = db.games();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].state, "abandoned");
    EXPECT_EQ(games[0].turns, 2);
    EXPECT_EQ(games[1].began, "loaded");
    EXPECT_EQ(games[1].turns, 1);
    EXPECT_EQ(games[1].rules, "classic") << "as the file was played";
    EXPECT_EQ(db.opening(games[1].id), "C G8, A H8, T I8") << "the review starts from it";
}

// The standard rules do not double the first move: the move list does not say they do.
TEST(MoveList, TheStandardFirstMoveIsNotCalledDoubled) {
    Game g;
    startGame(g, true, {});
    g.b().prefs.standardRules = true;
    playCat(g);
    const std::string& list = g.ui().movesWindow.text;
    ASSERT_EQ(list.rfind("Player One: CAT at G8 across  ", 0), 0u) << list;
    EXPECT_EQ(list.find("x2"), std::string::npos) << list;
}

// A game with no turn yet is kept with what is in force when it is started again; one taken
// back past its end is in play again.
TEST(KeptGames, AGameRowFollowsANewStartAndAnUndoneEnd) {
    Game g;
    startGame(g, false, {});
    g.b().prefs.masterOpponent = true;
    g.host.answers = {true};
    onNewGame(g.b());
    g.host.pump();
    ASSERT_EQ(keptGames(g).games().size(), 1u);
    EXPECT_EQ(keptGames(g).games()[0].opponent, "master");

    Game h;
    startGame(h, true, {});
    while (!h.play().game.gameOver) onPass(h.b());
    ASSERT_EQ(keptGames(h).games().at(0).state, "finished");
    onUndo(h.b());
    EXPECT_EQ(keptGames(h).games().at(0).state, "playing");
}

// The statistics of a known set of games: only games played to the end count, each kind of
// opponent on its own, the best move with its words and the words that used seven tiles.
TEST(KeptGames, StatisticsPerOpponent) {
    Game g;
    GamesDb db(g.dir / kGamesFile, true);
    auto game = [&](const char* opponent, const char* state, std::array<long long, 2> totals,
                    std::vector<KeptTurn> turns) {
        KeptGame kept;
        kept.opponent = opponent, kept.state = state, kept.totals = totals;
        const long long id = db.addGame(kept);
        for (KeptTurn& t : turns) {
            t.totals = totals;
            db.addTurn(id, t);
        }
        db.setState(id, state, totals);
        return id;
    };
    auto word = [](int number, const char* side, const char* words, long long points,
                   const char* tiles) {
        KeptTurn t;
        t.number = number, t.side = side, t.kind = "word", t.words = words, t.points = points;
        t.tiles = tiles;
        return t;
    };
    const char* seven = "R H2, E H3, T H4, A H5, I H6, N H7, S H8";
    game("master", "finished", {300, 250},
         {word(1, "one", "RETAINS", 76, seven), word(2, "two", "QUIZ", 90, "Q A1, U A2")});
    game("master", "finished", {200, 260}, {word(1, "one", "CAT", 10, "C H8, A I8, T J8")});
    game("master", "finished", {240, 240}, {});
    game("master", "abandoned", {900, 0}, {word(1, "one", "OXYPHENBUTAZONE", 1778, seven)});
    game("expert", "finished", {100, 50}, {word(1, "one", "ZAX", 40, "Z H8, A I8, X J8")});
    // On a networked Player 2's copy this machine's player is the upper side.
    const long long asTwo = game("networked", "finished", {100, 300},
                                 {word(1, "one", "JINX", 60, "J A1, I A2, N A3, X A4"),
                                  word(2, "two", "ZA", 22, "Z B1, A B2")});
    db.setSeat(asTwo, "player2");
    const std::vector<OpponentRecord> records = db.records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2], (OpponentRecord{"networked", 1, 1, 0, 0, 300, 300, 22, "ZA", 0}));
    EXPECT_EQ(records[0], (OpponentRecord{"expert", 1, 1, 0, 0, 100, 100, 40, "ZAX", 0}));
    EXPECT_EQ(records[1],
              (OpponentRecord{"master", 3, 1, 1, 1, 740.0 / 3, 300, 76, "RETAINS", 1.0 / 3}));
    EXPECT_EQ(db.finishedGames().size(), 5u);

    db.forgetAllBut(2);
    ASSERT_EQ(db.games().size(), 1u);
    EXPECT_EQ(db.games()[0].turns, 1);
}

// The letters on the board, a blank's in small, "." for an empty square.
std::string boardLetters(const GameModel& g) {
    std::string text;
    for (int row = 1; row <= kBoardSize; ++row)
        for (int column = 1; column <= kBoardSize; ++column) {
            const int n = g.tileOnBoard(column, row);
            const char blank = n ? g.tiles[n].blankLetter : 0;
            text += !n ? '.' : blank ? lowerChar(blank) : tileType(n).letter;
        }
    return text;
}

// The review rebuilds, from the turns kept alone, the board of every position the game was
// in, here a game of every kind of turn played through the handlers.
TEST(Review, TheBoardAfterEachTurnIsTheGames) {
    Game g;
    startGame(g, true, {});
    playCat(g);
    give(g, true, 1, 'A');
    lay(g, 1, 9, 9);  // TA down from the T
    onScoreWord(g.b());
    onPass(g.b());
    onSwap(g.b());
    give(g, false, 1, 'D'), give(g, false, 2, 'D');
    lay(g, 1, 8, 9), lay(g, 2, 8, 10);
    g.host.answers = {false};
    onScoreWord(g.b());
    while (!g.play().game.gameOver) onPass(g.b());

    GamesDb db = keptGames(g);
    const std::optional<ReviewedGame> r = reviewOf(db, db.games().at(0).id);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->boards.size(), journal(g.b()).turns.size() + 1);
    ASSERT_EQ(r->turns[1].words, "TA");
    for (const Journal::Point& p : journal(g.b()).points) {
        EXPECT_EQ(boardLetters(r->boards.at(p.turns)), boardLetters(p.model))
            << "after turn " << p.turns;
        // The rejected word's tiles left the game.
        EXPECT_EQ(r->boards.at(p.turns).countIn(Place::Kind::OutOfPlay),
                  p.model.countIn(Place::Kind::OutOfPlay))
            << "after turn " << p.turns;
    }
    EXPECT_EQ(boardLetters(r->boards.back()), boardLetters(g.play().game));

    // A blank keeps its letter; a tile laid on a taken square covers it.
    KeptTurn d;
    d.number = 1, d.kind = "word", d.tiles = "D H8";
    const std::vector<GameModel> boards = boardsOf("c H8, A I8", {d});
    const GameModel& opened = boards[0];
    const int blank = opened.tileOnBoard(8, 8);
    EXPECT_TRUE(tileType(blank).blank);
    EXPECT_EQ(opened.tiles[blank].blankLetter, 'C');
    EXPECT_EQ(opened.premiums[8][8], Premium::None);
    EXPECT_EQ(tileType(boards[1].tileOnBoard(8, 8)).letter, 'D');
    EXPECT_EQ(boards[1].tiles[blank].place, Place::outOfPlay());
    EXPECT_EQ(boards[1].problem(), std::nullopt);
}

// The master judges this machine's player's turns by equity; the judgements are kept and
// summed up per side, and go with the turns they judge.
TEST(Review, JudgementsAndTheSummary) {
    Game g;
    GamesDb db(g.dir / kGamesFile, true);
    KeptGame kept;
    kept.rules = "standard", kept.opponent = "expert", kept.upperName = "Computer";
    kept.state = "finished", kept.totals = {9, 0};
    const long long id = db.addGame(kept);
    auto turn = [](int number, const char* side, const char* rack, const char* kind,
                   const char* tiles, const char* words, long long points, long long total) {
        KeptTurn t;
        t.number = number, t.side = side, t.rack = rack, t.kind = kind, t.tiles = tiles;
        t.words = words, t.points = points, t.totals = {total, 0};
        return t;
    };
    const std::vector<KeptTurn> turns = {
        turn(1, "one", "ACTEINR", "word", "A H8, T I8", "AT", 4, 4),
        turn(2, "two", "EEEOOUU", "pass", "", "", 0, 4),
        turn(3, "one", "CEINRSS", "word", "C G8", "CAT", 5, 9),
    };
    for (const KeptTurn& t : turns) db.addTurn(id, t);
    // The export shows the computer's racks once the game is over, not while it is played.
    EXPECT_NE(gameText(db, id)->find("EEEOOUU"), std::string::npos);
    db.setState(id, "playing", kept.totals);
    EXPECT_EQ(gameText(db, id)->find("EEEOOUU"), std::string::npos);
    EXPECT_NE(gameText(db, id)->find("ACTEINR"), std::string::npos) << "the player's own";
    db.setState(id, "finished", kept.totals);
    ReviewedGame r = reviewOf(db, id).value();
    const auto graph =
        std::make_shared<const WordGraph>(std::vector<std::string>{"AT", "TA", "CAT"});
    EXPECT_EQ(judgeKeptTurn(r, 1, graph), std::nullopt) << "the other side's turn";
    const KeptJudgement first = judgeKeptTurn(r, 0, graph).value();
    EXPECT_EQ(first.best.rfind("CAT ", 0), 0u) << first.best;
    EXPECT_EQ(first.bestScore, 10);
    EXPECT_GT(first.gaveUp, 1.0);
    const KeptJudgement third = judgeKeptTurn(r, 2, graph).value();
    EXPECT_EQ(third.best, "CAT G8 across");
    EXPECT_EQ(third.gaveUp, 0.0);
    EXPECT_TRUE(db.addJudgement(id, first, turns[0]));
    EXPECT_TRUE(db.addJudgement(id, third, turns[2]));
    KeptTurn replayed = turns[2];  // the turn was taken back and another played instead
    replayed.tiles = "C G9";
    EXPECT_FALSE(db.addJudgement(id, third, replayed));

    r = reviewOf(db, id).value();
    ASSERT_EQ(r.judgements.size(), 3u);
    EXPECT_EQ(r.judgements[0], first);
    EXPECT_EQ(r.judgements[1], std::nullopt);
    const std::array<SideSummary, 2> s = summaryOf(r);
    EXPECT_EQ(s[0], (SideSummary{9, 2, 2, 1, first.gaveUp / 2, 0, 0}));
    EXPECT_EQ(s[1], (SideSummary{0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(summaryText(r, Side::Upper), "Computer: 0 points in 1 turn; 0 bingos played.");
    // The other side's turns judged (at one machine both are) are not this player's.
    KeptJudgement theirs = third;
    theirs.number = 2, theirs.gaveUp = 50;
    EXPECT_TRUE(db.addJudgement(id, theirs, turns[1]));
    EXPECT_NEAR(db.records().at(0).averageGaveUp, first.gaveUp / 2, 1e-9);

    // On a networked Player 2's copy the upper side's turns are this machine's.
    KeptGame asTwo = r.game;
    asTwo.opponent = "networked", asTwo.seat = "player2";
    EXPECT_FALSE(ownTurn(asTwo, turns[0]));
    EXPECT_TRUE(ownTurn(asTwo, turns[1]));

    db.addTurn(id, turns[2]);  // played again: its judgement goes
    EXPECT_EQ(db.judgements(id), (std::vector<KeptJudgement>{first, theirs}));
    EXPECT_TRUE(db.addJudgement(id, third, turns[2]));
    db.dropTurnsAfter(id, 1);
    EXPECT_EQ(db.judgements(id), std::vector<KeptJudgement>{first});
    db.forgetAllBut(0);
    EXPECT_TRUE(db.judgements(id).empty());
}

// The classic rules double the game's first score until a word is played or refused: the
// review judges by them.
TEST(Review, AWordRefusedEndsTheClassicDoubling) {
    auto turn = [](const char* side, const char* rack, const char* kind, const char* tiles) {
        KeptTurn t;
        t.side = side, t.rack = rack, t.kind = kind, t.tiles = tiles;
        return t;
    };
    const auto graph =
        std::make_shared<const WordGraph>(std::vector<std::string>{"AT", "TA", "CAT"});
    auto bestScore = [&](std::vector<KeptTurn> turns) {
        ReviewedGame r;
        r.game.rules = "classic", r.game.opponent = "two-player";
        for (size_t i = 0; i < turns.size(); ++i) turns[i].number = static_cast<int>(i) + 1;
        r.turns = turns;
        r.boards = boardsOf("", turns);
        return judgeKeptTurn(r, turns.size() - 1, graph).value().bestScore;
    };
    const KeptTurn cat = turn("two", "ACTEINR", "pass", "");
    const long long doubled = bestScore({cat});
    EXPECT_GT(doubled, 0);
    EXPECT_EQ(bestScore({turn("one", "QZEEIOU", "rejected", "QZ"), cat}) * 2, doubled);
}

TEST(KeptGames, ADamagedFileLeavesPlayGoingAndIsToldOnce) {
    Game g;
    std::ofstream(g.dir / kGamesFile) << "not a database, some other file";
    startGame(g, true, {});
    playCat(g);
    g.host.answers = {true};
    onNewGame(g.b());
    g.host.pump();
    const auto told = std::count_if(
        g.host.shown.begin(), g.host.shown.end(),
        [](const std::string& s) { return s.find("not kept for review") != std::string::npos; });
    EXPECT_EQ(told, 1);
    EXPECT_EQ(journal(g.b()).turns.size(), 0u) << "the new game started";
    std::ifstream file(g.dir / kGamesFile);
    std::string content((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(content, "not a database, some other file") << "the file is left as it was";
}

}  // namespace
}  // namespace wl::test
