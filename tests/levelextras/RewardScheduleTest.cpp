// The reward sequence's schedule: which stars show lit, which come on and when, where their
// keys land, and when `win` runs.

#include "core/level/RewardSchedule.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace core {
namespace {

struct Lit {
    int star;
    double delay;
    int key;
};

TEST(RewardSchedule, StoredAndEarnedStarsGiveTheLitStarsTheirDelaysAndKeys) {
    struct Case {
        int stored, earned;
        bool atOnce;
        std::array<bool, 3> litFromStart;
        std::vector<Lit> lit;
    };
    const Case cases[] = {
        {0, 3, false, {false, false, false}, {{0, 0.0, 0}, {1, 0.8, 1}, {2, 1.6, 2}}},
        {1, 3, false, {true, false, false}, {{1, 0.0, 0}, {2, 0.8, 1}}},
        {2, 3, false, {true, true, false}, {{2, 0.0, 0}}},
        {0, 1, false, {false, false, false}, {{0, 0.0, 0}}},
        {0, 2, false, {false, false, false}, {{0, 0.0, 0}, {1, 0.8, 1}}},
        {1, 2, false, {true, false, false}, {{1, 0.0, 0}}},
        {1, 1, true, {}, {}}, // a replay with no new star
        {3, 2, true, {}, {}}, // a poorer replay
        {0, 0, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", earned " << c.earned);
        const RewardSchedule s = rewardSchedule(c.stored, c.earned);
        EXPECT_EQ(s.winAtOnce, c.atOnce);
        if (c.atOnce) {
            EXPECT_TRUE(s.lightings.empty());
            continue;
        }
        EXPECT_EQ(s.litFromStart, c.litFromStart);
        ASSERT_EQ(s.lightings.size(), c.lit.size());
        for (std::size_t i = 0; i < c.lit.size(); ++i) {
            EXPECT_EQ(s.lightings[i].star, c.lit[i].star);
            EXPECT_DOUBLE_EQ(s.lightings[i].delay, c.lit[i].delay);
            EXPECT_EQ(s.lightings[i].key, c.lit[i].key);
            EXPECT_EQ(s.lightings[i].landing.x, KEY_LANDINGS[std::size_t(c.lit[i].key)].x);
        }
    }
}

TEST(RewardSchedule, KeysLandInTheirPlacesInTheOrderFlown) {
    const RewardSchedule s = rewardSchedule(0, 3);
    ASSERT_EQ(s.lightings.size(), 3u);
    const float expected[3][3] = {{310, 972, -35}, {390, 945, -60}, {210, 957, -5}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.lightings[std::size_t(k)].landing.x, expected[k][0]);
        EXPECT_EQ(s.lightings[std::size_t(k)].landing.y, expected[k][1]);
        EXPECT_EQ(s.lightings[std::size_t(k)].landing.rotation, expected[k][2]);
    }
}

TEST(RewardSchedule, WinRunsAfterTheFourteenthLandingNotTheFifteenth) {
    // Coin 13 draws the largest extra and lands last, after coin 14: the fourteenth landing
    // is coin 14's, not the fourteenth coin's.
    std::array<double, 15> extras{};
    extras[13] = 0.1;
    const auto coins = coinFlights(1.6, extras);
    EXPECT_DOUBLE_EQ(coins[0].made, 0.0);
    EXPECT_DOUBLE_EQ(coins[14].made, 0.7);
    EXPECT_DOUBLE_EQ(coins[14].start, 0.7 + 1.6);
    EXPECT_DOUBLE_EQ(coins[14].landing, 0.7 + 1.6 + 0.5);
    EXPECT_DOUBLE_EQ(coins[13].landing, 0.65 + 1.6 + 0.1 + 0.5);
    EXPECT_DOUBLE_EQ(winTime(coins), coins[14].landing + 1.5);

    // With every coin's extra the same, the fourteenth landing is the fourteenth coin's.
    std::array<double, 15> even;
    even.fill(0.05);
    const auto evenCoins = coinFlights(0, even);
    EXPECT_DOUBLE_EQ(winTime(evenCoins), evenCoins[13].landing + 1.5);
    // Stored 0, earned 3: the third star comes on 1.6 s after the first.
    const double third = rewardSchedule(0, 3).lightings.back().delay;
    EXPECT_NEAR(winTime(coinFlights(third, even)), 1.6 + 0.65 + 0.05 + 0.5 + 1.5, 1e-9);
}

} // namespace
} // namespace core
