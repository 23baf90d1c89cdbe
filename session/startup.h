// The main window's start-up and close-down.
#pragma once

namespace wl {

struct Board;

void onStartUp(Board& b);
void closeDown(Board& b);  // writes the settings and closes the connection, once

// The first start's welcome, shown beside the window without blocking it.
const char* welcomeText();
void closeWelcome(Board& b);

void onQuit(Board& b);  // "Quit"
void onExit(Board& b);  // File, "Exit"
// Closes the main window: its close-down runs, then the program ends.
void closeMainWindow(Board& b);

}  // namespace wl
