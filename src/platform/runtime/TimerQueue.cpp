/*
 * Keeps two structures in step: a map of the timers still pending and a heap of their deadlines.
 * Scheduling writes to both, but cancelling touches the map alone, so a heap entry counts only
 * while its ticket matches the occurrence stored in the map. update() pops the due entries, drops
 * the stale ones and passes the live ones to fire(), which reschedules or erases the timer before
 * it runs the callback.
 */
#include "platform/runtime/TimerQueue.h"

#include "platform/runtime/Clock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

TimerQueue::TimerQueue(const Clock& clock) : clock_(clock) {}

TimerId TimerQueue::after(double seconds, std::function<void()> fn) {
    // NaN and infinity become 0 too, so an infinite delay fires at the next update() rather than
    // never.
    const int64_t delay = std::isfinite(seconds) && seconds > 0 ? Clock::toNanos(seconds) : 0;
    return schedule(delay, std::move(fn), 0, 1);
}

TimerId TimerQueue::every(double seconds, std::function<void()> fn, int count) {
    if (!std::isfinite(seconds) || seconds <= 0)
        throw std::invalid_argument("TimerQueue::every: period must be a positive number of seconds");
    if (count < 0) throw std::invalid_argument("TimerQueue::every: count must be 0 (endless) or positive");
    // A period that converts to 0 ns would look like a one-shot to fire(), hence the floor of 1.
    const int64_t period = std::max<int64_t>(1, Clock::toNanos(seconds));
    return schedule(period, std::move(fn), period, count);
}

TimerId TimerQueue::schedule(int64_t delay, std::function<void()> fn, int64_t period, int count) {
    const TimerId id = nextId_++;
    Timer& timer = timers_[id];
    timer.fn = std::make_shared<std::function<void()>>(std::move(fn));
    timer.period = period;
    timer.remaining = count;
    push(id, timer, clock_.nanos() + delay, false);
    return id;
}

void TimerQueue::push(TimerId id, Timer& timer, int64_t deadline, bool catchUp) {
    timer.occurrence = nextTicket_++;
    heap_.push_back(Entry{deadline, timer.occurrence, id, catchUp});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
}

bool TimerQueue::cancel(TimerId id) { return timers_.erase(id) > 0; }

bool TimerQueue::isPending(TimerId id) const { return timers_.count(id) > 0; }

bool TimerQueue::isLive(const Entry& entry) const {
    const auto it = timers_.find(entry.id);
    return it != timers_.end() && it->second.occurrence == entry.ticket;
}

void TimerQueue::update() {
    if (updating_) return;
    updating_ = true;
    const int64_t now = clock_.nanos();
    // Splits old tickets from new ones. If nextTicket_ is 8 here, a timer added by a callback gets
    // 8 or more and is deferred, while a repeat pushed by fire() carries catchUp and may fire
    // again in this loop.
    const uint64_t firstNewTicket = nextTicket_;
    std::vector<Entry> deferred; // scheduled during this pass: wait for the next update
    while (!heap_.empty() && heap_.front().deadline <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        const Entry entry = heap_.back();
        heap_.pop_back();
        if (!isLive(entry)) continue;
        if (entry.ticket >= firstNewTicket && !entry.catchUp) {
            deferred.push_back(entry);
            continue;
        }
        try {
            fire(entry);
        } catch (...) {
            // Deferred entries are in neither heap nor callback now; without this their timers
            // would stay pending and never fire.
            for (const Entry& e : deferred) heap_.push_back(e);
            std::make_heap(heap_.begin(), heap_.end(), Later{});
            updating_ = false;
            throw;
        }
    }
    for (const Entry& e : deferred) {
        heap_.push_back(e);
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
    // Cancelled timers leave stale entries behind; rebuild when they dominate.
    if (heap_.size() > 64 && heap_.size() > 2 * timers_.size()) {
        std::erase_if(heap_, [this](const Entry& e) { return !isLive(e); });
        std::make_heap(heap_.begin(), heap_.end(), Later{});
    }
    updating_ = false;
}

void TimerQueue::fire(const Entry& entry) {
    auto it = timers_.find(entry.id);
    Timer& timer = it->second;
    const auto fn = timer.fn; // keeps the callback alive if it cancels its own timer
    // With a count of 3, remaining goes 3, 2, 1 over the firings, and the one that finds 1 is the
    // last. An endless timer stays at 0.
    const bool repeats = timer.period > 0 && timer.remaining != 1;
    if (repeats) {
        if (timer.remaining > 1) --timer.remaining;
        // Reschedule before calling, so a cancel from inside the callback wins.
        push(entry.id, timer, entry.deadline + timer.period, true);
    } else {
        timers_.erase(it);
    }
    (*fn)();
}

} // namespace platform
