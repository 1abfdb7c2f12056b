#pragma once

#include "platform/runtime/Random.h"

#include <cstdint>

namespace core {

// The board's source of uniform numbers in [0, 1). Injected so that the same seed and
// the same inputs give the same board, with or without a display; the game passes its
// board stream, tests pass scripted or seeded sources.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double nextDouble() = 0;
};

// The two range draws the board, the pieces and the reward sequence use.
class AdvancedRandom {
public:
    explicit AdvancedRandom(RandomSource& source) : source_(&source) {}

    // A whole number from low to high, both included: floor(r * (1 + high - low)) + low.
    int randomIntegerInArange(int high = 100, int low = 0);
    // A real from low (included) to high (excluded): r * (high - low) + low.
    double randomNonIntegerInArrange(double high = 100, double low = 0);
    double random() { return source_->nextDouble(); }

private:
    RandomSource* source_;
};

// The board stream over the platform's seedable generator: the game, levelbot, tests
// and benchmarks seed one of these for board logic, apart from the effects stream.
class BoardRandom final : public RandomSource {
public:
    explicit BoardRandom(std::uint64_t seed = 0) : stream_(seed) {}
    explicit BoardRandom(const platform::Random& stream) : stream_(stream) {}
    double nextDouble() override { return stream_.nextDouble(); }
    platform::Random& stream() { return stream_; }

private:
    platform::Random stream_;
};

} // namespace core
