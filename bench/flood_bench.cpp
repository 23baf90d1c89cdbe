// A peer's flood: 100,000 small valid messages arriving in one burst. Prints how long they
// take to apply and the longest stretch in which the window could not answer (the time
// between two chances to let events run).
//
//   build/bench/flood_bench [messages]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>

#include "core/board.h"
#include "core/tileset.h"
#include "network/messages.h"
#include "play/receive.h"

namespace {

using Clock = std::chrono::steady_clock;

class TimingHost : public wl::Host {
  public:
    std::deque<std::function<void()>> queued;
    Clock::time_point lastYield = Clock::now();
    double longestGapMs = 0;

    void message(const std::string&) override {}
    bool ask(const std::string&) override { return false; }
    bool askWithHelp(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    std::optional<std::string> input(const std::string&) override { return std::nullopt; }
    void yield() override {
        const auto now = Clock::now();
        longestGapMs = std::max(longestGapMs,
                                std::chrono::duration<double, std::milli>(now - lastYield).count());
        lastYield = now;
    }
    void idle() override { yield(); }
    void later(std::function<void()> f) override { queued.push_back(std::move(f)); }
    double secondsSinceMidnight() override { return 66000; }
    void randomize() override {}
    double random() override { return 0.5; }
    void quit() override {}
};

class BurstSocket : public wl::Socket {
  public:
    std::string inbox;
    int state() const override { return Connected; }
    void setLocalPort(int) override {}
    bool listen() override { return true; }
    void accept(long) override {}
    void setRemoteHost(const std::string&) override {}
    void setRemotePort(int) override {}
    void connect() override {}
    void sendData(const std::string&) override {}
    std::string getData(size_t maxBytes) override {
        std::string out = inbox.substr(0, maxBytes);
        inbox.erase(0, out.size());
        return out;
    }
    void close() override {}
};

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    TimingHost host;
    BurstSocket socket;
    wl::Board board(host, socket, "/tmp");
    wl::setUpTable(board);
    board.ui.networkedBox.value = 1;
    board.linkUp = true;
    board.gs.twoPlayer = true;

    // What a game sends most: turns, bag entries, squares of a move, pictures, scores.
    std::string burst;
    for (int i = 0; i < count; ++i) {
        const int n = 1 + i % 98;
        switch (i % 6) {
            case 0:
                burst += i % 12 ? wl::msg::compTrue() : wl::msg::compFalse();
                break;
            case 1:
                burst += wl::msg::setPiece(n, wl::initialTileText(n));
                break;
            case 2:
                burst += wl::msg::clearPc(n);
                break;
            case 3:
                burst += wl::msg::scoreBoard(1 + i % 15, 1 + i / 15 % 15, "");
                break;
            case 4:
                burst += wl::msg::compTile(1050, n - 1);
                break;
            default:
                burst += wl::msg::totals1("7", "", std::to_string(i));
                break;
        }
    }
    socket.inbox = burst;
    const auto start = Clock::now();
    host.lastYield = start;
    wl::receiveMessages(board);
    while (!host.queued.empty()) {
        auto f = std::move(host.queued.front());
        host.queued.pop_front();
        f();
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("flood of %d messages (%zu bytes) applied in:  %8.1f ms\n", count, burst.size(),
                ms);
    std::printf("longest time without letting events run:       %8.2f ms\n", host.longestGapMs);
    std::printf("left unapplied: %zu bytes\n", socket.inbox.size() + board.gs.received.size());
    return 0;
}
