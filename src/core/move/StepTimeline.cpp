/*
 * Runs one-shot callbacks on a clock that moves only through advance or runAll; both drain due
 * timers with fireNext, which brings the clock up to a timer's deadline before calling it.
 */
#include "core/move/StepTimeline.h"

#include <algorithm>

namespace core {

void StepTimeline::after(double seconds, std::function<void()> fn) {
    timers_.push_back({now_ + std::max(seconds, 0.0), nextOrder_++, std::move(fn)});
}

bool StepTimeline::fireNext(double until) {
    auto next = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
        return a.deadline != b.deadline ? a.deadline < b.deadline : a.order < b.order;
    });
    // A hair of tolerance, so sums of base steps land on their deadlines.
    if (next == timers_.end() || next->deadline > until + 1e-9) return false;
    // The timer leaves the list before it runs, because its callback may call after or cancelAll
    // and invalidate the iterator.
    Timer timer = std::move(*next);
    timers_.erase(next);
    now_ = std::max(now_, timer.deadline);
    timer.fn();
    return true;
}

void StepTimeline::advance(double seconds) {
    double until = now_ + seconds;
    while (fireNext(until)) {
    }
    now_ = std::max(now_, until);
}

void StepTimeline::runAll(double limit) {
    double until = now_ + limit;
    while (fireNext(until)) {
    }
}

} // namespace core
