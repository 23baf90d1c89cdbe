// Applying the peer's messages to this copy of the game.
#pragma once

#include <cstddef>

namespace wl {

struct Board;

// The socket's DataArrival event: reads what has arrived and applies every complete
// message in the order it was sent, in cycles that pick up data arriving meanwhile.
void receiveMessages(Board& b);

// Unrecognised text kept beyond this is dropped (complete messages are still found).
constexpr size_t kMaxPendingText = 64 * 1024;

}  // namespace wl
