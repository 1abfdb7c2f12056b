#pragma once

// One thread of its own that runs posted jobs one at a time, in the order they were posted. A job
// is handed over as a function and its result comes back through a future, so the worker shares
// nothing with its owner but the queue.
//
// The thread starts with the first job. A queue may hold the next job back (a bound on how far the
// worker runs ahead, say) by overriding mayStart(), which is asked under the queue's lock; whoever
// changes what it reads does so under `mutex` and then calls `wake.notify_all()`. The queue is
// shared, so what holds it (a result that counts against the bound) may outlive the thread.
// Destroying the thread drops the jobs not yet started (their futures report a broken promise)
// and waits for the one running.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace platform {

class WorkerThread {
public:
    class Queue {
    public:
        virtual ~Queue() = default;

        std::mutex mutex;
        std::condition_variable wake; // a job, a change mayStart() reads, or the end

    protected:
        // Under `mutex`: whether the next job may start now.
        virtual bool mayStart() const { return true; }

    private:
        friend class WorkerThread;
        void run();

        std::deque<std::function<void()>> jobs;
        bool stopping = false;
    };

    explicit WorkerThread(std::shared_ptr<Queue> queue = std::make_shared<Queue>());
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues `work` behind the jobs posted before; the future holds what it returns (or throws).
    // A job dropped before it starts lets go of `work` and all it holds at once.
    template <typename Result, typename Work>
    std::future<Result> submit(Work work) {
        struct Task {
            std::promise<Result> promise;
            Work work;
        };
        auto task = std::make_shared<Task>(Task{{}, std::move(work)});
        auto result = task->promise.get_future();
        post([task] {
            try {
                if constexpr (std::is_void_v<Result>) {
                    task->work();
                    task->promise.set_value();
                } else {
                    task->promise.set_value(task->work());
                }
            } catch (...) {
                task->promise.set_exception(std::current_exception());
            }
        });
        return result;
    }
    // Drops every job not yet started.
    void cancelPending();

private:
    void post(std::function<void()> job);

    std::shared_ptr<Queue> queue_;
    std::thread thread_;
};

} // namespace platform
