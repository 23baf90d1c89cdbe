// Keeping the game in play in Games.db as it is played: a row for the game when it begins,
// one for each turn when it is made, and how the game ended. A file that cannot be used
// never stops a game: the player is told once and the run keeps nothing more.
#pragma once

#include <string>
#include <vector>

namespace wl {

struct Table;
struct Turn;

// A game begins, here or with the peer's first move.
void keepNewGame(Table& b);
// A game is loaded or continued. `keptAs` is the mark kept beside its file ("12:7", or
// empty): when that game's row still ends at that turn, the game goes on in it. A game
// `continued` goes on in its row also when the row got further than its file (a kill came
// between the two writes of a turn): the turns the file lacks are played again.
void keepLoadedGame(Table& b, const std::string& keptAs, bool continued = false);
// The player declined to continue the game left: it is abandoned.
void keepLeftGameDeclined(Table& b, const std::string& keptAs);
// The turn just added to the history, with the game as it now stands.
void keepTurn(Table& b, const Turn& turn);
// Undo took turns back: they leave the kept game too.
void keepTurnsTakenBack(Table& b);
// The program closes with the game unfinished.
void keepGameLeft(Table& b);
// The row of the game in play, or 0 when it is not kept.
long long keptGameId(Table& b);
// Forgets every game kept but the one in play.
void forgetKeptGames(Table& b);
// The mark of the game in play for the file it is written to: "12:7" for game 12 after its
// 7th turn, empty when it is not kept.
std::string keptMark(Table& b);
// The mark in a game file's companion lines.
std::string keptMarkOf(const std::vector<std::string>& companion);

}  // namespace wl
