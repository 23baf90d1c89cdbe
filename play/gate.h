// The single entry from the window into the game. A move shows itself after the handler
// that played it, step by step on timers (slides, markers, the pacing of the peer), and the
// searches run beside the window: a click can arrive while either is still going, and the
// gate decides what may run then.
#pragma once

#include <functional>

namespace wl {

struct Table;

enum class Entry {
    Command,  // a button, menu item or key that changes the game: refused inside another handler
    Play,     // a click on a tile or a square: answered during the computer's search,
              // refused while anything else runs
    Look,     // what changes nothing of the game (View, side windows, display options,
              // Save Game): runs during a search too
    Always,   // the timer, "Stop Hint", socket events, closing a window: always run
    Restart,  // New Game: as a command, but it ends a computer's search beside the window
};

// Runs a handler from the window, unless it is a command arriving while another handler
// runs; then the player is told to wait ("Computer is thinking" during the computer's move)
// and nothing changes. Anything the handler throws is shown and the game goes on.
void enter(Table& b, Entry kind, const std::function<void(Table&)>& handler);
// The same for what runs on its own (the computer's move, a search's end), once no handler
// runs and no move is being shown: it is never played inside another's question or box.
void enterWhenFree(Table& b, std::function<void(Table&)> handler);

}  // namespace wl
