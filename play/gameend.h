// The end of a game: when it comes, and the final tally. Derived on each copy from the
// game both share (bag, racks, the board at each hand-over of the turn), so two
// networked copies reach the same end without a message of their own.
#pragma once

#include <cstdint>

namespace wl {

struct Table;
enum class Side : std::uint8_t;

// At a hand-over of the turn, after `mover` has moved: counts a turn that laid no tile,
// and ends the game when the mover went out with the bag empty or four turns in a row
// laid no tile. True when the game ended here.
bool gameEndsAfter(Table& b, Side mover);

}  // namespace wl
