// Filling the racks from the bag.
#pragma once

namespace wl {

struct Board;

void gettiles(Board& b);   // Player One's rack, Top 9200
void getCtiles(Board& b);  // the upper rack, Top 120

// A tile is in the bag while its entry is filled and its picture is out of play.
bool inBag(const Board& b, int tile);

}  // namespace wl
