// The plain rules of the daily rewards, the mystery-box draw and the ad quotas, as tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/DefaultTables.h"
#include "records/TableChecks.h"
#include "gui/meta/AdQuota.h"
#include "gui/meta/DailyRules.h"
#include "gui/meta/LotteryDraw.h"

namespace {

using nlohmann::json;
// Taken from the rules, so the one-millisecond cases below move with the constant, while the cases
// written in kHour count on a day of 24 hours.
constexpr std::int64_t kDay = gui::daily::delay;
constexpr std::int64_t kHour = 3600000;
// The rules take the current time as an argument, so a fixed instant is enough and no clock or
// timer is set up.
constexpr std::int64_t kNow = 1798372800000;

// dayState takes the step from the number of stored claims (one claim gives step 1, 21 give the
// prize step) and the readiness from the last due time against the given time.
TEST(DailyRulesTest, StreakStateFollowsTheClaimsAndTheClock) {
    struct Case {
        gui::daily::Claims claims;
        std::int64_t now;
        int currentDay;
        bool isReady;
        // Set when the stored claims have to go before a new streak. Step 0 alone does not say so:
        // right after the prize the step is already 0 while the 22 claims stay, since their last
        // due time still holds the player back.
        bool clear;
    };
    // Each claim stores its time plus a day, when the next step opens.
    const std::vector<Case> cases = {
        {{}, kNow, 0, true, false},                                       // a new player claims at once
        {{kNow + kDay}, kNow, 1, false, false},                           // just claimed
        {{kNow + kDay}, kNow + kDay - 1, 1, false, false},                // one ms before the next step opens
        {{kNow + kDay}, kNow + kDay + 1, 1, true, false},                 // open
        {{kNow + kDay}, kNow + 47 * kHour, 1, true, false},               // 47 h after the claim: the streak holds
        {{kNow + kDay}, kNow + 2 * kDay, 1, true, false},                 // exactly 48 h: still held
        {{kNow + kDay}, kNow + 49 * kHour, 0, true, true},                // 49 h: restart at step 0
        {std::vector<std::int64_t>(21, kNow + kDay), kNow + kDay + 1, 21, true, false}, // the prize
        {std::vector<std::int64_t>(22, kNow + kDay), kNow, 0, false, false},            // after the prize: wait
        {std::vector<std::int64_t>(22, kNow + kDay), kNow + kDay + 1, 0, true, true},   // then a new streak
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        const auto state = gui::daily::dayState(c.claims, c.now);
        EXPECT_EQ(state.currentDay, c.currentDay) << "case " << i;
        EXPECT_EQ(state.isReady, c.isReady) << "case " << i;
        EXPECT_EQ(state.clearClaims, c.clear) << "case " << i;
    }
}

TEST(DailyRulesTest, AClockSetBackLocksOutForOneDayAtMost) {
    gui::daily::Claims claims{kNow + 5 * kDay};
    // The return value says whether the list was changed. A due time five days ahead is pulled
    // back to one day from now, and the second call finds it exactly on that limit and leaves it
    // alone.
    EXPECT_TRUE(gui::daily::clampToClock(claims, kNow));
    EXPECT_EQ(claims.back(), kNow + kDay);
    EXPECT_FALSE(gui::daily::clampToClock(claims, kNow));
    EXPECT_EQ(gui::daily::countdownText(kDay - 1), "23:59:59");
    // A whole day would read 24:00:00, so the text is capped at the last second of the day;
    // negative time is held at zero in the same way.
    EXPECT_EQ(gui::daily::countdownText(kDay), "23:59:59");
    EXPECT_EQ(gui::daily::countdownText(3 * kHour + 5 * 60000 + 9000), "03:05:09");
    EXPECT_EQ(gui::daily::countdownText(-5), "00:00:00");
}

TEST(DailyRulesTest, LowLevelsGetKeysInPlaceOfBoosters) {
    const auto codes = gui::daily::tableCodes(records::defaultDailyBonusData());
    // Stops the test here on a shorter table, because the checks below index up to 21.
    ASSERT_EQ(codes.size(), 22u);
    struct Case {
        std::int64_t maxLvl;
        std::string step1, step3;
    };
    // Level 10 lies between the two limits: boost3 is already kept at step 1, while boost5 at step
    // 3 still turns into keys.
    for (const auto& [level, step1, step3] : std::vector<Case>{{5, "key_1", "key_2"}, {6, "key_1", "key_2"},
                                                               {10, "boost3_3", "key_2"}, {18, "boost3_3", "boost5_3"}}) {
        const auto replaced = gui::daily::withLevelReplacements(codes, level);
        // The 21 steps before the prize form three weeks, so step 1 stands for indexes 1, 8 and
        // 15, and step 3 for 3, 10 and 17.
        for (const std::size_t week : {0u, 7u, 14u}) {
            EXPECT_EQ(replaced[week + 1], step1) << level;
            EXPECT_EQ(replaced[week + 3], step3) << level;
        }
        EXPECT_EQ(replaced[21], "prem_21");
    }
}

TEST(LotteryDrawTest, BoundsAreRoundedToFourDecimalsAndRLandsInTheIntervalItStarts) {
    // The bounds are running sums that start at 0, so five chances give six bounds, and entry i
    // covers bounds[i] up to but not including bounds[i + 1].
    const auto bounds = gui::lottery::drawBounds({0.25, 0.2, 0.15, 0.00004, 0.0});
    ASSERT_EQ(bounds.size(), 6u);
    EXPECT_DOUBLE_EQ(bounds[1], 0.25);
    EXPECT_DOUBLE_EQ(bounds[2], 0.45);
    EXPECT_DOUBLE_EQ(bounds[3], 0.6);
    EXPECT_DOUBLE_EQ(bounds[4], 0.6); // 0.60004 rounds back: an empty interval
    const std::vector<std::pair<double, std::optional<std::size_t>>> cases = {
        {0.0, 0}, {0.2499, 0}, {0.25, 1}, {0.45, 2}, {0.5999, 2}, {0.6, std::nullopt}, {0.99, std::nullopt}};
    // At 0.6 the last two entries are empty intervals and nothing follows them, so no entry is
    // found.
    for (const auto& [r, entry] : cases) EXPECT_EQ(gui::lottery::entryAt(bounds, r), entry) << r;
}

TEST(LotteryDrawTest, RedrawRulesFollowTheLevel) {
    struct Case {
        std::string code;
        std::int64_t maxLvl;
        bool redrawn;
    };
    // The pairs 6/7, 17/18 and 32/33 sit on either side of the limits for boost3, boost5 and
    // boost2; boost1 and boost4 are redrawn even at level 100.
    for (const auto& [code, level, redrawn] : std::vector<Case>{
             {"boost1_1", 100, true}, {"boost4_1", 100, true}, {"boost3_1", 6, true}, {"boost3_1", 7, false},
             {"boost5_1", 17, true},  {"boost5_1", 18, false}, {"boost2_2", 32, true}, {"boost2_2", 33, false},
             {"game_50", 1, false},   {"prem_10", 1, false}}) {
        EXPECT_EQ(gui::lottery::isRedrawn(code, level), redrawn) << code << " at " << level;
    }
}

// A fixed stream of numbers, then a number that draws the first entry.
struct Stream {
    std::vector<double> values;
    std::size_t next = 0;
    int used = 0;
    double operator()() {
        // Counts calls past the end of the values too, so redraws that fall back to 0.0 show up in
        // the total.
        ++used;
        return next < values.size() ? values[next++] : 0.0;
    }
};

TEST(LotteryDrawTest, ADrawSkipsRedrawnKindsAndEndsWhenNothingIsReachable) {
    // The bounds are 0, 0.5, 0.7, 0.9 and 1, so 0.55 hits boost3_1, 0.75 hits boost4_1 and 0.95
    // hits key_1.
    const gui::lottery::DrawTable table{{"game_50", "boost3_1", "boost4_1", "key_1"}, {0.5, 0.2, 0.2, 0.1}};
    struct Case {
        std::vector<double> stream;
        std::int64_t maxLvl;
        std::optional<std::string> code;
        int used;
    };
    const std::vector<Case> cases = {
        {{0.55}, 6, "game_50", 2},    // boost3 at level 6: drawn again
        {{0.55}, 7, "boost3_1", 1},   // at level 7 it stays
        {{0.75, 0.95}, 7, "key_1", 2}, // boost4 always drawn again
        {{0.999}, 7, "key_1", 1},
    };
    for (const auto& c : cases) {
        Stream stream{c.stream};
        // Passed by reference so that the calls are counted in this stream even if the generator
        // is copied on the way.
        EXPECT_EQ(gui::lottery::choiceRandomReward(table, c.maxLvl, std::ref(stream)), c.code);
        EXPECT_EQ(stream.used, c.used);
    }
    // Chances adding up to 0.9: beyond the last bound nothing is granted.
    Stream beyond{{0.95}};
    // A redraw would take 0.0 next and return game_50, so the empty result shows that a miss ends
    // the draw.
    EXPECT_EQ(gui::lottery::choiceRandomReward({{"game_50"}, {0.9}}, 7, std::ref(beyond)), std::nullopt);
    // Every entry with a chance excluded: the draw ends at once instead of drawing for ever.
    Stream never{{}};
    EXPECT_EQ(gui::lottery::choiceRandomReward({{"boost1_1", "game_5"}, {1.0, 0.0}}, 7, std::ref(never)),
              std::nullopt);
    // Reachability is settled before the first number is taken: boost1_1 is always redrawn and
    // game_5 has an empty interval.
    EXPECT_EQ(never.used, 0);
}

TEST(LotteryDrawTest, TheDefaultTableNeverGivesExcludedBoostersAndBrokenTablesAreRefused) {
    const json balance = records::defaultBalanceData();
    const auto table = gui::lottery::drawTable(balance);
    std::uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The shift keeps the upper 53 bits, as many as a double holds exactly, and the scaling
        // puts them in [0, 1). With the fixed seed every run draws the same sequence.
        return static_cast<double>(state >> 11) * 0x1.0p-53;
    };
    // Level 6 is below all three level limits, so all five booster kinds are excluded and no code
    // may start with "boost".
    for (int i = 0; i < 5000; ++i) {
        const auto code = gui::lottery::choiceRandomReward(table, 6, next);
        ASSERT_TRUE(code);
        EXPECT_FALSE(code->starts_with("boost")) << *code;
    }
    json mismatched = balance;
    mismatched["lottery_chances"].erase(0);
    json negative = balance;
    negative["lottery_chances"][3] = -0.1;
    json overOne = balance;
    overOne["lottery_chances"][0] = 0.9;
    json badName = balance;
    badName["lottery_names"][2] = "gold";
    for (const auto& broken : {mismatched, negative, overOne, badName}) {
        // A broken table is reported as a problem text and also comes back from drawTable without
        // names, so nothing can be drawn from it.
        EXPECT_NE(records::drawTableProblem(broken), "");
        EXPECT_TRUE(gui::lottery::drawTable(broken).names.empty());
    }
}

