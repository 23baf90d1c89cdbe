// What the window shows of a move after the model has changed: its steps run in order, and
// a timed wait between two of them (a tile's slide, the computer's markers, the pacing of
// the peer) is a timer, not a wait inside the handler. No handler runs inside another's
// wait; the gate refuses input while steps remain.
#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace wl {

class Host;

class Playout {
  public:
    explicit Playout(Host& host) : host_(host) {}
    Playout(const Playout&) = delete;
    Playout& operator=(const Playout&) = delete;

    // A step after those queued, run at once when none waits: a call, in effect, unless a
    // wait came before it. One added by a running step comes straight after what that step
    // added before it, and before the steps queued beyond it.
    void then(std::function<void()> step);
    // The steps after this wait for `seconds` to pass.
    void wait(double seconds);
    // A step that looks at something beside the window (a job, a socket) now, and again
    // every `seconds` until `look` says it is done.
    void poll(double seconds, std::function<bool()> look);
    // Steps remain, or one runs.
    bool busy() const { return running_ || waiting_ || !steps_.empty(); }
    // A step added now would not run at once: a wait, or steps before it.
    bool holding() const { return waiting_ || (added_ ? !added_->empty() : !steps_.empty()); }
    // A handler failed part-way: what it left to show is not shown.
    void drop() { steps_.clear(); }
    // Runs when the last step is done, from a timer: what a handler does once it is done.
    std::function<void()> whenDone;

  private:
    struct Step {
        double wait = 0;
        std::function<void()> run;
    };
    void add(Step step);
    void run();

    Host& host_;
    std::deque<Step> steps_;
    std::vector<Step>* added_ = nullptr;  // the steps a running step adds
    bool running_ = false;
    bool waiting_ = false;
};

// What the player is told when a handler or a step fails part-way.
std::string somethingWentWrong(const std::exception& e);

}  // namespace wl
