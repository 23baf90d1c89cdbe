#include "play/gate.h"

#include <exception>

#include "core/board.h"
#include "play/computerturn.h"
#include "session/startup.h"

namespace wl {

namespace {

bool computerMoving(const Board& b) {
    return b.gs.upperSideToMove && !b.gs.twoPlayer && !b.hintRunning;
}

const char* waitMessage(const Board& b) {
    if (b.hintRunning) return "Please wait: the hint search is running";
    if (computerMoving(b)) return "Computer is thinking";
    return "Please wait: the game is busy";
}

struct Running {
    explicit Running(Board& b) : b_(b) { ++b_.handlersRunning; }
    ~Running() { --b_.handlersRunning; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    Board& b_;
};

}  // namespace

void enter(Board& b, Entry kind, const std::function<void(Board&)>& handler) {
    // New Game may run while a search thinks beside the window: it ends the search once the
    // player has said yes to the new game.
    const bool restartOverSearch = kind == Entry::Restart && b.handlersRunning == 0;
    const bool busy = b.handlersRunning > 0 || (b.backgroundSearch && !restartOverSearch);
    const bool refused = kind == Entry::Command || kind == Entry::Restart ||
                         (kind == Entry::Play && !computerMoving(b));
    if (busy && refused) {
        b.host.message(waitMessage(b));
        return;
    }
    Running running(b);
    try {
        handler(b);
        if (b.handlersRunning == 1) {
            // A Stop for the computer's coming search lasts only until its move is due.
            if (!b.computerMoveDue) b.stopComingSearch = false;
            refreshAnalysis(b);
        }
    } catch (const std::exception& e) {
        b.host.message(std::string("Something went wrong: ") + e.what() +
                       ". The game goes on; saving it now is a good idea.");
    }
    if (b.handlersRunning == 1 && b.closeWaiting) {
        b.closeWaiting = false;
        closeMainWindow(b);
    }
}

}  // namespace wl
