// Applying the peer's messages to this copy of the game.
#pragma once

#include <cstddef>

namespace wl {

struct Table;

// The socket's DataArrival event: reads what has arrived and applies every complete
// message in the order it was sent, in cycles that pick up data arriving meanwhile.
void receiveMessages(Table& b);

// No message of the game is longer: a longer one is left out, however TCP splits it.
constexpr size_t kMaxMessageBytes = 4096;
// A chat line from the peer may be longer: it is shown whole up to this size, and left out
// beyond it.
constexpr size_t kMaxChatMessageBytes = 64 * 1024 + 16;
// A message still without its terminator after this many bytes is no message: the peer
// is dropped.
constexpr size_t kMaxEndlessBytes = 1 << 20;
// Read from the socket at a time, and reads between two turns of the window's events.
constexpr size_t kReadChunkBytes = 64 * 1024;
constexpr int kReadsPerTurn = 16;

}  // namespace wl
