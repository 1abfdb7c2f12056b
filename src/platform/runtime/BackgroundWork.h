#pragma once

// Work done off the main thread whose result the main thread takes: each job runs on one worker
// thread (WorkerThread), one after another in the order posted, and its completion runs on the
// thread that calls poll() (the main loop, once a frame), in the same order, so no state of the
// caller is touched off the main thread. A completion waits for the jobs posted before it, even
// when its own job finished first.
//
// A job may use only what it owns or what outlives this object: never the caller's state, which
// only its completion may touch. A job that throws hands the exception to poll().
//
// On virtual time the main loop calls finishAll() instead of poll(): it waits for the jobs, so a
// scripted run sees every completion at the same frame however busy the machine is. Destroying
// the work drops the jobs not yet started, waits for the one running and runs no completion.

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <utility>

#include "platform/runtime/WorkerThread.h"

namespace platform {

class BackgroundWork {
public:
    BackgroundWork() = default;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Runs `job` on the worker and then `done` with its result on the next poll() after it ends.
    template <typename Job, typename Done>
    void post(Job job, Done done) {
        using Result = decltype(job());
        auto result = std::make_shared<std::future<Result>>(worker_.submit<Result>(std::move(job)));
        pending_.push_back({[result](bool wait) {
                                if (wait) result->wait();
                                return result->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                            },
                            [result, done = std::move(done)]() mutable { done(result->get()); }});
    }

    // Runs the completions of the jobs that have ended, in the order posted, up to the first
    // job still running.
    void poll() { runCompletions(false); }
    // Waits for every job, running each completion as its job ends, until none is left (jobs
    // that completions post included).
    void finishAll() { runCompletions(true); }
    // Jobs whose completion has not run yet.
    std::size_t pending() const { return pending_.size(); }

private:
    struct Pending {
        std::function<bool(bool wait)> ended;
        std::function<void()> complete;
    };

    void runCompletions(bool wait) {
        // A completion leaves the list before it runs, since it may post another job.
        while (!pending_.empty() && pending_.front().ended(wait)) {
            Pending next = std::move(pending_.front());
            pending_.pop_front();
            next.complete();
        }
    }

    // Declared before the worker, so the worker is stopped and joined before the completions go.
    std::deque<Pending> pending_;
    WorkerThread worker_;
};

} // namespace platform
