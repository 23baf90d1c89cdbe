// A scripted platform for the game: answers for dialogs, a clock that runs only when
// the game waits, random numbers from a script, and a socket pair joined in memory.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/socket.h"
#include "game/model.h"
#include "table/table.h"

namespace wl::test {

class FakeHost : public Host {
  public:
    std::vector<std::string> shown;  // every message, question and prompt, in order
    std::deque<bool> answers;        // for questions; Yes when the script runs out
    bool defaultAnswer = true;
    std::deque<std::optional<std::string>> inputs;
    std::deque<double> randoms;  // used first, then a seeded generator
    double clock = 36000;        // 10:00
    bool quitCalled = false;

    std::function<void()> onMessage;  // runs while the next message box is open, once
    std::function<void()> onAsk;      // runs while the next question is open, once
    void showMessage(const std::string& text) override;
    // Messages shown without waiting to be closed, also in `shown`.
    std::vector<std::string> shownAside;
    void showMessageAside(const std::string& text) override {
        shownAside.push_back(text);
        showMessage(text);
    }
    bool ask(const std::string& text) override;
    // Questions asked with No as the default button, also in `shown`.
    std::vector<std::string> askedNoByDefault;
    bool askNoByDefault(const std::string& text) override {
        askedNoByDefault.push_back(text);
        return ask(text);
    }
    bool askWithHelp(const std::string& text, const std::string&, const std::string&) override {
        return ask(text);
    }
    std::optional<std::string> input(const std::string& prompt) override;
    std::deque<std::optional<int>> choices;  // for choose(); nothing when the script runs out
    std::optional<int> choose(const std::string& prompt, const std::vector<std::string>&) override {
        shown.push_back(prompt);
        if (choices.empty()) return std::nullopt;
        const std::optional<int> c = choices.front();
        choices.pop_front();
        return c;
    }
    // The local network: the port announced (0: none), whether games are looked for, and
    // the games found there.
    int announced = 0;
    bool looking = false;
    std::vector<GameFound> found;
    void announceGame(int port) override { announced = port; }
    void lookForGames(bool on) override { looking = on; }
    std::vector<GameFound> gamesFound() override { return found; }
    void later(std::function<void()> f) override { events_.push_back(std::move(f)); }
    // Timers run from pump() in the order they fall due, the clock moved to each, as the
    // event loop runs them; not held, one runs at once, the clock moved on by its time.
    bool holdTimers = true;
    int waits = 0;                   // timers set: the window's timed waits
    std::function<void()> onWait;    // runs as the next timer is set, once
    std::function<void()> eachWait;  // runs as each timer is set
    void after(double seconds, std::function<void()> f) override;
    bool timersPending() const { return !timers_.empty(); }
    // The program is killed: what it had still to do is never done.
    void dropEvents() { events_.clear(); }
    double secondsSinceMidnight() override { return clock; }
    void randomize() override {}
    double random() override;
    void quit() override { quitCalled = true; }

    // Work beside the window runs at once, unless held to be run by runBackground().
    bool holdBackground = false;
    void inBackground(std::function<void()> work, std::function<void()> done) override {
        if (!holdBackground) return Host::inBackground(std::move(work), std::move(done));
        background_.emplace_back(std::move(work), std::move(done));
    }
    size_t backgroundHeld() const { return background_.size(); }
    void runBackground() {
        auto jobs = std::move(background_);
        background_.clear();
        for (auto& [work, done] : jobs) work(), later(std::move(done));
    }

    void post(std::function<void()> f) { events_.push_back(std::move(f)); }
    // Runs queued events, and held timers, until none are left.
    void pump() { run(true); }
    // Runs queued events until none are left, and no timer.
    void pumpEvents() { run(false); }
    // Runs queued events, and the timers due by the clock's time now.
    void pumpDue() { run(true, clock); }
    // The value that makes `random() * k + 1` give n.
    static double pick(int n, int k) { return (n - 1 + 0.5) / k; }
    void script(std::initializer_list<double> values) { randoms.insert(randoms.end(), values); }
    // Reseeds the generator behind the script, so rounds of a test differ.
    void seed(unsigned n) { rng_.seed(12345 + n); }
    bool showed(const std::string& text) const;

