// The computer's move against Player One, and the hint on Player One's rack.
#pragma once

namespace wl {

struct Board;

// Plays the computer's move: searches, then plays, swaps or trades, and hands the move
// back to Player One. Reached through the turn hand-over only.
void playComputerMove(Board& b);

void onHint(Board& b);      // "Hint"
void onStopHint(Board& b);  // "Stop Hint"

}  // namespace wl
