#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace platform {

// A seedable, deterministic stream of random numbers: xoshiro256** seeded
// through splitmix64. Our own algorithm, so a seed gives the same sequence on
// every standard library and platform (std distributions do not). A small value
// type: copy it to fork a stream, keep one per purpose (board logic, effects).
class Random {
public:
    explicit Random(uint64_t seed = 0) { reseed(seed); }

    void reseed(uint64_t seed) {
        uint64_t x = seed;
        for (uint64_t& word : state_) word = splitmix64(x);
    }

    // 64 random bits.
    uint64_t nextU64() {
        const uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

    // Uniform in [0, 1), with 53 random bits.
    double nextDouble() { return static_cast<double>(nextU64() >> 11) * 0x1.0p-53; }

    // Uniform in [0, n), without modulo bias. n must be positive.
    uint64_t nextBelow(uint64_t n) {
        if (n == 0) throw std::invalid_argument("Random::nextBelow: n must be positive");
        const uint64_t threshold = (0 - n) % n; // 2^64 mod n: values below it would bias
        for (;;) {
            const uint64_t r = nextU64();
            if (r >= threshold) return r % n;
        }
    }

    // Uniform in [lo, hi], both included. lo must not exceed hi.
    int64_t nextInt(int64_t lo, int64_t hi) {
        if (lo > hi) throw std::invalid_argument("Random::nextInt: lo must not exceed hi");
        const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
        const uint64_t offset = span == UINT64_MAX ? nextU64() : nextBelow(span + 1);
        return static_cast<int64_t>(static_cast<uint64_t>(lo) + offset);
    }

    bool nextBool() { return (nextU64() >> 63) != 0; }

    // Fisher-Yates with this stream, for the same reason as above: std::shuffle
    // is free to differ between standard libraries.
    template <typename RandomIt>
    void shuffle(RandomIt first, RandomIt last) {
        const auto n = static_cast<uint64_t>(std::distance(first, last));
        for (uint64_t i = n; i > 1; --i) {
            const uint64_t j = nextBelow(i);
            using std::swap;
            swap(first[static_cast<std::ptrdiff_t>(i - 1)], first[static_cast<std::ptrdiff_t>(j)]);
        }
    }

    friend bool operator==(const Random&, const Random&) = default;

private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static uint64_t splitmix64(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t state_[4];
};

} // namespace platform
