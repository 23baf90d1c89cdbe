// The end of a game and its tally, as every game keeps them: the one played at the table
// and those the master plays out in its head.
#pragma once

#include <array>
#include <optional>

#include "game/model.h"

namespace wl {

constexpr int kScorelessTurnsToEnd = 4;

// Turns in a row that laid no tile, after a turn that laid `laid` tiles.
constexpr int scorelessAfter(int scorelessTurns, bool laidTiles) {
    return laidTiles ? 0 : scorelessTurns + 1;
}

enum class Ending { None, WentOut, Scoreless };

// Whether the game ends after a turn: the mover used every tile with the bag empty, or
// enough turns in a row laid no tile.
constexpr Ending endingAfter(int scorelessTurns, int tilesInBag, bool moverRackEmpty) {
    if (tilesInBag == 0 && moverRackEmpty) return Ending::WentOut;
    if (scorelessTurns >= kScorelessTurnsToEnd) return Ending::Scoreless;
    return Ending::None;
}

// What the tally adds to each side's total (by index(Side)), from what is left on each
// rack: each side loses its own, and a side that went out gains the other's instead.
constexpr std::array<int, 2> tallyChanges(std::array<int, 2> leftOnRack,
                                          std::optional<Side> wentOut) {
    std::array<int, 2> change{-leftOnRack[0], -leftOnRack[1]};
    if (wentOut) change[index(*wentOut)] = leftOnRack[1 - index(*wentOut)];
    return change;
}

// A total after the tally's change: the tiles left in hand count in full, so a total may
// end below 0 and a loss is never turned into a draw.
constexpr long long totalAfterTally(long long total, int change) {
    return total + change;
}

}  // namespace wl
