// The computer's turn and the hint: a randomised generate-and-test over the rack letters,
// threading one letter already on the board into each arrangement.
#pragma once

namespace wl {

struct Board;

// Hands the move to the upper rack: in a two-player game it only announces Player Two;
// against the computer it searches, plays or trades, and gives the move back.
void ComputerIsThinking(Board& b);

void Command9_Click(Board& b);   // "Hint"
void Command10_Click(Board& b);  // "Stop Hint"
void Hint(Board& b);

// Draws for one try of each draw size 8..1 (the computer's table).
int computerTries(int drawSize, bool quickSearch);
int hintTries(int drawSize);

}  // namespace wl
