// The receive path: a copy of the game takes whatever a peer sends, split into reads
// anywhere, while its own player clicks and commands between the reads. After each read
// and each action the copy still holds a game it can go on with, and a game at rest at the
// end saves and loads again.
//
// The input is the peer's byte stream; byte 0x02 ends a read, and byte 0x01 ends a read
// and is followed by one action of the local player. The first byte says which player
// this copy is and who has the move.
#include <cstdint>

#include "fuzz/harness.h"
#include "play/leave.h"
#include "session/savegame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace wl::fuzz;
    static const std::filesystem::path folder = scratch("receive");
    Input in(data, size);
    const std::uint8_t setup = in.byte();
    Copy copy(setup & 1 ? 2 : 1, folder);
    wl::Table& b = copy.board;
    deal(b, setup & 2);
    checkSoundGame(b, "the deal");
    std::string read;
    auto deliver = [&] {
        if (read.empty()) return;
        copy.socket.deliver(read);
        read.clear();
        copy.host.pump();
        checkGame(b, "after a read");
    };
    while (!in.empty()) {
        const std::uint8_t c = in.byte();
        if (c == 0x01) {
            deliver();
            playerAction(b, in);
            checkGame(b, "after the player's action");
        } else if (c == 0x02) {
            deliver();
        } else {
            read += static_cast<char>(c);
        }
    }
    deliver();
    // A sound game saves and loads again.
    if (!b.play.game.problem()) {
        act(b, false, wl::onSaveGame);
        act(b, true, wl::onLoadGame);
        require(
            copy.host.last.rfind("Game Loaded. Now connect if this was a networked game", 0) == 0,
            "the game saved does not load: " + copy.host.last);
    }
    copy.socket.outbox.clear();
    return 0;
}
