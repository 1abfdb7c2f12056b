#pragma once

#include "platform/runtime/TimerQueue.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace platform {

// The timers of one owner (a level, a window) on a shared queue, cancelled
// together at the owner's tear-down. The queue must outlive the group.
class TimerGroup {
public:
    explicit TimerGroup(TimerQueue& queue) : queue_(queue) {}
    ~TimerGroup() { cancelAll(); }
    TimerGroup(const TimerGroup&) = delete;
    TimerGroup& operator=(const TimerGroup&) = delete;

    TimerId after(double seconds, std::function<void()> fn) {
        return remember(queue_.after(seconds, std::move(fn)));
    }
    TimerId every(double seconds, std::function<void()> fn, int count = 0) {
        return remember(queue_.every(seconds, std::move(fn), count));
    }

    bool cancel(TimerId id) { return queue_.cancel(id); }
    bool isPending(TimerId id) const { return queue_.isPending(id); }

    // Cancels every timer of the group that has not fired yet. Safe to call from
    // inside one of the group's own callbacks.
    void cancelAll() {
        std::vector<TimerId> ids;
        ids.swap(ids_);
        for (TimerId id : ids) queue_.cancel(id);
    }

    // Timers of the group still waiting to fire.
    std::size_t pendingCount() const {
        std::size_t n = 0;
        for (TimerId id : ids_) n += queue_.isPending(id) ? 1 : 0;
        return n;
    }

private:
    TimerId remember(TimerId id) {
        // Forget fired and cancelled ids now and then, so a long-lived group
        // that schedules many one-shots does not grow without bound.
        if (ids_.size() >= pruneAt_) {
            std::erase_if(ids_, [this](TimerId known) { return !queue_.isPending(known); });
            pruneAt_ = 2 * ids_.size() + 16;
        }
        ids_.push_back(id);
        return id;
    }

    TimerQueue& queue_;
    std::vector<TimerId> ids_;
    std::size_t pruneAt_ = 16;
};

} // namespace platform
