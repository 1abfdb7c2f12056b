// The start, won and failed windows' decisions: task tile order and places, the helper slots and
// the helper chosen at opening, the slot tap, the tutorial tick over the record's list, the won
// window's rewards, the extra-move rows, the progress colour and where NEXT and RETRY lead.

#include <gtest/gtest.h>

#include <vector>

#include "gui/level/LevelWindowRules.h"

namespace gui::level {
namespace {

// Besides naming the colours, the numbers give the order the tiles are expected in, lowest first;
// 9, used below, is outside them.
constexpr int kBlue = 1, kGreen = 2, kRed = 3, kYellow = 4, kPurple = 5;

TEST(TaskTiles, FixedColourOrderCentredAndTinted) {
    // Red is given first, yet blue must come out first: the input's order does not matter.
    const auto tiles = taskTiles({{kRed, 10}, {kBlue, 7}});
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].color, kBlue);
    EXPECT_EQ(tiles[0].required, 7);
    // Two tiles stand 175 apart around 450, at 450 - 87.5 and 450 + 87.5.
    EXPECT_FLOAT_EQ(tiles[0].x, 362.5f);
    EXPECT_EQ(tiles[0].tint, 0x5CB8FFu);
    EXPECT_EQ(tiles[1].color, kRed);
    EXPECT_FLOAT_EQ(tiles[1].x, 537.5f);
    EXPECT_EQ(tiles[1].tint, 0xFF5D49u);
}

TEST(TaskTiles, ZeroCountsUnknownColoursAndRepeatsAreLeftOut) {
    // Green is dropped for its zero and 9 as unknown. The second purple is ignored, neither added
    // nor replacing, so purple keeps its 3, and yellow moves ahead of it.
    const auto tiles = taskTiles({{kPurple, 3}, {kGreen, 0}, {9, 4}, {kPurple, 8}, {kYellow, 2}});
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].color, kYellow);
    EXPECT_EQ(tiles[1].color, kPurple);
    EXPECT_EQ(tiles[1].required, 3);
    EXPECT_TRUE(taskTiles({}).empty());
    EXPECT_FLOAT_EQ(taskTiles({{kGreen, 1}})[0].x, 450.0f);
}

TEST(HelperChoice, SlotsAndPreselection) {
    struct Row {
        std::size_t helpers;
        std::vector<float> xs;
        int chosen;
    };
    // Slots are 250 apart around 450, and a fourth helper adds none. The choice is a zero-based
    // index, and it is 0 even with no helpers, where there is no slot to go with it.
    const std::vector<Row> rows{{0, {}, 0},
                                {1, {450}, 0},
                                {2, {325, 575}, 0},
                                {3, {200, 450, 700}, 1},
                                {4, {200, 450, 700}, 1}};
    for (const Row& row : rows) {
        EXPECT_EQ(helperSlotsX(row.helpers), row.xs) << row.helpers;
        EXPECT_EQ(preselectedHelper(row.helpers), row.chosen) << row.helpers;
    }
}

TEST(HelperChoice, ASlideOfTenUnitsIsNoTap) {
    // The limit holds for each axis by itself: 9.9 off on both is a tap, though the straight
    // distance is about 14. Exactly 10 on either axis is not.
    EXPECT_TRUE(isSlotTap(100, 100, 109.9f, 90.1f));
    EXPECT_FALSE(isSlotTap(100, 100, 110, 100));
    EXPECT_FALSE(isSlotTap(100, 100, 100, 90));
}

TEST(TutorialTick, FirstVisitOnSwitchedOffListedOncePassedStaysOff) {
    // The list holds the levels whose tick is off. The 3 is another level's entry and must survive
    // each step.
    std::vector<int> notShown{3};
    TickState first = openTick(notShown, 6, 6);
    EXPECT_TRUE(first.on);
    EXPECT_FALSE(first.listChanged);
    EXPECT_EQ(notShown, (std::vector<int>{3}));

    TickState off = toggleTick(notShown, 6, first.on);
    EXPECT_FALSE(off.on);
    EXPECT_TRUE(off.listChanged);
    EXPECT_EQ(notShown, (std::vector<int>{3, 6}));

    // Level 6 is now passed (7 is beyond it) but already listed, so it is not added twice and no
    // change is reported.
    TickState passed = openTick(notShown, 6, 7);
    EXPECT_FALSE(passed.on);
    EXPECT_FALSE(passed.listChanged);
    EXPECT_EQ(notShown, (std::vector<int>{3, 6}));

    TickState back = toggleTick(notShown, 6, passed.on);
    EXPECT_TRUE(back.on);
    EXPECT_EQ(notShown, (std::vector<int>{3}));
}

TEST(TutorialTick, APassedLevelIsListedAtOpening) {
    std::vector<int> notShown;
    // Opening can itself write to the list: 2 is behind 5 and missing, so it is added.
    TickState state = openTick(notShown, 2, 5);
    EXPECT_FALSE(state.on);
    EXPECT_TRUE(state.listChanged);
    EXPECT_EQ(notShown, (std::vector<int>{2}));
}

TEST(WinRewardsRule, NewStarsOnly) {
    struct Row {
        int stored, earned, keys, coins;
    };
    // Each star above the stored count is worth one key and 50 coins: from 1 to 3 gives 2 and 100.
    // A poorer result, 3 then 2, gives zero rather than a negative reward.
    for (const Row& row : std::vector<Row>{{1, 3, 2, 100}, {3, 2, 0, 0}, {0, 1, 1, 50}, {2, 2, 0, 0}}) {
        const WinRewards rewards = winRewards(row.stored, row.earned);
        EXPECT_EQ(rewards.keys, row.keys) << row.stored << "/" << row.earned;
        EXPECT_EQ(rewards.coins, row.coins) << row.stored << "/" << row.earned;
    }
}

TEST(LoseWindowRules, OffersProgressNextAndRetry) {
    EXPECT_EQ(firstPremRow(true), 1u);
    EXPECT_EQ(firstPremRow(false), 0u);
    EXPECT_EQ(progressColor(12, 10), 0x66B709u);
    // Reaching the goal exactly already counts as done.
    EXPECT_EQ(progressColor(10, 10), 0x66B709u);
    EXPECT_EQ(progressColor(9, 10), 0x984702u);
    EXPECT_TRUE(nextGoesToMap(50));
    EXPECT_TRUE(nextGoesToMap(100));
    EXPECT_FALSE(nextGoesToMap(49));
    // The flag matters only for "loseWin"; from the won window, retry replays even when it is
    // true.
    EXPECT_EQ(retryRoute("winWin", true), RetryRoute::Replay);
    EXPECT_EQ(retryRoute("loseWin", true), RetryRoute::EnergyWindow);
    EXPECT_EQ(retryRoute("loseWin", false), RetryRoute::Replay);
}

} // namespace
} // namespace gui::level
