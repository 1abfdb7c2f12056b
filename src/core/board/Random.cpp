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

} // namespace core
