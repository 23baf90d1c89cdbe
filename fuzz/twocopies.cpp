// Two copies of the game joined by a connection that splits the byte stream anywhere and
// puts junk between messages (never an "&", which could start a message). Each player
// acts once everything the other sent has arrived; when all has been delivered the two
// copies hold the same game, and a sound one.
//
// The input is a script: each step either lets a player act (the rest of the step chooses
// what) or moves bytes: messages from one copy's outbox onto the wire, with junk, and a
// read of some length at the other end.
#include <cstdint>

#include "fuzz/harness.h"
#include "play/leave.h"
#include "play/turns.h"
#include "session/boardmodel.h"
#include "session/savegame.h"

namespace wl::fuzz {
namespace {

struct Link {
    Copy& from;
    Copy& to;
    std::string wire;  // sent, not yet read
    bool quiet() const { return from.socket.outbox.empty() && wire.empty(); }
    // Puts up to `count` messages on the wire, junk before each.
    void send(Input& in, int count) {
        auto& out = from.socket.outbox;
        for (int i = 0; i < count && !out.empty(); ++i) {
            for (char c : in.bytes(in.below(4)))
                if (c != '&') wire += c;
            wire += out.front();
            out.pop_front();
        }
    }
    void read(size_t bytes) {
        const size_t n = std::min(bytes, wire.size());
        if (n == 0) return;
        to.socket.deliver(std::string_view(wire).substr(0, n));
        wire.erase(0, n);
        to.host.pump();
    }
    void flush() {
        while (!quiet()) {
            while (!from.socket.outbox.empty()) {
                wire += from.socket.outbox.front();
                from.socket.outbox.pop_front();
            }
            read(wire.size());
        }
    }
};

// Each tile's place, a tile put in a margin counted on its rack: the board's margins are
// no squares, and the peer never hears of them.
std::array<TileState, kTileCount + 1> placesOf(const Table& b) {
    GameModel m = b.play.game;
    for (TileState& t : m.tiles)
        if (t.place.kind == Place::Kind::Laid && !onBoard(t.place.column, t.place.row))
            t.backToSlot();
    return m.tiles;
}

void expectAgree(const Table& a, const Table& b) {
    const GameInPlay& x = a.play;
    const GameInPlay& y = b.play;
    require(x.game.premiums == y.game.premiums, "the premiums differ");
    require(x.game.toMove == y.game.toMove, "the copies differ on whose move it is");
    require(x.game.scores == y.game.scores, "the scores differ");
    require(x.game.gameOver == y.game.gameOver, "the copies differ on the end of the game");
    require(placesOf(a) == placesOf(b), "the tiles' places differ");
}

// A copy's game, saved, loads back as it was.
void savesAndLoads(Copy& c, const std::string& who) {
    const GameModel before = c.board.play.game;
    act(c.board, false, onSaveGame);
    act(c.board, true, onLoadGame);
    require(c.host.last.rfind("Game Loaded. Now connect if this was a networked game", 0) == 0,
            who + "'s saved game does not load: " + c.host.last);
    require(c.board.play.game.tiles == before.tiles, who + "'s saved game loads otherwise");
}

}  // namespace
}  // namespace wl::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace wl::fuzz;
    static const std::filesystem::path one = scratch("twocopies-1"), two = scratch("twocopies-2");
    Input in(data, size);
    Copy p1(1, one), p2(2, two);
    Link toTwo{p1, p2, {}}, toOne{p2, p1, {}};
    p1.host.yes = true;
    act(p1.board, true, wl::onNewGame);
    for (int steps = 0; !in.empty() && steps < 400; ++steps) {
        const std::uint8_t op = in.byte();
        Link& link = op & 1 ? toOne : toTwo;
        if (op & 2) {
            // The player of the copy the link leads to acts, once all sent to it has arrived.
            Copy& player = link.to;
            Link& toPlayer = &player == &p1 ? toOne : toTwo;
            toPlayer.flush();
            if (savesAndLoadsNext(in)) {
                // A game is loaded on both copies or on neither: the file holds no more
                // than the classic game does, so a copy alone would part from the other.
                in.byte();
                toOne.flush();
                toTwo.flush();
                for (Copy* c : {&p1, &p2}) {
                    act(c->board, false, wl::onSaveGame);
                    act(c->board, true, wl::onLoadGame);
                    checkGame(c->board, "after Save and Load Game");
                }
                continue;
            }
            playerAction(player.board, in);
            checkGame(player.board, "after the player's action");
        } else {
            link.send(in, 1 + (op >> 2) % 4);
            link.read(in.byte());
            checkGame(link.to.board, "after a read");
        }
    }
    for (int round = 0; round < 8 && !(toOne.quiet() && toTwo.quiet()); ++round) {
        toTwo.flush();
        toOne.flush();
    }
    require(toOne.quiet() && toTwo.quiet(), "the copies never fall quiet");
    checkSoundGame(p1.board, "Player 1 at rest");
    checkSoundGame(p2.board, "Player 2 at rest");
    expectAgree(p1.board, p2.board);
    savesAndLoads(p1, "Player 1");
    savesAndLoads(p2, "Player 2");
    return 0;
}
