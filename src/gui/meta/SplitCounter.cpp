#include "gui/meta/SplitCounter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Random.h"

namespace gui {

namespace {

constexpr std::int64_t kHalfMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kHalfMin = std::numeric_limits<std::int32_t>::min();

bool toA(platform::Random& random) { return random.nextDouble() >= 0.5; }

// How many of n units go to A. Up to kUnitDraws units each draw their own side; above, the
// count is drawn at once from the normal curve that n such draws follow (mean n/2, spread
// sqrt(n)/2), made of twelve uniform draws so that it needs nothing but sums and one square root
// and gives the same count on every platform.
std::int64_t unitsToA(std::int64_t n, platform::Random& random) {
    if (n <= SplitCounter::kUnitDraws) {
        std::int64_t count = 0;
        for (std::int64_t i = 0; i < n; ++i) count += toA(random) ? 1 : 0;
        return count;
    }
    double standard = -6.0;
    for (int i = 0; i < 12; ++i) standard += random.nextDouble();
    const double drawn = static_cast<double>(n) / 2.0 + standard * std::sqrt(static_cast<double>(n)) / 2.0;
    return std::clamp<std::int64_t>(std::llround(drawn), 0, n);
}

// Adds `delta` to the halves (`toA` of it to A), moving what one half cannot hold to the other
// so the sum stays exact as long as both halves together can hold it.
void addSplit(std::int32_t& a, std::int32_t& b, std::int64_t toAShare, std::int64_t toBShare) {
    std::int64_t wideA = static_cast<std::int64_t>(a) + toAShare;
    std::int64_t wideB = static_cast<std::int64_t>(b) + toBShare;
    const auto spill = [](std::int64_t& from, std::int64_t& into) {
        if (from > kHalfMax) {
            into += from - kHalfMax;
            from = kHalfMax;
        } else if (from < kHalfMin) {
            into += from - kHalfMin;
            from = kHalfMin;
        }
    };
    spill(wideA, wideB);
    spill(wideB, wideA);
    a = static_cast<std::int32_t>(std::clamp(wideA, kHalfMin, kHalfMax));
    b = static_cast<std::int32_t>(std::clamp(wideB, kHalfMin, kHalfMax));
}

} // namespace

void SplitCounter::credit(int n, platform::Random& random) {
    if (n <= 0) return;
    const std::int64_t a = unitsToA(n, random);
    addSplit(A, B, a, n - a);
}

void SplitCounter::debit(int n, platform::Random& random) {
    if (n <= 0) return;
    const std::int64_t a = unitsToA(n, random);
    addSplit(A, B, -a, -(n - a));
}

} // namespace gui
