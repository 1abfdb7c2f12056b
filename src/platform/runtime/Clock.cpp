/*
 * Counts elapsed time in whole nanoseconds, from the steady clock in real mode or from the steps
 * summed by advance in virtual mode. now and wallMillis both derive from nanos, so they move
 * together in either mode.
 */
#include "platform/runtime/Clock.h"

#include <cmath>
#include <stdexcept>

namespace platform {

Clock::Clock(bool isVirtual, int64_t startWallMillis)
    : virtual_(isVirtual), startWallMillis_(startWallMillis) {
    if (!virtual_) steadyStart_ = Steady::now();
}

Clock Clock::real() {
    using namespace std::chrono;
    const auto wall = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return Clock(false, wall);
}

Clock Clock::virtualAt(int64_t startWallMillis) { return Clock(true, startWallMillis); }

int64_t Clock::nanos() const {
    if (virtual_) return virtualNanos_;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now() - steadyStart_).count();
}

double Clock::now() const { return static_cast<double>(nanos()) * 1e-9; }

int64_t Clock::wallMillis() const {
    const int64_t elapsed = nanos();
    return startWallMillis_ + elapsed / 1'000'000;
}

int64_t Clock::toNanos(double seconds) { return std::llround(seconds * 1e9); }

void Clock::advance(double seconds) {
    if (!virtual_) throw std::logic_error("Clock::advance: a real clock cannot be stepped");
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument("Clock::advance: step must be a finite, non-negative number of seconds");
    // Three steps of 1/60 s show the carry: 16666666.667 rounds to 16666667 and carries -0.333,
    // the next gives 16666666 and carries 0.333, and the third gives 16666667, for 50000000 in
    // total.
    const double exact = seconds * 1e9 + virtualCarry_;
    const int64_t whole = std::llround(exact);
    virtualCarry_ = exact - static_cast<double>(whole);
    virtualNanos_ += whole;
}

} // namespace platform
