// The meta-game windows played through the chainpaw program by the scripts of tests/e2e/meta:
// the daily rewards across days (`--now`), the mystery boxes, the booster window in a level. Each
// run leaves its shots in the test's folder; the record in its storage says what was granted.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "RunProgram.h"
#include "ShotsAndRecords.h"
#include "support/TempFolder.h"

namespace {

constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kStart = 1'800'000'000'000;

class MetaWindowsRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        temp_.emplace("e2e-" + std::string(info->name()));
        folder_ = temp_->path();
    }

    // Runs one script of tests/e2e/meta at the device time `now` over the test's storage.
    ProgramResult play(const std::string& script, std::int64_t now) {
        const auto source = std::filesystem::path(CHAINPAW_SOURCE_DIR) / "tests/e2e/meta" / script;
        std::filesystem::copy_file(source, folder_ / script, std::filesystem::copy_options::overwrite_existing);
        return runProgram(CHAINPAW_EXE,
                          {"--headless", "--storage", (folder_ / "storage").string(), "--seed", "4", "--now",
                           std::to_string(now), "--script", script},
                          folder_);
    }
    nlohmann::json record() { return storedRecord(folder_ / "storage"); }
    Picture shot(const std::string& name) { return load(folder_ / name); }
    // Keeps a run's shot under its own name before the next run of the same script writes over it.
    void keepShot(const std::string& name, const std::string& as) {
        std::filesystem::copy_file(folder_ / name, folder_ / as, std::filesystem::copy_options::overwrite_existing);
    }

    std::optional<TempFolder> temp_;
    std::filesystem::path folder_;
};

// Three claims on three days, 25 hours apart: coins, then a key, then the third step; each claim
// books its next claim time a day ahead. After 49 hours without a claim the streak starts again
// at step 0, claimable at once.
TEST_F(MetaWindowsRun, ThreeDailyClaimsOnThreeDaysAndAGapOfMoreThanTwoDaysRestartsTheStreak) {
    ASSERT_EQ(play("first_start.script", kStart).exitCode, 0);
    const nlohmann::json fresh = record();
    ASSERT_TRUE(fresh["dailyBonus"].empty()) << fresh.dump();

    std::int64_t now = kStart;
    for (int day = 1; day <= 3; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        const nlohmann::json before = record();
        const ProgramResult run = play("daily_claim.script", now);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json after = record();
        ASSERT_EQ(after["dailyBonus"].size(), static_cast<std::size_t>(day)) << after["dailyBonus"].dump();
        const std::int64_t next = after["dailyBonus"].back().get<std::int64_t>();
        EXPECT_GT(next, now + 23 * kHour) << "the next step is a day ahead";
        EXPECT_LE(next, now + 25 * kHour);
        EXPECT_NE(after["payInfo"], before["payInfo"]) << "the claim granted something";
        EXPECT_GT(differing(shot("daily_open.png"), shot("daily_claimed.png")), 100) << "the claimed tile changed";
        keepShot("daily_claimed.png", "daily_claimed_day" + std::to_string(day) + ".png");
        now += 25 * kHour;
    }
    EXPECT_EQ(record()["payInfo"]["gameCoins"].get<int>(), fresh["payInfo"]["gameCoins"].get<int>() + 300)
        << "steps 0 and 2 are 100 and 200 coins";
    EXPECT_EQ(record()["payInfo"]["keys"].get<int>(), fresh["payInfo"]["keys"].get<int>() + 1)
        << "step 1 is a key for a new player";

    // The third claim was made at `now - 25 h`; 49 hours after it the streak has lapsed.
    const std::int64_t lapsed = now - 25 * kHour + 49 * kHour;
    const int coinsBefore = record()["payInfo"]["gameCoins"].get<int>();
    const ProgramResult late = play("daily_claim.script", lapsed);
    ASSERT_EQ(late.exitCode, 0) << late.output;
    const nlohmann::json after = record();
    ASSERT_EQ(after["dailyBonus"].size(), 1u) << "the streak started again: " << after["dailyBonus"].dump();
    EXPECT_EQ(after["payInfo"]["gameCoins"].get<int>(), coinsBefore + 100) << "step 0 again";
    EXPECT_LT(differing(shot("daily_claimed.png"), shot("daily_claimed_day1.png")), 200)
        << "the board looks as after the first day's claim";
}

