// The history of the game in play and the positions Undo goes back to. Each copy keeps
// its own, from the game both share.
#pragma once

#include <string>
#include <vector>

#include "game/history.h"
#include "game/model.h"

namespace wl {

struct Table;
struct GameInPlay;
struct KeptHistory;

struct Journal {
    GameModel atHandOver;  // the game at the last hand-over of the turn
    TurnNote note;         // what the verdict said of the turn now ending
    std::vector<Turn> turns;
    // The move list's lines: each turn's, and the coach's and the end's remarks on them.
    std::vector<std::string> moveList;
    // A position a player at this machine had the move in, and how far the history and
    // the move list had come.
    struct Point {
        GameModel model;
        size_t turns = 0;
        size_t moveLines = 0;
    };
    std::vector<Point> points;
};

Journal& journal(Table& b);

// A game begins, is loaded or is restored: the history starts again from the game as it
// stands, with an empty move list, words box and outline.
void startJournal(Table& b);
// A turn ends: kept, listed, and its tiles outlined until the next.
void appendTurn(Table& b, const Turn& turn);
// Adds a remark to the move list.
void recordLine(Table& b, const std::string& line);
// The move list of a game loaded or continued, as it was kept beside it.
void restoreMoveList(Table& b, std::vector<std::string> lines);
// The history and Undo positions of a game loaded or continued, as kept beside it, with the
// words box and the last move's outline as they stood.
void restoreHistory(Table& b, const KeptHistory& kept);
// The name the move list gives the upper side.
std::string upperSideName(const GameInPlay& gs);

// Keeps the position a player at this machine now has the move in.
void keepUndoPoint(Table& b);
// Goes back to the position before the last one kept; false when there is none.
bool restorePreviousPoint(Table& b);

}  // namespace wl
