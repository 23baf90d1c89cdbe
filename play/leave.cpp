#include "play/leave.h"

#include "core/board.h"
#include "play/turns.h"
#include "session/savegame.h"

namespace wl {

namespace {

// A game at one machine loaded with the computer to move: nothing else would ever start
// its move, and every command would answer that the computer is thinking.
void playOn(Board& b) {
    if (computerToMove(b.gs)) scheduleComputerMove(b);
}

}  // namespace

void offerLeftGame(Board& b) {
    const auto lines = readGameFile(b.folder, kLeftGameFile);
    if (!lines || networkedGame(*lines)) return;
    if (!b.host.ask("Continue the game you left?")) {
        removeGameFile(b.folder, kLeftGameFile);  // declined: not offered again
        return;
    }
    const std::optional<std::string> changes = loadGameFile(b, kLeftGameFile);
    if (!changes) return;
    if (!changes->empty()) b.host.message(*changes);
    playOn(b);
}

void onLoadGame(Board& b) {
    if (loadSavedGame(b)) playOn(b);
}

}  // namespace wl
