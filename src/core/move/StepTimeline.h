#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace core {

// A small virtual clock with one-shot timers for presenters that run on their own time:
// timers fire in deadline order (equal deadlines first in, first out) when time is
// advanced, and all of them are cancelled together at the level's tear-down.
class StepTimeline {
public:
    double now() const { return now_; }
    void after(double seconds, std::function<void()> fn);
    // Moves time forward by `seconds`, firing every timer that falls due on the way.
    void advance(double seconds);
    // Fires timers until none is left (or `limit` seconds have passed).
    void runAll(double limit = 3600);
    void cancelAll() { timers_.clear(); }
    std::size_t pending() const { return timers_.size(); }

private:
    struct Timer {
        double deadline;
        std::uint64_t order;
        std::function<void()> fn;
    };
    bool fireNext(double until);

    double now_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<Timer> timers_;
};

} // namespace core
