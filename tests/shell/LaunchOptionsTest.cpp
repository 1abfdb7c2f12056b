/*
 * Feeds argument lists to the command-line parser and checks the options that come back, the
 * defaults, and the message of the exception when an argument is refused. Refusals are a table run
 * through one parameterised test, each row pairing arguments with a piece of the expected message.
 * The window size parser is also tested by itself: it answers bad text with a result that tests
 * false instead of throwing.
 */
#include <gtest/gtest.h>

#include "platform/shell/LaunchOptions.h"

using platform::LaunchOptions;
using platform::LaunchOptionsError;
using platform::parseLaunchOptions;
using platform::WindowSize;

namespace {

using Args = std::vector<std::string>;

TEST(LaunchOptions, NoArgumentsGiveTheDefaults) {
    const LaunchOptions options = parseLaunchOptions(Args{});
    // The extra parentheses keep the macro from taking the comma inside the braces as the start of
    // another argument.
    EXPECT_EQ(options.size, (WindowSize{540, 960}));
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.devOverlays);
    // Seed and start time are optionals, so that leaving them out differs from giving 0.
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.startWallMillis.has_value());
    EXPECT_TRUE(options.scriptFile.empty());
    EXPECT_FALSE(options.virtualTime());
    EXPECT_FALSE(options.scripted());
}

TEST(LaunchOptions, EveryOptionIsRead) {
    const LaunchOptions options = parseLaunchOptions(
        Args{"--script", "s.txt", "--headless", "--seed", "18446744073709551615", "--now", "1798761600000",
             "--storage", "/tmp/st", "--settings", "conf.json", "--size", "1080x1920", "--screen", "shop",
             "--assets", "pkg", "--dev-overlays", "--frame-log", "frames.txt", "--exit-at-screen", "menu", "--check-shots"});
    EXPECT_EQ(options.scriptFile, "s.txt");
    EXPECT_EQ(options.frameLogFile, "frames.txt");
    EXPECT_EQ(options.exitAtScreen, "menu");
    EXPECT_TRUE(options.devOverlays);
    EXPECT_TRUE(options.checkShots);
    EXPECT_TRUE(options.headless);
    // This is 2^64 - 1, the largest seed that fits; reading it as a signed number would overflow.
    EXPECT_EQ(options.seed, 18446744073709551615ull);
    EXPECT_EQ(options.startWallMillis, 1798761600000);
    EXPECT_EQ(options.storageFolder, "/tmp/st");
    EXPECT_EQ(options.settingsFile, "conf.json");
    EXPECT_EQ(options.size, (WindowSize{1080, 1920}));
    EXPECT_EQ(options.screen, "shop");
    EXPECT_EQ(options.assetsFolder, "pkg");
}

TEST(LaunchOptions, ValuesMayFollowAnEqualsSign) {
    // Everything after the equals sign is the value, so the space in 'a b.txt' is kept: arguments
    // arrive already split.
    const LaunchOptions options = parseLaunchOptions(Args{"--seed=7", "--size=300x400", "--script=a b.txt"});
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.size, (WindowSize{300, 400}));
    EXPECT_EQ(options.scriptFile, "a b.txt");
}

TEST(LaunchOptions, AScriptOrAStartTimeMeansVirtualTime) {
    EXPECT_TRUE(parseLaunchOptions(Args{"--script", "s.txt"}).virtualTime());
    EXPECT_TRUE(parseLaunchOptions(Args{"--script", "s.txt"}).scripted());
    // A start time of 0 still counts as given. It makes time virtual without making the run
    // scripted.
    EXPECT_TRUE(parseLaunchOptions(Args{"--now", "0"}).virtualTime());
    EXPECT_FALSE(parseLaunchOptions(Args{"--now", "0"}).scripted());
    EXPECT_FALSE(parseLaunchOptions(Args{"--headless"}).virtualTime());
}

TEST(LaunchOptions, HelpIsRecognised) {
    EXPECT_TRUE(parseLaunchOptions(Args{"--help"}).help);
    EXPECT_TRUE(parseLaunchOptions(Args{"-h"}).help);
}

struct BadCase {
    Args args;
    // Only a part of the message, so rows can leave out wording they do not care about.
    std::string messagePart;
};

// Empty on purpose: it only ties the BadCase parameter type to the TEST_P below.
class BadLaunchOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLaunchOptions, AreRefusedWithAMessageNamingTheFault) {
    const BadCase& c = GetParam();
    try {
        parseLaunchOptions(c.args);
        // Reached only when nothing was thrown. An exception of another type passes the catch
        // below and fails the test as well.
        FAIL() << "accepted";
    } catch (const LaunchOptionsError& e) {
        EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
}

// The seed rows cover both ends of the range: -1 must not wrap round to a huge number, and
// 99999999999999999999 is more than 64 bits hold. In the size rows a missing side, a zero side, a
// negative side and one that is too large are all refused.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLaunchOptions,
    ::testing::Values(BadCase{{"--bogus"}, "unknown option '--bogus'"},
                      BadCase{{"script.txt"}, "unknown option 'script.txt'"},
                      BadCase{{"--script"}, "--script needs a value"},
                      BadCase{{"--headless", "--seed"}, "--seed needs a value"},
                      BadCase{{"--dev-overlays=1"}, "--dev-overlays takes no value"},
                      BadCase{{"--check-shots=yes"}, "--check-shots takes no value"},
                      BadCase{{"--seed", "abc"}, "'abc' is not a whole number"},
                      BadCase{{"--seed", "-1"}, "'-1' is not"},
                      BadCase{{"--seed", "99999999999999999999"}, "is not a whole number"},
                      BadCase{{"--seed", "12x"}, "'12x'"},
                      BadCase{{"--now", "-5"}, "'-5' is not a time"},
                      BadCase{{"--now", "1.5"}, "'1.5' is not a time"},
                      BadCase{{"--size", "540"}, "'540' is not a size"},
                      BadCase{{"--size", "0x960"}, "'0x960'"},
                      BadCase{{"--size", "540x"}, "'540x'"},
                      BadCase{{"--size", "x960"}, "'x960'"},
                      BadCase{{"--size", "20000x960"}, "'20000x960'"},
                      BadCase{{"--size", "-540x960"}, "'-540x960'"},
                      BadCase{{"--script="}, "'' is not a name"},
                      BadCase{{"--headless=yes"}, "--headless takes no value"}));

TEST(WindowSize, ParsesWidthByHeight) {
    EXPECT_EQ(platform::parseWindowSize("1x1"), (WindowSize{1, 1}));
    // 16384 is the largest side accepted; one more, as in the next line, is refused even though
    // the height is fine.
    EXPECT_EQ(platform::parseWindowSize("16384x16384"), (WindowSize{16384, 16384}));
    EXPECT_FALSE(platform::parseWindowSize("16385x10"));
    EXPECT_FALSE(platform::parseWindowSize("5X5"));
    EXPECT_FALSE(platform::parseWindowSize("5x5x5"));
    EXPECT_FALSE(platform::parseWindowSize(""));
}

} // namespace