TEST(AdQuotaTest, ThreeWatchesUseTheHourAndLapseOneByOne) {
    gui::ads::Watches watches;
    EXPECT_TRUE(gui::ads::lapse(watches, kNow, 3));
    // spend returns true just for the watch that fills the quota, whereas lapse returns true while
    // a watch is still free.
    EXPECT_FALSE(gui::ads::spend(watches, kNow, 3));
    EXPECT_FALSE(gui::ads::spend(watches, kNow + 10 * 60000, 3));
    EXPECT_TRUE(gui::ads::spend(watches, kNow + 20 * 60000, 3)) << "the third watch uses the quota up";
    struct Case {
        std::int64_t now;
        bool can;
        std::size_t left;
    };
    // The same list runs through all rows, so the times must ascend. A watch still counts at
    // exactly one hour and lapses a millisecond later.
    for (const auto& [now, can, left] : std::vector<Case>{{kNow + 30 * 60000, false, 3},
                                                          {kNow + kHour, false, 3},
                                                          {kNow + kHour + 1, true, 2},
                                                          {kNow + kHour + 20 * 60000 + 1, true, 0}}) {
        EXPECT_EQ(gui::ads::lapse(watches, now, 3), can) << now - kNow;
        EXPECT_EQ(watches.size(), left) << now - kNow;
    }
    // A clock set back by a day keeps the quota used for one hour at most.
    gui::ads::Watches ahead{kNow + 3, kNow + 5, kNow + 7};
    EXPECT_FALSE(gui::ads::lapse(ahead, kNow - 24 * kHour, 3));
    // One hour and a millisecond after the first call. The original entries would still lie in the
    // future here, so the release depends on that call having pulled them back to the clock.
    EXPECT_TRUE(gui::ads::lapse(ahead, kNow - 23 * kHour + 1, 3));
}

} // namespace
