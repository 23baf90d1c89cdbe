#include "play/leave.h"

#include "core/textfile.h"
#include "play/turns.h"
#include "session/keptgames.h"
#include "session/savegame.h"
#include "session/startup.h"
#include "table/table.h"

namespace wl {

namespace {

// A game at one machine loaded with the computer to move: nothing else would ever start
// its move, and every command would answer that the computer is thinking. The game
// loaded is the one a kill would now come back to.
void playOn(Table& b) {
    keepGameInProgress(b);
    if (computerToMove(b.play)) scheduleComputerMove(b);
}

// A left game that cannot be continued is kept under a name of its own, so that leaving the
// next game never writes over it unseen.
void keepAside(Table& b, const std::string& said) {
    if (const std::optional<std::string> aside = keepGameFileAside(b.folder, kLeftGameFile)) {
        b.host.message(said + std::string(kLeftGameFile) + " is kept as " + *aside + ".");
        return;
    }
    b.leftGameFileKept = true;
    b.host.message(said + std::string(kLeftGameFile) +
                   " could not be kept under another name, so it is left as it is.");
}

}  // namespace

void offerLeftGame(Table& b) {
    b.run.leftGameUnoffered = false;
    if (checkPath(b.file(kLeftGameFile)).kind == PathKind::Missing) return;
    if (const std::optional<std::string> why = unreadableGameFile(b.folder, kLeftGameFile)) {
        keepAside(b, "The game you left cannot be continued: " + std::string(kLeftGameFile) + " " +
                         *why + ". ");
        return;
    }
    const auto lines = readGameFile(b.folder, kLeftGameFile);
    if (!lines || networkedGame(*lines)) return;
    if (!b.host.ask("Continue the game you left?")) {
        if (const auto companion = companionFor(b.folder, kLeftGameFile, *lines))
            keepLeftGameDeclined(b, keptMarkOf(*companion));
        removeGameFile(b.folder, kLeftGameFile);  // declined: not offered again
        return;
    }
    const std::optional<std::string> changes = loadGameFile(b, kLeftGameFile);
    if (!changes) {
        keepAside(b, "");
        return;
    }
    if (!changes->empty()) b.host.message(*changes);
    playOn(b);
}

void onLoadGame(Table& b) {
    if (loadSavedGame(b)) playOn(b);
}

}  // namespace wl
