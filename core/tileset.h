// The tile set, the premium squares and the start state of the table.
#pragma once

#include <string>

namespace wl {

// The premium code a square starts a game with: "3XWS", "2XWS", "3XLS", "2XLS" or "".
const std::string& initialPremium(int column, int row);
// The bag entry tile n (1..100) starts with: "A,1" ... "Z,10", "BLANK".
const std::string& initialTileText(int n);

// The value of a letter's tiles: 1 for A ... 10 for Z; 0 for anything else.
int letterValue(char letter);

// What tile n (1..100) shows: its letter ('B' for a blank, as its text begins) and value
// (0 for a blank). The one table of letters and values; tile 0 shows nothing.
struct TileType {
    char letter = 0;
    int value = 0;
    bool blank = false;
};
const TileType& tileType(int n);

}  // namespace wl
