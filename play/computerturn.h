// The computer's move against Player One, and the hint on Player One's rack.
#pragma once

namespace wl {

struct Board;
struct GameState;

// Plays the computer's move: searches, then plays, swaps or trades, and hands the move
// back to Player One. Reached through the turn hand-over only.
void playComputerMove(Board& b);

// A move the search laid out, made a player's move: the tiles back in their slots,
// marked picked, until the move ends.
void layOutAsPlayersMove(GameState& gs, bool upperRack);
// The expert's best move for a rack, by the rules in force, laid out as a player's move.
// False when there is no legal move.
bool layExpertMove(Board& b, bool upperRack);

void onHint(Board& b);      // "Hint"
void onStopHint(Board& b);  // "Stop Hint"

}  // namespace wl
