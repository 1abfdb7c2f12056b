#include "platform/runtime/WorkerThread.h"

namespace platform {

void WorkerThread::Queue::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || (!jobs.empty() && mayStart()); });
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job();
    }
}

WorkerThread::WorkerThread(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}

WorkerThread::~WorkerThread() {
    {
        // The jobs dropped go before the wait for the running one, outside the lock: what they
        // hold may be what the running job waits for.
        std::deque<std::function<void()>> dropped;
        std::lock_guard lock(queue_->mutex);
        queue_->stopping = true;
        dropped.swap(queue_->jobs);
    }
    queue_->wake.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::post(std::function<void()> job) {
    {
        std::lock_guard lock(queue_->mutex);
        queue_->jobs.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([queue = queue_] { queue->run(); });
    }
    queue_->wake.notify_all();
}

void WorkerThread::cancelPending() {
    std::deque<std::function<void()>> dropped;
    std::lock_guard lock(queue_->mutex);
    dropped.swap(queue_->jobs);
}

} // namespace platform
