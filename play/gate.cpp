#include "play/gate.h"

#include <exception>

#include "play/computerturn.h"
#include "session/startup.h"
#include "table/table.h"

namespace wl {

namespace {

bool computerMoving(const GameInPlay& gs, const Searches& searches) {
    return upperToMove(gs.game) && !gs.twoPlayer && !searches.hintRunning;
}

const char* waitMessage(const GameInPlay& gs, const Searches& searches) {
    if (searches.hintRunning) return "Please wait: the hint search is running";
    if (computerMoving(gs, searches)) return "Computer is thinking";
    return "Please wait: the game is busy";
}

struct Running {
    explicit Running(Table& b) : b_(b) { ++b_.host.handlersRunning; }
    ~Running() { --b_.host.handlersRunning; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    Table& b_;
};

}  // namespace

void enter(Table& b, Entry kind, const std::function<void(Table&)>& handler) {
    // New Game may run while a search thinks beside the window: it ends the search once the
    // player has said yes to the new game.
    const bool restartOverSearch = kind == Entry::Restart && b.host.handlersRunning == 0;
    const bool busy = b.host.handlersRunning > 0 || (b.searches.background && !restartOverSearch);
    const bool refused = kind == Entry::Command || kind == Entry::Restart ||
                         (kind == Entry::Play && !computerMoving(b.play, b.searches));
    if (busy && refused) {
        b.host.messageBeside(waitMessage(b.play, b.searches));
        return;
    }
    Running running(b);
    try {
        handler(b);
        if (b.host.handlersRunning == 1) {
            // A Stop for the computer's coming search lasts only until its move is due.
            if (!b.searches.computerMoveDue) b.searches.stopComing = false;
            refreshAnalysis(b);
        }
    } catch (const std::exception& e) {
        b.host.message(std::string("Something went wrong: ") + e.what() +
                       ". The game goes on; saving it now is a good idea.");
    }
    if (b.host.handlersRunning == 1 && b.run.closeWaiting) {
        b.run.closeWaiting = false;
        closeMainWindow(b);
    }
}

}  // namespace wl
