#pragma once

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

// A small seedable generator (SplitMix64) for tools, tests and benchmarks that need a
// board stream of their own.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(unsigned long long seed) : state_(seed) {}
    double nextDouble() override;

private:
    unsigned long long state_;
};

} // namespace core
