// Filling the racks from the bag.
#pragma once

namespace wl {

struct Board;

void drawLowerRack(Board& b);  // Player One's rack, top 9200
void drawUpperRack(Board& b);  // the upper rack, top 120

}  // namespace wl
