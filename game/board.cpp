/*
 * Builds the Board around a host and socket it only borrows, and guards network sends and timed
 * waits.
 */
#include "game/board.h"

#include "dictionary/wordlist.h"

namespace wl {

Board::Board(Host& h, Socket& s, std::filesystem::path dir)
    : host(h), Winsock1(s), folder(std::move(dir)), words(std::make_unique<WordIndex>()) {
    designLayout(ui);
}

// Defined here, where WordIndex is complete, because a unique_ptr to a forward-declared type needs
// the full type where it is destroyed.
Board::~Board() = default;

bool connected(const Board& b) {
    return b.ui.Shape1.Visible && b.Winsock1.state() == Socket::Connected;
}

void send(Board& b, const std::string& message) {
    if (connected(b)) b.Winsock1.sendData(message);
}

void pause(Board& b, double seconds) {
    const double start = b.host.secondsSinceMidnight();
    // Past the cutoff the wait is skipped; the loop compares against seconds since midnight, so a
    // wait that ran past midnight would never reach start + seconds.
    if (start >= kWaitCutoff) return;
    while (b.host.secondsSinceMidnight() < start + seconds) b.host.idle();
}

}  // namespace wl
