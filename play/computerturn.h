// The computer's move against Player One, and the hint on Player One's rack.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace wl {

struct Table;
struct GameModel;
struct GameInPlay;
struct Turn;

// Plays the computer's move: searches, then plays, swaps or trades, and hands the move
// back to Player One. Reached through the turn hand-over only.
void playComputerMove(Table& b);

// A move the search laid out, made a player's move: the tiles back in their slots,
// marked picked, until the move ends.
void layOutAsPlayersMove(GameInPlay& gs, bool upperRack);
// The classic computer's search, for its move or Player One's hint, beside the window on a
// copy of the game. Once it is done, what it laid out joins the game, the search display
// shows its last tries, and `done` has the word, or nothing; unless New Game or the close
// has ended the search first.
void searchBeside(Table& b, bool hint,
                  std::function<void(Table&, const std::optional<std::string>&)> done);
// The expert's best move for a rack, by the rules in force, laid out as a player's move:
// the word it makes, or nothing when there is no legal move.
std::optional<std::string> layExpertMove(Table& b, bool upperRack);

// The coach: after Player One's turn against the computer, the Moves window gains the best
// move that rack had, by the master's equity, and what the move played gave up.
// `before` is the game as the turn began.
void coachTurn(Table& b, const GameModel& before, const Turn& turn);
// The master's ten best candidates for the rack in hand, in their own window.
void onAnalysisMenu(Table& b);
// Makes the Analysis window's list again, when it is shown and the game has moved on.
void refreshAnalysis(Table& b);
void closeAnalysisWindow(Table& b);

void onHint(Table& b);      // "Hint"
void onStopHint(Table& b);  // "Stop Hint"

}  // namespace wl
