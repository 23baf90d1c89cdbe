// Filling the racks from the bag.
#pragma once

namespace wl {

struct Table;

void drawLowerRack(Table& b);  // Player One's rack, top 9200
void drawUpperRack(Table& b);  // the upper rack, top 120

}  // namespace wl
