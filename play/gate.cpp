#include "play/gate.h"

#include <exception>
#include <utility>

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
    Running(Table& b, bool besideWork) : b_(b), beside_(besideWork) {
        ++b_.host.handlersRunning;
        b_.host.besideWork += beside_;
    }
    ~Running() {
        --b_.host.handlersRunning;
        b_.host.besideWork -= beside_;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    Table& b_;
    bool beside_;
};

// What follows a handler once it, and what it left to show, is done.
void handlerDone(Table& b) {
    // A Stop for the computer's coming search lasts only until its move is due.
    if (!b.searches.computerMoveDue) b.searches.stopComing = false;
    try {
        refreshAnalysis(b);
    } catch (const std::exception& e) {
        b.host.message(somethingWentWrong(e));
    }
    if (b.run.closeWaiting) {
        b.run.closeWaiting = false;
        closeMainWindow(b);
        return;
    }
    for (auto& handler : std::exchange(b.run.waitingToRun, {}))
        b.host.later([&b, handler = std::move(handler)] { enterWhenFree(b, handler); });
}

}  // namespace

void enter(Table& b, Entry kind, const std::function<void(Table&)>& handler) {
    if (!b.playout.whenDone) b.playout.whenDone = [&b] { handlerDone(b); };
    // New Game may run while a search thinks beside the window: it ends the search once the
    // player has said yes to the new game.
    const bool idle = b.host.handlersRunning == 0 && !b.playout.busy();
    const bool restartOverSearch = kind == Entry::Restart && idle;
    const bool busy = !idle || (b.searches.background && !restartOverSearch);
    const bool refused = kind == Entry::Command || kind == Entry::Restart ||
                         (kind == Entry::Play && !computerMoving(b.play, b.searches));
    if (busy && refused) return b.host.showMessageAside(waitMessage(b.play, b.searches));
    Running running(b, busy);
    const bool showing = b.playout.busy();
    try {
        handler(b);
    } catch (const std::exception& e) {
        // What it left half shown goes; a move it did not play is still shown whole.
        if (!showing) b.playout.drop();
        b.host.message(somethingWentWrong(e));
    }
    // What the handler left to show runs on, and this follows it.
    if (b.host.handlersRunning == 1 && !b.playout.busy()) handlerDone(b);
}

void enterWhenFree(Table& b, std::function<void(Table&)> handler) {
    if (b.host.handlersRunning > 0 || b.playout.busy())
        return b.run.waitingToRun.push_back(std::move(handler));
    enter(b, Entry::Always, handler);
}

}  // namespace wl