  private:
    void run(bool timers, double until = std::numeric_limits<double>::infinity());
    std::deque<std::function<void()>> events_;
    std::multimap<double, std::function<void()>> timers_;
    std::vector<std::pair<std::function<void()>, std::function<void()>>> background_;
    bool pumping_ = false;
    std::mt19937_64 rng_{12345};
};

class FakeSocket : public Socket {
  public:
    explicit FakeSocket(FakeHost& host) : host_(host) {}
    std::vector<std::string> sent;
    std::vector<double> sentAt;  // the host's clock at each send: a burst shares one time
    int st = Closed;
    bool listenResult = true;
    int localPort = 0, remotePort = 0;
    std::string remoteHost;
    std::string inbox;
    FakeSocket* peer = nullptr;
    int connectState = Connecting;  // what connect() leaves

    int state() const override { return st; }
    void setLocalPort(int p) override { localPort = p; }
    bool listen() override {
        if (listenResult) st = Listening;
        return listenResult;
    }
    void accept(long) override { st = Connected; }
    void setRemoteHost(const std::string& h) override { remoteHost = h; }
    void setRemotePort(int p) override { remotePort = p; }
    void connect() override { st = connectState; }
    void sendData(const std::string& bytes) override;
    int reads = 0;  // calls of getData()
    std::string getData(size_t maxBytes) override {
        ++reads;
        std::string out = inbox.substr(0, maxBytes);
        inbox.erase(0, out.size());
        return out;
    }
    void close() override;
    // Bytes arrive from the peer: kept until read, with a DataArrival event queued.
    void deliver(const std::string& bytes);

  private:
    FakeHost& host_;
};

// Joins two sockets as a connected pair.
void link(FakeSocket& a, FakeSocket& b);

// A game in a fresh folder of its own, with the fake platform.
struct Game {
    Game();
    ~Game();
    FakeHost host;
    FakeSocket socket{host};
    std::filesystem::path dir;
    std::unique_ptr<Table> board;
    Table& b() { return *board; }
    GameInPlay& play() { return board->play; }
    Controls& ui() { return board->ui; }

    // Words for the computer (its in-memory list) and for the players (the store).
    void useWords(std::initializer_list<std::string> words);
    void storeWords(std::initializer_list<std::string> words);
    // Puts tile n on slot k of a rack as the draw would.
    void toRack(bool upper, int slot, int n);
    // Puts a bag tile of this letter ('?' for a blank) on a rack slot, the slot's old tile
    // back in the bag.
    void giveFromBag(bool upper, int slot, char letter);
    // Puts tile n on the board as a scored letter, a blank with its letter.
    void toBoard(int n, int column, int row, char blankLetter = 0);
    // Turns networking on with a connected socket, as Player 1 or 2.
    void networked(int player);
};

// Every tile is in exactly one place: the bag, one rack slot, one scored square, or out
// of the game after a rejected move against the computer. Pictures stand where they belong.
void expectEveryTileInOnePlace(const Table& b);

// A score box's text as the window draws it from the game, and a box from such a text.
std::string shownScore(const Table& b, Side side, ScoreBox SideScores::*box);
ScoreBox scoreBox(const std::string& text);

// The tiles in one kind of place, each with its state, by number.
std::map<int, TileState> tilesIn(const GameInPlay& gs, Place::Kind kind);

// Lays tile n from its rack slot on a square this move, a blank with its letter.
void layTile(GameInPlay& gs, int n, int column, int row, char blankLetter = 0);

// Tile n's text on a rack and on the wire.
std::string tileText(int n);

}  // namespace wl::test
