// Scripted games whose saved game and wire traffic are pinned byte for byte: other copies
// of the game and players' files rely on both. WORDLARK_UPDATE_GOLDEN=1 rewrites the files
// (only for a change of format made on purpose).
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "core/tileset.h"
#include "play/commands.h"
#include "play/place.h"
#include "play/receive.h"
#include "play/swap.h"
#include "play/turns.h"
#include "session/savegame.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

const std::filesystem::path kGoldenDir = WORDLARK_GOLDEN_DIR;

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void expectGolden(const std::string& name, const std::string& actual) {
    const std::filesystem::path file = kGoldenDir / name;
    if (std::getenv("WORDLARK_UPDATE_GOLDEN")) {
        std::ofstream(file, std::ios::binary) << actual;
        return;
    }
    const std::string expected = readAll(file);
    ASSERT_FALSE(expected.empty()) << file << " is missing";
    if (expected == actual) return;
    // The first differing line says more than two large texts.
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int line = 1;; ++line) {
        const bool moreE = static_cast<bool>(std::getline(e, le));
        const bool moreA = static_cast<bool>(std::getline(a, la));
        if (!moreE && !moreA) break;
        ASSERT_EQ(le, la) << name << " differs at line " << line;
    }
    FAIL() << name << " differs";
}

// Clicks the centre of a square.
void clickSquare(Table& b, int column, int row) {
    onBoardClicked(b, 720 + 565 * (column - 1) + 280, 495 + 482 * (row - 1) + 240);
}

// The mover lays the tiles of these rack slots from a square on, across or down.
void lay(Game& g, std::initializer_list<int> slots, int column, int row, bool across) {
    const RackTiles rack = g.play().game.rack(g.play().game.toMove);
    for (int slot : slots) {
        onTileClicked(g.b(), rack[slot] - 1);
        clickSquare(g.b(), column, row);
        g.host.pump();  // a blank's letter goes out a while after it
        (across ? column : row)++;
    }
}

void give(Game& g, bool upper, int slot, char letter) {
    g.giveFromBag(upper, slot, letter);
}

TEST(Golden, SavedGameAfterAScriptedGame) {
    Game g;
    g.b().options.automation = 0;
    g.host.clock = 66000;
    g.play().game.gameOn = false;
    g.useWords({"AT",  "TA",  "TO",  "ON",  "NO",  "IN",  "IT",  "EAT", "TEA", "NET", "TEN", "ONE",
                "TOE", "ANT", "TAN", "RAT", "ART", "TAR", "EAR", "ERA", "ARE", "SEA", "SET"});
    g.host.script({FakeHost::pick(1, 2)});  // Player One starts
    g.host.answers = {true};
    onNewGame(g.b());
    g.host.pump();
    ASSERT_FALSE(upperToMove(g.play().game));

    // A first word across the centre: every word is added as it is played.
    give(g, false, 1, 'C'), give(g, false, 2, 'A'), give(g, false, 3, 'T');
    lay(g, {1, 2, 3}, 7, 8, true);
    onScoreWord(g.b());
    g.host.pump();
    ASSERT_FALSE(upperToMove(g.play().game));  // the computer has answered

    // A blank played as S at the end of a word down from the C.
    give(g, false, 1, 'O'), give(g, false, 2, '?');
    g.host.inputs = {std::string("s")};
    lay(g, {1, 2}, 7, 9, false);
    onScoreWord(g.b());
    g.host.pump();
    ASSERT_FALSE(upperToMove(g.play().game));

    // A swap of the whole rack.
    onSwap(g.b());
    g.host.pump();
    ASSERT_FALSE(upperToMove(g.play().game));

    // A word the player declines to add: the move is rejected.
    give(g, false, 1, 'Q'), give(g, false, 2, 'Z');
    lay(g, {1, 2}, 2, 2, true);
    g.host.answers = {false};
    onScoreWord(g.b());
    g.host.pump();
    ASSERT_FALSE(upperToMove(g.play().game));

    std::string text;
    for (const std::string& line : savedGameLines(g.b())) text += line + "\r\n";
    expectGolden("saved_game.ini", text);
}

TEST(Golden, WireTranscriptOfATwoCopyGame) {
    Game one, two;
    one.networked(1);
    two.networked(2);
    link(one.socket, two.socket);
    for (Game* g : {&one, &two}) {
        g->socket.onDataArrival = [g] { receiveMessages(g->b()); };
        g->b().options.automation = 0;
        g->host.clock = 66000;
        g->storeWords({"CAT", "AT", "TA", "ACT", "COT", "TO"});
        g->play().game.gameOn = false;
    }
    auto settle = [&] {
        for (int i = 0; i < 4; ++i) one.host.pump(), two.host.pump();
    };
    // Gives the side to move a tile of this letter on both copies alike.
    auto giveBoth = [&](int slot, char letter) {
        const bool upper = upperToMove(one.play().game);
        give(one, upper, slot, letter);
        const RackTiles rack = one.play().game.rack(sideOf(upper));
        const int n = rack[slot];
        if (const int old = two.play().game.tileInSlot(sideOf(upper), slot)) {
            two.play().game.tiles[old] = {Place::inBag(), 0};
            two.ui().tilePictures[old - 1].left = kSetupParkLeft;
        }
        two.toRack(upper, slot, n);
    };
    auto mover = [&]() -> Game& { return upperToMove(one.play().game) ? two : one; };

    one.host.answers = {true};
    one.host.script({FakeHost::pick(1, 2)});
    onNewGame(one.b());
    settle();

    // Player One: CAT across the centre.
    giveBoth(1, 'C'), giveBoth(2, 'A'), giveBoth(3, 'T');
    lay(one, {1, 2, 3}, 7, 8, true);
    settle();
    onScoreWord(one.b());
    settle();
    ASSERT_TRUE(upperToMove(one.play().game));

    // Player Two: a blank as O below the C, then T: COT down.
    giveBoth(1, '?'), giveBoth(2, 'T');
    two.host.inputs = {std::string("o")};
    lay(two, {1, 2}, 7, 9, false);
    settle();
    onScoreWord(two.b());
    settle();
    ASSERT_FALSE(upperToMove(one.play().game));

    // Player One: a word the player declines to add.
    giveBoth(1, 'Q'), giveBoth(2, 'Z');
    lay(one, {1, 2}, 2, 2, true);
    settle();
    one.host.answers = {false};
    onScoreWord(one.b());
    settle();
    ASSERT_TRUE(upperToMove(one.play().game));

    // Player Two swaps, Player One passes.
    onSwap(mover().b());
    settle();
    onPass(mover().b());
    settle();

    // Both directions, a message a line; CR and LF shown as escapes.
    auto transcript = [](const std::vector<std::string>& sent) {
        std::string out;
        for (std::string m : sent) {
            std::string line;
            for (char ch : m)
                line += ch == '\r' ? std::string("\\r") : ch == '\n' ? "\\n" : std::string(1, ch);
            out += line + "\n";
        }
        return out;
    };
    expectGolden("wire_player1.txt", transcript(one.socket.sent));
    expectGolden("wire_player2.txt", transcript(two.socket.sent));
}

}  // namespace
}  // namespace wl::test
