// New Game, Pass, Quit and Exit, and the turn guard of a networked game.
#pragma once

namespace wl {

struct Board;

// In a networked game, refuses (with its message) a command for the side that does not
// play on this machine. Used by Score Word, Clear, Swap Tiles and Pass.
bool refusedOnThisMachine(Board& b);

void Command2_Click(Board& b);   // "New Game"
void Command11_Click(Board& b);  // "Pass"
void Command5_Click(Board& b);   // "Quit"
void EXIT_Click(Board& b);       // File, "Exit"

// Closes the main window: its close-down runs, then the program ends.
void closeMainWindow(Board& b);

}  // namespace wl
