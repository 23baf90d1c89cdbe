// A move as a value: what a side does with its turn, whoever chose it. The player's tiles,
// a hint, the expert's, the master's or the classic computer's choice are all made into
// one and played the one way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/model.h"

namespace wl {

struct MoveTile {
    int tile = 0;  // 1..100, from the mover's rack
    int column = 0;
    int row = 0;
    char blankLetter = 0;  // the letter a blank stands for; 0 for any other tile
    friend bool operator==(const MoveTile&, const MoveTile&) = default;
};

struct Move {
    enum class Kind : std::uint8_t {
        Place,  // tiles from the rack onto squares
        Pass,
        Swap,   // the whole rack back into the bag, and as many drawn
        Trade,  // the classic computer's change of rack when it finds no word
    };
    Kind kind = Kind::Pass;
    Side side = Side::PlayerOne;
    std::vector<MoveTile> tiles{};  // Place
    // Place: tiles picked up this turn but not laid on a square (left on the rack or put in
    // the margin). The classic rules take them out of the game with a declined move.
    std::vector<int> lifted{};
    // Swap: the tiles to exchange; none exchanges the whole rack.
    std::vector<int> exchanged{};
    friend bool operator==(const Move&, const Move&) = default;
};

// Why the side cannot make the move in this game, or nothing: a tile not on its rack or
// laid twice, a square off the board, taken or used twice, a blank without its letter
// or a letter given to another tile. Whether the words are words is the verdict's.
std::optional<std::string> moveProblem(const GameModel& game, const Move& move);

}  // namespace wl
