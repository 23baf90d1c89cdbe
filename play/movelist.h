// The move list: one line a turn with the side, the words, the score and both totals;
// passes, changed tiles and the final tally too. Kept on each copy from the game both
// share, so a networked game's list follows both sides. The last move's tiles stay
// outlined on the board until the next move.
#pragma once

#include <cstdint>

#include <string>

namespace wl {

struct Table;
struct Controls;
enum class Side : std::uint8_t;
struct Turn;

// At a hand-over of the turn, after `mover` has moved: the turn played, or as the model
// shows it since the last hand-over.
void recordTurn(Table& b, Side mover, const Turn* played = nullptr);
// What the turn now ending was, where the game after it cannot tell: a move rejected
// (its words taken from the tiles laid now), or the computer's trade.
void noteRejectedMove(Table& b);
void noteTrade(Table& b);

void onMovesMenu(Table& b);  // "Moves": opens the window, or brings it up
void closeMovesWindow(Table& b);

}  // namespace wl
