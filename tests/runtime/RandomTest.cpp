/*
 * Pins the random generator to exact numbers and checks the properties its callers rely on: replay
 * from a seed or a copy, independence between generators, bounds and refusal of empty ranges. Each
 * generator carries its own state, so the tests compare two of them step by step. The seeds are
 * fixed, so a run gives the same result each time.
 */
#include "platform/runtime/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

using platform::Random;
using ::testing::ElementsAre;

// Reference values from an independent implementation of xoshiro256** seeded
// by splitmix64. If these change, every recorded game and test seed changes.
TEST(RandomTest, SeedGivesTheFixedReferenceSequence) {
    Random zero(0);
    EXPECT_EQ(zero.nextU64(), 0x99ec5f36cb75f2b4ull);
    EXPECT_EQ(zero.nextU64(), 0xbf6e1f784956452aull);
    EXPECT_EQ(zero.nextU64(), 0x1a5f849d4933e6e0ull);
    EXPECT_EQ(zero.nextU64(), 0x6aa594f1262d2d2cull);

    Random r(42);
    EXPECT_EQ(r.nextU64(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(r.nextU64(), 0x6104d9866d113a7eull);

    // Same seed as r, so each double is one 64-bit draw scaled to below 1: 0x15780b2e0c2ec716
    // divided by 2^64 is about 0.08386.
    Random d(42);
    EXPECT_DOUBLE_EQ(d.nextDouble(), 0.08386297105988216);
    EXPECT_DOUBLE_EQ(d.nextDouble(), 0.3789802506626686);
    EXPECT_DOUBLE_EQ(d.nextDouble(), 0.6800434110281394);

    Random dice(7);
    std::vector<uint64_t> rolls;
    for (int i = 0; i < 8; ++i) rolls.push_back(dice.nextBelow(6));
    EXPECT_THAT(rolls, ElementsAre(0, 2, 0, 4, 2, 5, 4, 4));
}

TEST(RandomTest, CopiesAndReseedsReplayTheSameStream) {
    Random a(123);
    // Moves off the seed, so the copy has to carry the position and not just the seed.
    a.nextU64();
    Random fork = a; // a copy continues exactly where the original is
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.nextU64(), fork.nextU64());
    // Must discard the 101 draws made so far.
    a.reseed(99);
    Random fresh(99);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.nextInt(-5, 5), fresh.nextInt(-5, 5));
}

TEST(RandomTest, TwoStreamsDoNotDisturbEachOther) {
    // Drawing effects between board draws must not change the board's numbers.
    Random board(2024), effects(7);
    Random boardAlone(2024);
    for (int i = 0; i < 200; ++i) {
        // Takes 0 to 4 draws in turn, so any shared state would shift the board's numbers.
        for (int k = 0; k < i % 5; ++k) effects.nextDouble();
        ASSERT_EQ(board.nextBelow(5), boardAlone.nextBelow(5)) << i;
    }
}

TEST(RandomTest, RangesStayInBoundsAndReachBothEnds) {
    Random r(5);
    std::array<int, 7> seen{};
    for (int i = 0; i < 5000; ++i) {
        const int64_t v = r.nextInt(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        // Maps -3..3 to the indexes 0..6.
        ++seen[static_cast<size_t>(v + 3)];
        const double x = r.nextDouble();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
    for (int count : seen) EXPECT_GT(count, 500); // each of 7 values near 5000/7
    EXPECT_EQ(r.nextInt(4, 4), 4);
    // This range holds 2^64 values, one more than a 64-bit count can express.
    const int64_t any = r.nextInt(INT64_MIN, INT64_MAX); // the full range must not overflow
    (void)any;
    EXPECT_EQ(r.nextBelow(1), 0u);
}

TEST(RandomTest, InvalidRangesAreRefused) {
    Random r(1);
    EXPECT_THROW(r.nextBelow(0), std::invalid_argument);
    // Both ends are inclusive, so 4 to 4 holds one value but 3 to 2 holds none.
    EXPECT_THROW(r.nextInt(3, 2), std::invalid_argument);
}

TEST(RandomTest, ShuffleIsAPermutationFixedBySeed) {
    std::vector<int> a(20), b(20);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    Random ra(11), rb(11);
    ra.shuffle(a.begin(), a.end());
    rb.shuffle(b.begin(), b.end());
    // Equal results show the seed decides the order; the sorted copy shows no value was lost or
    // doubled, and the last check that something moved.
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(20);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);
    EXPECT_NE(a, identity);
}
