// The "Score Word" and "Clear" buttons.
#pragma once

namespace wl {

struct Table;

void onScoreWord(Table& b);  // "Score Word"
void onClear(Table& b);      // "Clear"
// Edit, "Undo": at one machine, the last move taken back, and against the computer its
// reply with it.
void onUndo(Table& b);

}  // namespace wl
