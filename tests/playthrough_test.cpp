// Long random sequences of what players do, in each mode: after every action that ends
// or takes back a move, each of the 100 tiles is in exactly one place, and in a
// networked game both copies hold the same game.
#include <random>

#include "core/text.h"
#include "play/commands.h"
#include "play/computerturn.h"
#include "play/place.h"
#include "play/receive.h"
#include "play/swap.h"
#include "play/turns.h"
#include "tests/fakes.h"

namespace wl::test {
namespace {

const std::initializer_list<std::string> kWords = {
    "AT",  "TO",   "IN",   "ON",  "NO",  "IT",  "AN",  "TEA", "EAT",  "NET", "TEN",
    "ONE", "NOTE", "TONE", "RAT", "TAR", "ART", "SET", "SEA", "EARN", "NEAR"};

// No move in progress: nothing picked, nothing put down.
bool atRest(const GameInPlay& gs) {
    for (bool picked : gs.slotPicked)
        if (picked) return false;
    for (int c = 1; c <= kBoardSize; ++c)
        for (int r = 1; r <= kBoardSize; ++r)
            if ((gs.game.tileLaid(c, r) != 0)) return false;
    return true;
}

// One player's action on a board; true when it may have ended or taken back the move.
bool act(Game& g, std::mt19937& rng) {
    Table& b = g.b();
    const RackTiles rack = b.play.game.rack(b.play.game.toMove);
    g.host.answers = {rng() % 3 != 0, rng() % 2 == 0};
    switch (rng() % 10) {
        case 0:
        case 1:
        case 2:
        case 3: {  // put a tile down
            const int slot = 1 + static_cast<int>(rng() % 7);
            const int n = rack[slot];
            if (n == 0) return false;
            onTileClicked(b, n - 1);
            const bool cancel = rng() % 4 == 0;
            g.host.inputs.clear();
            if (!cancel)
                g.host.inputs.push_back(std::string(1, static_cast<char>('a' + rng() % 26)));
            const int x = static_cast<int>(rng() % 9855), y = static_cast<int>(rng() % 8310);
            const size_t shown = g.host.shown.size();
            onBoardClicked(b, x, y);
            // A blank left without a letter still lands on the square; the player clears it.
            if (g.host.shown.size() > shown &&
                g.host.shown.back() == "Please enter a letter A through Z" && atRest(b.play))
                onClear(b);
            return false;
        }
        case 4:
            onClear(b);
            return true;
        case 5:
        case 6:
            onScoreWord(b);
            return true;
        case 7:
            onPass(b);
            return true;
        case 8:
            onSwap(b);
            return true;
        default:
            if (!b.play.twoPlayer) onHint(b);
            return false;
    }
}

TEST(Playthrough, AgainstTheComputerAndTwoPlayers) {
    for (bool twoPlayer : {false, true}) {
        Game g;
        std::mt19937 rng(twoPlayer ? 11 : 7);
        g.b().options.automation = 0;
        g.play().twoPlayer = twoPlayer;
        g.useWords(kWords);
        g.storeWords(kWords);
        g.host.answers = {true};
        onNewGame(g.b());
        for (int step = 0; step < 400; ++step) {
            if (act(g, rng) && atRest(g.play())) {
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
    one.socket.onDataArrival = [&] { receiveMessages(one.b()); };
    two.socket.onDataArrival = [&] { receiveMessages(two.b()); };
    for (Game* g : {&one, &two}) {
        g->b().options.automation = 0;
        g->storeWords(kWords);
        g->host.clock = 66000;  // no timed waits: the peer gets every action in one burst
    }
    std::mt19937 rng(5);
    one.host.answers = {true};
    onNewGame(one.b());
    two.host.pump();
    for (int step = 0; step < 400; ++step) {
        Game& mover = upperToMove(one.play().game) ? two : one;
        const bool acted = act(mover, rng);
        for (int i = 0; i < 3; ++i) one.host.pump(), two.host.pump();
        if (!acted || !atRest(mover.play())) continue;
        SCOPED_TRACE("step " + std::to_string(step));
        expectEveryTileInOnePlace(one.b());
        EXPECT_EQ(tilesIn(one.play(), Place::Kind::OnBoard),
                  tilesIn(two.play(), Place::Kind::OnBoard));
        EXPECT_EQ(tilesIn(one.play(), Place::Kind::Laid), tilesIn(two.play(), Place::Kind::Laid));
        EXPECT_EQ(tilesIn(one.play(), Place::Kind::InBag), tilesIn(two.play(), Place::Kind::InBag));
        EXPECT_EQ(one.play().game.rack(Side::PlayerOne), two.play().game.rack(Side::PlayerOne));
        EXPECT_EQ(one.play().game.rack(Side::Upper), two.play().game.rack(Side::Upper));
        EXPECT_EQ(one.play().game.premiums, two.play().game.premiums);
        EXPECT_EQ(upperToMove(one.play().game), upperToMove(two.play().game));
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace wl::test
