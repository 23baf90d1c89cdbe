// The "Score Word" and "Clear" buttons.
#pragma once

namespace wl {

struct Board;

void onScoreWord(Board& b);  // "Score Word"
void onClear(Board& b);      // "Clear"

}  // namespace wl
