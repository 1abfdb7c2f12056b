#include "core/board/Random.h"

#include <cmath>

namespace core {

int AdvancedRandom::randomIntegerInArange(int high, int low) {
    double r = source_->nextDouble();
    int value = int(std::floor(r * double(1 + high - low))) + low;
    // A source that returns values a hair outside [0, 1) must not leave the range.
    if (value > high) value = high;
    if (value < low) value = low;
    return value;
}

double AdvancedRandom::randomNonIntegerInArrange(double high, double low) {
    return source_->nextDouble() * (high - low) + low;
}

double SeededRandom::nextDouble() {
    state_ += 0x9E3779B97F4A7C15ull;
    unsigned long long z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace core
