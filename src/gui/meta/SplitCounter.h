#pragma once

// A balance kept in two integer halves that every unit joins or leaves at random; the balance
// is their sum. Each half may go below zero on its own; only the sum counts. The halves draw
// from the stream they are given, so a seeded stream gives the same split every time. A large
// amount splits with a bounded number of draws, so crediting a big grant costs no more time than
// a small one.

#include <cstdint>

namespace platform {
class Random;
}

namespace gui {

class SplitCounter {
public:
    std::int32_t A = 0;
    std::int32_t B = 0;

    // Amounts up to this many units draw once per unit; larger ones draw their split at once.
    static constexpr int kUnitDraws = 1024;

    std::int64_t balance() const { return static_cast<std::int64_t>(A) + B; }

    // n units: a draw r >= 0.5 moves a unit into or out of A, otherwise B. n of 0 or less
    // changes nothing. A half that would pass its 32-bit limit hands the rest to the other.
    void credit(int n, platform::Random& random);
    void debit(int n, platform::Random& random);
    void reset() { A = B = 0; }
};

} // namespace gui
