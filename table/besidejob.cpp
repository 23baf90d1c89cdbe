/*
 * Runs a dictionary job on a background thread through the host while the window polls it every
 * 0.05 seconds. Each poll copies the job's latest text and percent onto the splash and passes
 * Cancel on; once the job has finished, it clears Table::job and hands done whatever the job
 * threw.
 */
#include "table/besidejob.h"

#include <utility>

#include "table/table.h"

namespace wl {

namespace {

// How often the window looks at the job: often enough for the splash to move smoothly.
constexpr double kLookEvery = 0.05;

}  // namespace

void JobProgress::say(std::string text, int percent) {
    if (onSay) onSay(text);
    const std::lock_guard lock(mutex_);
    text_ = std::move(text);
    percent_ = percent;
    said_ = true;
}

void JobProgress::exchange(SplashWindow& splash) {
    if (splash.cancelled) cancel_ = true;
    const std::lock_guard lock(mutex_);
    // Copies only when the job has said something since the last look.
    if (!std::exchange(said_, false)) return;
    splash.progress = text_;
    splash.percent = percent_;
}

void cancelJob(Table& b) {
    b.ui.splash.cancelled = true;
    if (b.job) b.job->cancel();
}

void runBeside(Table& b, std::function<void(JobProgress&)> job,
               std::function<void(std::exception_ptr)> done) {
    auto progress = std::make_shared<JobProgress>();
    b.job = progress;
    b.host.inBackground(
        [progress, job = std::move(job)] {
            try {
                job(*progress);
            } catch (...) {
                progress->failure_ = std::current_exception();
            }
            // Set after failure_, so the poll that sees the job finished also finds any failure
            // stored.
            progress->finished_ = true;
        },
        [] {});
    b.playout.poll(kLookEvery, [&b, progress, done = std::move(done)] {
        progress->exchange(b.ui.splash);
        if (!progress->finished_) return false;
        b.job.reset();
        done(progress->failure_);
        return true;
    });
}

}  // namespace wl
