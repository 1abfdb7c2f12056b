/*
 * Checks how launch options settle the clock, the seed and the settings path of a run. Each
 * function takes the options and a fallback, which is used when the options do not decide. A
 * script decides two of them by itself: it makes the clock virtual and the seed zero.
 */
#include <gtest/gtest.h>

#include "platform/shell/LaunchChoices.h"

using namespace platform;

namespace {

LaunchOptions withScript() {
    LaunchOptions options;
    options.scriptFile = "s.txt";
    return options;
}

TEST(LaunchChoices, TheClockIsVirtualForScriptsAndGivenStartTimes) {
    EXPECT_FALSE(clockFor(LaunchOptions{}, 5'000).isVirtual());

    const Clock scripted = clockFor(withScript(), 5'000);
    EXPECT_TRUE(scripted.isVirtual());
    EXPECT_EQ(scripted.wallMillis(), 5'000); // starts at the present moment

    LaunchOptions given = withScript();
    given.startWallMillis = 1'798'761'600'000;
    EXPECT_EQ(clockFor(given, 5'000).wallMillis(), 1'798'761'600'000);

    // Zero is a start time like any other, not a sign that none was given.
    LaunchOptions nowOnly;
    nowOnly.startWallMillis = 0;
    EXPECT_TRUE(clockFor(nowOnly, 5'000).isVirtual());
    EXPECT_EQ(clockFor(nowOnly, 5'000).wallMillis(), 0);
}

TEST(LaunchChoices, TheSeedIsGivenZeroForScriptsOrFromEntropy) {
    EXPECT_EQ(seedFor(LaunchOptions{}, 77), 77u);
    EXPECT_EQ(seedFor(withScript(), 77), 0u);
    // A given seed outranks the script's zero as well as the fallback 77.
    LaunchOptions seeded = withScript();
    seeded.seed = 9;
    EXPECT_EQ(seedFor(seeded, 77), 9u);
}

TEST(LaunchChoices, SettingsComeFromTheOptionOrThePrivateFolder) {
    EXPECT_EQ(settingsFileFor(LaunchOptions{}, "/data/chainpaw"), std::filesystem::path("/data/chainpaw/settings.json"));
    LaunchOptions options;
    options.settingsFile = "my.json";
    EXPECT_EQ(settingsFileFor(options, "/data/chainpaw"), std::filesystem::path("my.json"));
}

} // namespace
