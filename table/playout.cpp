/*
 * Runs the steps that show a move in order, turning each positive wait into a host timer so that
 * no handler blocks. add queues a step and starts run, unless a step is running or a wait is
 * pending. Steps added by a running step are collected in added_ and spliced in front of the rest
 * of the queue. When a wait ends, the timer enters run again, and whenDone follows once a run from
 * a timer empties the queue.
 */
#include "table/playout.h"

#include <exception>
#include <utility>
#include <vector>

#include "core/host.h"

namespace wl {

void Playout::then(std::function<void()> step) {
    add({0, std::move(step)});
}

void Playout::wait(double seconds) {
    // A zero or negative wait adds nothing, so the steps after it run at once.
    if (seconds > 0) add({seconds, nullptr});
}

void Playout::poll(double seconds, std::function<bool()> look) {
    // Each miss queues a wait and then this poll again, both into the running step's added list,
    // so they come before any step queued later.
    then([this, seconds, look = std::move(look)]() mutable {
        if (look()) return;
        wait(seconds);
        poll(seconds, std::move(look));
    });
}

void Playout::add(Step step) {
    if (added_) {
        // Inside a step, with nothing waiting before it, a step is a call.
        if (step.wait == 0 && added_->empty()) return step.run();
        return added_->push_back(std::move(step));
    }
    steps_.push_back(std::move(step));
    run();
}

void Playout::run() {
    if (running_ || waiting_) return;
    // A step run from a timer is a handler of its own: a box it opens waits to be closed.
    const bool ownHandler = host_.handlersRunning == 0;
    struct Running {
        Playout& p;
        bool own;
        Running(Playout& playout, bool ownHandler) : p(playout), own(ownHandler) {
            p.running_ = true;
            if (own) ++p.host_.handlersRunning;
        }
        // Resetting the flags in a destructor keeps them right when a step throws: that step's
        // added steps are lost, and the rest stay queued.
        ~Running() {
            p.added_ = nullptr;
            p.running_ = false;
            if (own) --p.host_.handlersRunning;
        }
    };
    double waitFor = 0;
    {
        Running running(*this, ownHandler);
        while (!steps_.empty() && waitFor == 0) {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            if (step.wait > 0) {
                waitFor = step.wait;
                continue;
            }
            std::vector<Step> added;  // allocates only when a step is added
            added_ = &added;
            step.run();
            added_ = nullptr;
            // Spliced at the front in the order added, so a step's own follow-ups run before the
            // steps that were queued after it.
            steps_.insert(steps_.begin(), std::make_move_iterator(added.begin()),
                          std::make_move_iterator(added.end()));
        }
    }
    if (waitFor > 0) {
        waiting_ = true;
        host_.after(waitFor, [this] {
            waiting_ = false;
            try {
                // An exception from a timer has no handler to reach, so the rest of the queue is
                // dropped, the player is told, and whenDone still runs.
                run();
            } catch (const std::exception& e) {
                steps_.clear();
                host_.message(somethingWentWrong(e));
                if (whenDone) whenDone();
            }
        });
        return;
    }
    if (ownHandler && whenDone) whenDone();
}

std::string somethingWentWrong(const std::exception& e) {
    return std::string("Something went wrong: ") + e.what() +
           ". The game goes on; saving it now is a good idea.";
}

}  // namespace wl
