// The computer's move against Player One, and the hint on Player One's rack.
#pragma once

#include <optional>
#include <string>

namespace wl {

struct Board;
struct GameModel;
struct GameState;
struct Turn;

// Plays the computer's move: searches, then plays, swaps or trades, and hands the move
// back to Player One. Reached through the turn hand-over only.
void playComputerMove(Board& b);

// A move the search laid out, made a player's move: the tiles back in their slots,
// marked picked, until the move ends.
void layOutAsPlayersMove(GameState& gs, bool upperRack);
// The classic computer's search on the game, for its move or Player One's hint, shown in
// the window's search display: the word it laid out, or nothing.
std::optional<std::string> classicSearch(Board& b, bool hint);
// The expert's best move for a rack, by the rules in force, laid out as a player's move:
// the word it makes, or nothing when there is no legal move.
std::optional<std::string> layExpertMove(Board& b, bool upperRack);

// The coach: after Player One's turn against the computer, the Moves window gains the best
// move that rack had, by the master's equity, and what the move played gave up.
// `before` is the game as the turn began.
void coachTurn(Board& b, const GameModel& before, const Turn& turn);
// The master's ten best candidates for the rack in hand, in their own window.
void onAnalysisMenu(Board& b);
// Makes the Analysis window's list again, when it is shown and the game has moved on.
void refreshAnalysis(Board& b);
void closeAnalysisWindow(Board& b);

void onHint(Board& b);      // "Hint"
void onStopHint(Board& b);  // "Stop Hint"

}  // namespace wl
