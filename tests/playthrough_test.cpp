// Long random sequences of what players do, in each mode: after every action that ends
// or takes back a move, each of the 100 tiles is in exactly one place, and in a
// networked game both copies hold the same game.
#include <random>

#include "computer/search.h"
#include "computer/swap.h"
#include "game/place.h"
#include "game/text.h"
#include "game/turns.h"
#include "network/receive.h"
#include "scoring/commands.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

const std::initializer_list<std::string> kWords = {
    "AT",  "TO",   "IN",   "ON",  "NO",  "IT",  "AN",  "TEA", "EAT",  "NET", "TEN",
    "ONE", "NOTE", "TONE", "RAT", "TAR", "ART", "SET", "SEA", "EARN", "NEAR"};

// No move in progress: nothing picked, nothing put down.
bool atRest(const GameState& gs) {
    for (bool picked : gs.SlotPicked)
        if (picked) return false;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            if (!gs.BoardLetters[c][r].empty()) return false;
    return true;
}

// One player's action on a board; true when it may have ended or taken back the move.
bool act(Game& g, std::mt19937& rng) {
    Board& b = g.b();
    const Rack& rack = b.gs.CompTurn ? b.gs.CompPieces : b.gs.MyPieces;
    g.host.answers = {rng() % 3 != 0, rng() % 2 == 0};
    switch (rng() % 10) {
        case 0:
        case 1:
        case 2:
        case 3: {  // put a tile down
            const int slot = 1 + static_cast<int>(rng() % 7);
            const int n = tileNumber(rack[slot]);
            if (n == 0) return false;
            Picture2_MouseDown(b, n - 1);
            const bool cancel = rng() % 4 == 0;
            g.host.inputs.clear();
            if (!cancel)
                g.host.inputs.push_back(std::string(1, static_cast<char>('a' + rng() % 26)));
            const int x = static_cast<int>(rng() % 9855), y = static_cast<int>(rng() % 8310);
            const size_t shown = g.host.shown.size();
            Image1_MouseDown(b, x, y);
            // A blank left without a letter still lands on the square; the player clears it.
            if (g.host.shown.size() > shown &&
                g.host.shown.back() == "Please enter a letter A through Z" && atRest(b.gs))
                Command4_Click(b);
            return false;
        }
        case 4:
            Command4_Click(b);
            return true;
        case 5:
        case 6:
            Command3_Click(b);
            return true;
        case 7:
            Command11_Click(b);
            return true;
        case 8:
            Command6_Click(b);
            return true;
        default:
            if (!b.gs.TwoPlayer) Command9_Click(b);
            return false;
    }
}

TEST(Playthrough, AgainstTheComputerAndTwoPlayers) {
    for (bool twoPlayer : {false, true}) {
        Game g;
        std::mt19937 rng(twoPlayer ? 11 : 7);
        g.ui().Check6.Value = 0;
        g.gs().TwoPlayer = twoPlayer;
        g.useWords(kWords);
        g.storeWords(kWords);
        g.host.answers = {true};
        Command2_Click(g.b());
        for (int step = 0; step < 400; ++step) {
            if (act(g, rng) && atRest(g.gs())) {
                SCOPED_TRACE("step " + std::to_string(step));
                expectEveryTileInOnePlace(g.b());
                if (HasFailure()) return;
            }
        }
    }
}

TEST(Playthrough, NetworkedCopiesStayEqual) {
    Game one, two;
    one.networked(1);
    two.networked(2);
    link(one.socket, two.socket);
    one.socket.onDataArrival = [&] { Winsock1_DataArrival(one.b()); };
    two.socket.onDataArrival = [&] { Winsock1_DataArrival(two.b()); };
    for (Game* g : {&one, &two}) {
        g->ui().Check6.Value = 0;
        g->storeWords(kWords);
        g->host.clock = 66000;  // no timed waits: the peer gets every action in one burst
    }
    std::mt19937 rng(5);
    one.host.answers = {true};
    Command2_Click(one.b());
    two.host.pump();
    for (int step = 0; step < 400; ++step) {
        Game& mover = one.gs().CompTurn ? two : one;
        const bool acted = act(mover, rng);
        for (int i = 0; i < 3; ++i) one.host.pump(), two.host.pump();
        if (!acted || !atRest(mover.gs())) continue;
        SCOPED_TRACE("step " + std::to_string(step));
        expectEveryTileInOnePlace(one.b());
        EXPECT_EQ(one.gs().ScoredLetters, two.gs().ScoredLetters);
        EXPECT_EQ(one.gs().BoardLetters, two.gs().BoardLetters);
        EXPECT_EQ(one.gs().TileInfo, two.gs().TileInfo);
        EXPECT_EQ(one.gs().MyPieces, two.gs().MyPieces);
        EXPECT_EQ(one.gs().CompPieces, two.gs().CompPieces);
        EXPECT_EQ(one.gs().PremiumSquare, two.gs().PremiumSquare);
        EXPECT_EQ(one.gs().CompTurn, two.gs().CompTurn);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace wl::test
