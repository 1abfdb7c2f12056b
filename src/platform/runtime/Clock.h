#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

// The one time source of the program. Frames, tweens, timers and wall-clock
// reads all go through a Clock, so the whole program can run on virtual time
// (tests, the scripted driver) exactly as it runs on real time.
//
// Real mode reads the steady clock; virtual mode only moves when advance() is
// called. Time is kept as whole nanoseconds so that equal deadlines compare
// equal and sixty steps of 1/60 s make exactly one second.
class Clock {
public:
    // Real time: now() counts from construction, wallMillis() is the system
    // clock read once at construction plus the steady time elapsed since.
    static Clock real();
    // Virtual time starting at the given wall time (ms since 1970).
    static Clock virtualAt(int64_t startWallMillis);

    bool isVirtual() const { return virtual_; }

    // Seconds since the clock started.
    double now() const;
    // Nanoseconds since the clock started; what timers compare deadlines in.
    int64_t nanos() const;
    // Milliseconds since 1970, from the same source as now().
    int64_t wallMillis() const;

    // Moves virtual time forward. Throws std::logic_error on a real clock and
    // std::invalid_argument for a negative or non-finite step: time never goes
    // back, and a real clock cannot be stepped.
    void advance(double seconds);

    // Converts a duration in seconds to whole nanoseconds, rounding to nearest.
    static int64_t toNanos(double seconds);

private:
    using Steady = std::chrono::steady_clock;

    Clock(bool isVirtual, int64_t startWallMillis);

    bool virtual_;
    int64_t startWallMillis_;
    Steady::time_point steadyStart_{};
    int64_t virtualNanos_ = 0;
    // Sub-nanosecond remainder of the steps so far, so that rounding never
    // accumulates: the elapsed total is always the rounded exact sum.
    double virtualCarry_ = 0.0;
};

} // namespace platform
