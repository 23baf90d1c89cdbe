// The "Score Word" and "Clear" buttons.
#pragma once

namespace wl {

struct Board;

void onScoreWord(Board& b);  // "Score Word"
void onClear(Board& b);      // "Clear"
// Edit, "Undo": at one machine, the last move taken back, and against the computer its
// reply with it.
void onUndo(Board& b);

}  // namespace wl