// Nine boxes opened with keys: the five keys of a new player, then five bought for 800 coins. A
// box tapped without keys stays shut; 1000 ms after the ninth, nine closed boxes come back.
TEST_F(MetaWindowsRun, AllNineMysteryBoxesOpenWithKeysAndNineNewOnesFollow) {
    ASSERT_EQ(play("first_start.script", kStart).exitCode, 0);
    const nlohmann::json fresh = record();
    ASSERT_EQ(fresh["payInfo"]["keys"], 5);
    const ProgramResult run = play("mystery_boxes.script", kStart + kHour);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const nlohmann::json after = record();
    // Ten keys in, nine spent; with this seed no draw gives keys.
    EXPECT_EQ(after["payInfo"]["keys"], 1) << after["payInfo"].dump();
    EXPECT_GE(after["payInfo"]["gameCoins"].get<int>(), fresh["payInfo"]["gameCoins"].get<int>() - 800);

    const Picture freshBoxes = shot("boxes_fresh.png");
    EXPECT_GT(differing(freshBoxes, shot("boxes_no_keys.png")), 500) << "five boxes stand open";
    EXPECT_LT(differing(shot("boxes_no_keys.png"), shot("boxes_still_no_keys.png")), 100)
        << "without keys a tap opens nothing";
    EXPECT_GT(differing(freshBoxes, shot("boxes_all_open.png")), 1000) << "all nine stand open";
    EXPECT_LT(differing(freshBoxes, shot("boxes_renewed.png")), 400) << "nine closed boxes again";
}

// The booster window of a level: bought with coins, the stock reaches the record and the bar;
// too few coins hand over to the coins window and back.
TEST_F(MetaWindowsRun, ABoosterBoughtInALevelWithCoinsReachesTheBarAndTooFewCoinsOpenTheCoinsWindow) {
    ASSERT_EQ(play("first_start.script", kStart).exitCode, 0);
    // A player who has reached level 6 (the magnet's first level) and has no magnet left.
    nlohmann::json prepared = record();
    nlohmann::json& levels = prepared["lvlInfo"];
    for (int n = 1; n <= 5; ++n) levels["lvl_" + std::to_string(n)] = {{"replaysToWin", 0}, {"score", 1000}, {"stars", 3}};
    levels["lvl_6"] = {{"replaysToWin", 0}, {"score", 0}, {"stars", 0}};
    levels["maxLvl"] = 6;
    prepared["payInfo"]["boosters"][2] = 0;
    writeRecord(folder_ / "storage", prepared);
    const int coins = prepared["payInfo"]["gameCoins"].get<int>();

    const ProgramResult run = play("booster_purchase.script", kStart + kHour);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json after = record();
    EXPECT_EQ(after["payInfo"]["boosters"][2], 2) << after["payInfo"].dump();
    EXPECT_EQ(after["payInfo"]["gameCoins"].get<int>(), coins - 598) << "two magnets at 299 each";
    EXPECT_GT(differing(shot("level_no_magnets.png"), shot("booster_window.png")), 3000);
    EXPECT_GT(differing(shot("booster_window.png"), shot("booster_coins_window.png")), 1000);
    // The bar's magnet now carries its count: only the slot's corner differs from before.
    const int changed = differing(shot("level_no_magnets.png"), shot("level_two_magnets.png"));
    EXPECT_GT(changed, 0);
    EXPECT_LT(changed, 3000);
}

} // namespace
