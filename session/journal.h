// The history of the game in play and the positions Undo goes back to. Each copy keeps
// its own, from the game both share.
#pragma once

#include <string>
#include <vector>

#include "game/history.h"
#include "game/model.h"

namespace wl {

struct Board;
struct GameState;

struct Journal {
    GameModel atHandOver;  // the game at the last hand-over of the turn
    TurnNote note;         // what the verdict said of the turn now ending
    std::vector<Turn> turns;
    // A position a player at this machine had the move in, with what the window showed.
    struct Point {
        GameModel model;
        size_t turns = 0;
        std::string moves, words;
    };
    std::vector<Point> points;
};

Journal& journal(Board& b);

// A game begins, is loaded or is restored: the history starts again from the game as it
// stands, with an empty move list, words box and outline.
void startJournal(Board& b);
// A turn ends: kept, listed, and its tiles outlined until the next.
void appendTurn(Board& b, const Turn& turn);
// The name the move list gives the upper side.
std::string upperSideName(const GameState& gs);

// Keeps the position a player at this machine now has the move in.
void keepUndoPoint(Board& b);
// Goes back to the position before the last one kept; false when there is none.
bool restorePreviousPoint(Board& b);

}  // namespace wl
