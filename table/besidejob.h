// A long job of the dictionary (making the store, reading its words, an import) runs in a
// thread beside the window, while the splash shows how far it has come and hears Cancel.
// The window waits for it as it waits for a move being shown: the handler that started it
// returns, commands are refused until it is done, and what follows it runs as a step after.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace wl {

struct SplashWindow;
struct Table;

class JobProgress {
  public:
    // From the job: what the splash says it is doing, and how far it has come (-1: no bar).
    void say(std::string text, int percent = -1);
    // From the job: the player pressed Cancel.
    bool cancelled() const { return cancel_; }

    // From the window: what the job said last stands on the splash, and a Cancel reaches it.
    void exchange(SplashWindow& splash);
    void cancel() { cancel_ = true; }
    // Runs on the job's thread each time it says how far it has come: a test's hook.
    std::function<void(const std::string&)> onSay;

  private:
    friend void runBeside(Table&, std::function<void(JobProgress&)>,
                          std::function<void(std::exception_ptr)>);
    std::mutex mutex_;
    std::string text_;
    int percent_ = -1;
    bool said_ = false;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> finished_{false};
    std::exception_ptr failure_;
};

// Runs `job` beside the window, touching only what it was given, then `done` on the
// window's thread with what it threw, if anything. The job in hand is `Table::job` until
// then.
void runBeside(Table& b, std::function<void(JobProgress&)> job,
               std::function<void(std::exception_ptr)> done);
// The splash's Cancel: the job in hand hears it at once.
void cancelJob(Table& b);

}  // namespace wl
