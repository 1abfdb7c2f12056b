#include "gui/meta/SplitCounter.h"

#include "platform/runtime/Random.h"

namespace gui {

namespace {
bool toA(platform::Random& random) { return random.nextDouble() >= 0.5; }
} // namespace

void SplitCounter::credit(int n, platform::Random& random) {
    for (int i = 0; i < n; ++i) (toA(random) ? A : B) += 1;
}

void SplitCounter::debit(int n, platform::Random& random) {
    for (int i = 0; i < n; ++i) (toA(random) ? A : B) -= 1;
}

} // namespace gui
