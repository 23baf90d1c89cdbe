// A game without a window, as the master's look-ahead and the self-play programs play it:
// the board as the generator reads it, both racks as counts of letters (26 for the blank),
// the bag, the scores and the end by the standard rules' scoring.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "computer/expert.h"

namespace wl {

// The tiles a full set holds of each letter, and their total.
const TileCounts& fullSet();
int valueOfTiles(const TileCounts& tiles);

struct SimGame {
    ExpertPosition board;  // its rack fields are unused: the racks are below
    std::array<TileCounts, 2> racks{};
    std::vector<uint8_t> bag;  // letter indexes, drawn from the back
    std::array<int, 2> scores{};
    int toMove = 0;
    int scorelessTurns = 0;
    bool over = false;

    // A new game: the premium squares, a shuffled full bag, seven tiles each.
    static SimGame fresh(std::mt19937_64& rng);

    // The position the side to move sees: the board and its own rack.
    ExpertPosition positionFor(int side) const;
    // What a side has not seen: the bag and the other rack.
    TileCounts unseenBy(int side) const;
    int tilesInBag() const { return static_cast<int>(bag.size()); }

    // The side to move plays, then draws; the end and its tally follow the game's rules.
    void play(const ExpertMove& m);
    // The side to move gives back the tiles it does not keep and draws as many.
    void swap(const TileCounts& keep, std::mt19937_64& rng);
    void pass();

  private:
    void draw(int side);
    void endTurn(bool laidTiles);
};

}  // namespace wl
