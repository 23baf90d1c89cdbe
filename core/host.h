// What the platform gives the game: dialogs, timers, work beside the window, the clock,
// random numbers.
// The Qt layer implements it for the program; tests use a scripted fake.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wl {

class Host {
  public:
    virtual ~Host() = default;

    // Modal message boxes. A box that waited to be closed in a handler running inside
    // another's wait would hold that one half done: it is shown beside the window instead.
    void message(const std::string& text) {
        if (handlersRunning > 1 || besideWork > 0) return showMessageAside(text);
        showMessage(text);
    }
    // A message from outside the handler running, if one runs.
    void messageBeside(const std::string& text) {
        if (handlersRunning > 0) return showMessageAside(text);
        showMessage(text);
    }
    virtual void showMessage(const std::string& text) = 0;  // OK only
    // The same box, without waiting for it to be closed.
    virtual void showMessageAside(const std::string& text) { showMessage(text); }
    virtual bool ask(const std::string& text) = 0;  // Yes / No; true for Yes
    // The same with No as the default button: for a question whose Yes gives something
    // away, such as the turn, so that a stray Enter does not.
    virtual bool askNoByDefault(const std::string& text) { return ask(text); }
    // The dictionary import question: stop icon, No as default, and a Help button.
    virtual bool askWithHelp(const std::string& text, const std::string& title,
                             const std::string& helpText) = 0;
    // The end of a game: its text, and beside it the two totals after each turn, from the
    // totals the game started with ([0] Player One's, [1] the upper side's, named
    // `upperName`); `keptGame`, the game's row in the record of games, or 0.
    virtual void gameOver(const std::string& text,
                          const std::vector<std::array<long long, 2>>& totals,
                          const std::string& upperName, long long keptGame) {
        (void)totals, (void)upperName, (void)keptGame;
        message(text);
    }
    // Modal input box: the text, or nothing when cancelled.
    virtual std::optional<std::string> input(const std::string& prompt) = 0;
    // Modal choice of one of `options`: its index, or nothing when cancelled.
    virtual std::optional<int> choose(const std::string& prompt,
                                      const std::vector<std::string>& options) {
        (void)prompt, (void)options;
        return std::nullopt;
    }

    // Run f from the event loop soon, after the current handler has returned.
    virtual void later(std::function<void()> f) = 0;
    // Run f from the event loop once `seconds` have passed. A host without a clock of its
    // own runs it at once.
    virtual void after(double seconds, std::function<void()> f) {
        (void)seconds;
        f();
    }
    // A message shown once the handler is done: a box in the middle of the peer's messages
    // would hold up reading them.
    void messageLater(std::string text) {
        later([this, text = std::move(text)] { messageBeside(text); });
    }
    // How many handlers entered from the window are running, kept by the gate: above one, a
    // handler has let events run in the middle of another.
    int handlersRunning = 0;
    // Set by the gate while a handler runs beside a search or a move still being shown: a
    // box that waited to be closed would hold that work's end beneath it.
    int besideWork = 0;
    // Run `work` beside the window, touching nothing of the game but what it was given,
    // then `done` from the event loop. A host without threads runs the work at once.
    virtual void inBackground(std::function<void()> work, std::function<void()> done) {
        work();
        later(std::move(done));
    }

    // Finding the other player on the local network. A listening Player 1 announces its
    // game (`port` 0: it stops); Player 2 looks for games announced, and lists those found.
    struct GameFound {
        std::string address;
        int port = 0;
        std::string name;  // the announcing machine's
        friend bool operator==(const GameFound&, const GameFound&) = default;
    };
    virtual void announceGame(int port) { (void)port; }
    virtual void lookForGames(bool on) { (void)on; }
    virtual std::vector<GameFound> gamesFound() { return {}; }

    virtual double secondsSinceMidnight() = 0;
    virtual void randomize() = 0;  // reseed from the clock
    virtual double random() = 0;   // uniform in [0, 1)

    // The main window has finished its close-down: end the program.
    virtual void quit() = 0;
};

}  // namespace wl
