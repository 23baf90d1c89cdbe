// The history of a game and its Undo positions, kept beside a game file so that a game
// continued or loaded comes back with them: its turns (for the words box and the last
// move's outline) and each position Undo goes back to.
//
//   [History]
//   Turn=<mover>|<kind>|...     a turn, its fields in order
//   Point=<turns>|<lines>|<game>  a position Undo goes back to
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/history.h"
#include "game/model.h"

namespace wl {

struct Journal;

std::string turnText(const Turn& t);
std::optional<Turn> turnOfText(const std::string& text);
std::string modelText(const GameModel& m);
std::optional<GameModel> modelOfText(const std::string& text);

// The companion lines for a history.
std::vector<std::string> historyLines(const Journal& j);
// The history in companion lines, whose move list has `moveLines` lines: nothing when the
// lines hold none or are damaged.
struct KeptHistory {
    std::vector<Turn> turns;
    struct Point {
        GameModel model;
        size_t turns = 0;
        size_t moveLines = 0;
    };
    std::vector<Point> points;
};
std::optional<KeptHistory> historyOf(const std::vector<std::string>& companion, size_t moveLines);

}  // namespace wl
