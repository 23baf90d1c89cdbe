// Rearranging the player's own rack.
#pragma once

namespace wl {

struct Table;

// "Shuffle": the rack of the side that has the move, in a new order. A move in progress
// goes back to the rack first; the peer learns each slot's new tile.
void onShuffle(Table& b);

}  // namespace wl
