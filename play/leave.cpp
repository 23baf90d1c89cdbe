#include "play/leave.h"

#include "core/board.h"
#include "play/turns.h"
#include "session/savegame.h"

namespace wl {

void offerLeftGame(Board& b) {
    const auto lines = readGameFile(b, kLeftGameFile);
    if (!lines || networkedGame(*lines)) return;
    if (!b.host.ask("Continue the game you left?")) {
        removeGameFile(b, kLeftGameFile);  // declined: not offered again
        return;
    }
    const std::optional<std::string> changes = loadGameFile(b, kLeftGameFile);
    if (!changes) return;
    if (!changes->empty()) b.host.message(*changes);
    // Left while the computer had the move: it moves now.
    if (b.gs.upperSideToMove && !b.gs.twoPlayer && !b.gs.gameOver) scheduleComputerMove(b);
}

}  // namespace wl
