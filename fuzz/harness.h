// What the fuzz targets share: the input read as a script, a platform that plays along
// without a window, a socket pair whose bytes the target delivers itself, and the checks
// every target makes after each input. A check that fails prints why and aborts, so the
// fuzzer keeps the input and the replay test fails on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/host.h"
#include "core/socket.h"
#include "table/table.h"

namespace wl::fuzz {

// The fuzzer's bytes, taken from the front as the target needs them. An input that runs
// out gives zeros.
class Input {
  public:
    Input(const std::uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t byte() { return empty() ? 0 : data_[pos_++]; }
    std::uint8_t peek() const { return empty() ? 0 : data_[pos_]; }
    bool flag() { return byte() & 1; }
    // 0 .. n-1.
    int below(int n) { return n <= 0 ? 0 : byte() % n; }
    // Up to `max` bytes.
    std::string bytes(size_t max);
    std::string rest() { return bytes(size_ - pos_); }

  private:
    const std::uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The platform: questions answered Yes, except the offer to add a word, so the targets
// never write the shared word store; a blank's letter given; a clock past the hour of
// timed waits, on which the waits that pace the peer pass at once; random numbers from a
// fixed seed; events queued and run when pumped.
class Host : public wl::Host {
  public:
    void showMessage(const std::string& text) override { last = text; }
    bool ask(const std::string& text) override;
    bool askWithHelp(const std::string& text, const std::string&, const std::string&) override {
        return ask(text);
    }
    std::optional<std::string> input(const std::string&) override { return letter; }
    void after(double seconds, std::function<void()> f) override {
        clock_ += seconds;  // a wait for something to happen ends, as the program's would
        f();
    }
    void later(std::function<void()> f) override { events_.push_back(std::move(f)); }
    double secondsSinceMidnight() override { return clock_; }
    void randomize() override {}
    double random() override;
    void quit() override {}
    void pump();

    std::string last;                         // the last message shown
    std::optional<std::string> letter = "E";  // the answer to a blank's prompt
    bool yes = true;                          // the answer to other questions

  private:
    std::deque<std::function<void()>> events_;
    double clock_ = 66000;
    bool pumping_ = false;
    std::uint64_t state_ = 12345;
};

// One end of a connection whose bytes wait in `outbox` until the target delivers them.
class Socket : public wl::Socket {
  public:
    explicit Socket(Host& host) : host_(host) {}
    int state() const override { return st; }
    void setLocalPort(int) override {}
    bool listen() override { return false; }
    void accept(long) override {}
    void setRemoteHost(const std::string&) override {}
    void setRemotePort(int) override {}
    void connect() override {}
    void sendData(const std::string& bytes) override;
    std::string getData(size_t maxBytes) override;
    void close() override { st = Closed; }
    // Bytes arrive: kept until read, with a DataArrival event queued.
    void deliver(std::string_view bytes);

    int st = Connected;
    std::deque<std::string> outbox;  // each message sent, in order
    std::string inbox;

  private:
    Host& host_;
};

// A networked copy of the game in a folder of its own, as Player 1 or Player 2, its
// DataArrival handled as the window handles it.
struct Copy {
    explicit Copy(int player, const std::filesystem::path& folder);
    Host host;
    Socket socket{host};
    Table board;
};

[[noreturn]] void fail(const std::string& what);
inline void require(bool ok, const std::string& what) {
    if (!ok) fail(what);
}

// A folder of this process's own under the system's temporary folder, made on first use.
std::filesystem::path scratch(const std::string& name);

// The game a copy keeps is one it can go on with: every text in its record one the game
// writes, the model's invariant kept, and its buffers within their bounds.
void checkGame(const Table& b, const std::string& where);
// The same and more, for a game at rest: each tile in at most one place.
void checkSoundGame(const Table& b, const std::string& where);

// What the window does with an event: through the gate, then the pending events run.
void act(Table& b, bool command, const std::function<void(Table&)>& handler);

// A game dealt on this copy alone, as a new game leaves it, with this side to move.
void deal(Table& b, bool upperToMove);
// One thing the player at this copy does, chosen by the input: a click on a tile or a
// square, a command, a key, a chat line, Save and Load Game.
void playerAction(Table& b, Input& in);
// Whether the next action playerAction takes is Save and Load Game.
inline bool savesAndLoadsNext(const Input& in) {
    return in.peek() % 16 == 12;
}

}  // namespace wl::fuzz
