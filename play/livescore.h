// The live score: while tiles are laid and before "Score Word", the words box shows the
// words the move would make and what it would earn by the rules in force, or why the
// standard rules would refuse it. Nothing else changes.
#pragma once

namespace wl {

struct Table;

// Shows the move in progress; with none, gives the words box back what it showed before.
void showLiveScore(Table& b);
// A move was scored: the words box now belongs to the verdict.
void endLiveScore(Table& b);

}  // namespace wl
