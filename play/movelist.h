// The move list: one line a turn with the side, the words, the score and both totals;
// passes, changed tiles and the final tally too. Kept on each copy from the game both
// share, so a networked game's list follows both sides. The last move's tiles stay
// outlined on the board until the next move.
#pragma once

#include <cstdint>

#include <string>

namespace wl {

struct Board;
struct Controls;
enum class Side : std::uint8_t;

// At a hand-over of the turn, after `mover` has moved.
void recordTurn(Board& b, Side mover);
// What the turn now ending was, where the game after it cannot tell: a move rejected
// (its words taken from the tiles laid now), or the computer's trade.
void noteRejectedMove(Board& b);
void noteTrade(Board& b);

void onMovesMenu(Board& b);  // "Moves": opens the window, or brings it up
void closeMovesWindow(Board& b);

}  // namespace wl
