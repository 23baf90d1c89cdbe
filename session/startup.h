// The main window's start-up and close-down.
#pragma once

namespace wl {

struct Table;

void onStartUp(Table& b);
void closeDown(Table& b);
// The window's timer: settings changed since they were read or last written are written,
// so that a kill or a crash loses none of them.
void keepChangedSettings(Table& b);  // writes the settings and closes the connection, once
// Keeps the game in play for the next start, as leaving does, after every turn: a kill or
// a crash loses at most the move being laid. A failure is told once a run.
void keepGameInProgress(Table& b);

// The first start's welcome, shown beside the window without blocking it.
const char* welcomeText();
// The rules the player chose in the welcome, standard or classic, kept in Wordlark.conf;
// until then the classic default holds.
constexpr const char* kStandardChoice = "Standard: words must join, every word and premium counts";
constexpr const char* kClassicChoice = "Classic: the original scoring";
void onWelcomeRulesChosen(Table& b, bool standard);
void closeWelcome(Table& b);

void onQuit(Table& b);  // "Quit"
void onExit(Table& b);  // File, "Exit"
// Closes the main window: its close-down runs, then the program ends.
void closeMainWindow(Table& b);

}  // namespace wl
