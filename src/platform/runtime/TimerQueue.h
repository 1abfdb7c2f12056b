#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Clock;

// Identifies one scheduled timer. 0 is never issued, so it can mean "none".
using TimerId = uint64_t;

// One-shot and repeating timers on a Clock, fired from update() on the caller's
// thread (the main loop calls it once a frame).
//
// Order: due timers fire in deadline order; timers with equal deadlines fire in
// the order they were scheduled (each repeat of a repeating timer counts as
// scheduled when its previous firing rescheduled it).
//
// Catching up: a repeating timer keeps its phase. Its next deadline is the
// previous deadline plus the period, so when update() runs late (a long frame,
// a big virtual step) it fires once for every period that has elapsed, each
// firing in deadline order among the other due timers.
//
// Re-entrancy: callbacks may schedule and cancel any timer, themselves
// included. A timer cancelled before its turn never fires. A timer scheduled
// from a callback fires no earlier than the next update(), even when already
// due, so a callback that re-arms itself with after(0, ...) cannot spin.
class TimerQueue {
public:
    explicit TimerQueue(const Clock& clock);
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // Fires fn once, `seconds` from now (negative counts as 0: next update).
    TimerId after(double seconds, std::function<void()> fn);
    // Fires fn every `seconds` (must be > 0; std::invalid_argument otherwise),
    // `count` times, or endlessly when count is 0.
    TimerId every(double seconds, std::function<void()> fn, int count = 0);

    // Returns false when the id is unknown, already fired or cancelled.
    bool cancel(TimerId id);
    bool isPending(TimerId id) const;
    std::size_t pendingCount() const { return timers_.size(); }

    // Fires every timer that is due now. A nested call from a callback is ignored.
    void update();

    const Clock& clock() const { return clock_; }

private:
    struct Timer {
        std::shared_ptr<std::function<void()>> fn; // shared: a callback may cancel itself mid-call
        int64_t period = 0;                        // 0 for one-shot timers
        int remaining = 0;                         // firings left; 0 = endless (repeating only)
        uint64_t occurrence = 0;                   // ticket of the live heap entry
    };
    struct Entry {
        int64_t deadline;
        uint64_t ticket; // increasing: ties by deadline fire first in, first out
        TimerId id;
        bool catchUp;    // a repeat rescheduled inside update(): may fire in the same pass
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            if (a.deadline != b.deadline) return a.deadline > b.deadline;
            return a.ticket > b.ticket;
        }
    };

    TimerId schedule(int64_t delay, std::function<void()> fn, int64_t period, int count);
    void push(TimerId id, Timer& timer, int64_t deadline, bool catchUp);
    bool isLive(const Entry& entry) const;
    void fire(const Entry& entry);

    const Clock& clock_;
    std::unordered_map<TimerId, Timer> timers_;
    std::vector<Entry> heap_; // min-heap by (deadline, ticket); stale entries are skipped
    TimerId nextId_ = 1;
    uint64_t nextTicket_ = 1;
    bool updating_ = false;
};

} // namespace platform
