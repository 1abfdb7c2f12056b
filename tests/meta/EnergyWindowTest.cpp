// The energy window: its rows, full and unlimited energy refused, the purchases and the return
// by its caller, the hand-over to the gold window when short, and ASK.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowsFixture.h"

using meta_test::kStartMillis;
using meta_test::MetaWindowsTest;

namespace {

TEST_F(MetaWindowsTest, EnergyRowsRefuseFullEnergyAndReturnByTheirCaller) {
    meta().energy.check();
    meta().energy.open("preWin");
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "energy");
    const auto& rows = *meta().energy.rows();
    EXPECT_EQ(rowCounts(rows), (std::vector<std::string>{"1 for 2", "3 for 5", "1 h for 8"}));

    // Full energy: the toast, nothing spent.
    tapRow(rows, 0);
    world.step(0.6);
    EXPECT_EQ(world.messageText(), "YOUR PETS ARE FULL OF ENERGY|");
    EXPECT_EQ(meta().premCoins.wallet.balance(), 10);
    world.step(2.6);
    EXPECT_EQ(world.native.curScreen, "energy");

    // At 4 energy, 3 units for 5 gold give 5; the window closes to the level start window.
    meta().energy.minus(1);
    tapRow(rows, 1);
    EXPECT_EQ(meta().energy.energy(), 5);
    EXPECT_EQ(meta().premCoins.wallet.balance(), 5);
    ASSERT_EQ(world.offers.size(), 1u);
    EXPECT_EQ(world.offers[0], nlohmann::json({{"type", "energy"}, {"premCoins", 5}, {"energy", 3}, {"curLvl", 12}}));
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "preWin");
    EXPECT_EQ(opened, std::vector<std::string>{"preWin"});
}

TEST_F(MetaWindowsTest, UnlimitedTimeFromTheFailedWindowRestartsTheLevel) {
    world.record["payInfo"]["premCoins"] = 20;
    meta().energy.check();
    meta().energy.open("loseWin");
    world.step(0.6);
    tapRow(*meta().energy.rows(), 2); // 8 gold for "1 h", allowed at full energy
    EXPECT_TRUE(meta().energy.unlimited);
    EXPECT_EQ(world.record["energyUnlimit"], kStartMillis + 600 + 3600000); // opened 0.6 s after the start
    EXPECT_EQ(world.offers.back()["energy"], "1 \u0447.");
    EXPECT_EQ(meta().premCoins.wallet.balance(), 12);
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "level");
    EXPECT_EQ(opened, std::vector<std::string>{"restart"});
    EXPECT_FALSE(backdropOnStage());

    // Unlimited already: the toast.
    meta().energy.open("map");
    world.step(0.6);
    tapRow(*meta().energy.rows(), 2);
    world.step(0.6);
    EXPECT_EQ(world.messageText(), "YOUR PETS ARE FULL OF ENERGY|");
    EXPECT_EQ(meta().premCoins.wallet.balance(), 12);
}

// The unlimited row's hours unit is the player's language's; the purchase and its offer record
// read the same whatever the language.
struct UnlimitedRowCase {
    const char* language;
    const char* shown;
};

class EnergyUnlimitedRowTest : public MetaWindowsTest, public ::testing::WithParamInterface<UnlimitedRowCase> {
protected:
    EnergyUnlimitedRowTest() : MetaWindowsTest(GetParam().language) {}
};

TEST_P(EnergyUnlimitedRowTest, ShowsTheHoursInThePlayersLanguageAndGrantsThem) {
    meta().energy.check();
    meta().energy.open("map");
    world.step(0.6);
    const auto& rows = *meta().energy.rows();
    ASSERT_EQ(rows.children().size(), 3u);
    EXPECT_EQ(rowCounts(rows)[2], std::string(GetParam().shown) + " for 8");

    tapRow(rows, 2);
    EXPECT_TRUE(meta().energy.unlimited);
    EXPECT_EQ(world.record["energyUnlimit"], kStartMillis + 600 + 3600000);
    EXPECT_EQ(world.offers.back()["energy"], "1 \u0447.");
    EXPECT_EQ(meta().premCoins.wallet.balance(), 2);
}

INSTANTIATE_TEST_SUITE_P(Languages, EnergyUnlimitedRowTest,
                         ::testing::Values(UnlimitedRowCase{"en", "1 h"}, UnlimitedRowCase{"ru", "1 \u0447."}),
                         [](const auto& testCase) { return std::string(testCase.param.language); });

TEST_F(MetaWindowsTest, EnergyShortOfGoldShowsAToastOfflineAndHandsOverOnline) {
    meta().energy.check();
    meta().energy.minus(1);
    world.record["payInfo"]["premCoins"] = 1;
    meta().energy.open("loseWin");
    world.step(0.6);
    online = false;
    tapRow(*meta().energy.rows(), 0);
    world.step(0.6);
    EXPECT_EQ(world.messageText(), "CONNECT TO THE INTERNET TO GET MORE GOLD WITH THIS OFFER|");
    world.step(2.6);
    EXPECT_EQ(world.native.curScreen, "energy");

    online = true;
    world.step(1.0);
    tapRow(*meta().energy.rows(), 0);
    world.step(1.1);
    EXPECT_EQ(world.native.curScreen, "prem");
    EXPECT_EQ(meta().premCoins.bubble, "energy");
    // Closing the gold window reopens the energy window with its own caller; closing that
    // reopens the failed window.
    world.native.onBackKey();
    world.step(1.1);
    EXPECT_EQ(world.native.curScreen, "energy");
    EXPECT_EQ(meta().energy.bubble, "loseWin");
    world.native.onBackKey();
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "loseWin");
    EXPECT_EQ(opened, std::vector<std::string>{"loseWin"});
}

TEST_F(MetaWindowsTest, AskNeedsTheInternetAndTheSocialLogin) {
    meta().energy.open("map");
    world.step(0.6);
    const struct {
        bool online;
        bool loggedIn;
        const char* toast;
    } cases[] = {{false, false, "NO INTERNET CONNECTION|"},
                 {true, false, "PLEASE LOG IN TO YOUR FACEBOOK ACCOUNT|"}};
    for (const auto& c : cases) {
        online = c.online;
        loggedIn = c.loggedIn;
        meta().energy.askButton()->handler(); // the button has no size without the baked pictures
        world.step(0.6);
        EXPECT_EQ(world.messageText(), c.toast);
        world.step(2.6);
    }
    online = loggedIn = true;
    meta().energy.askButton()->handler();
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "facebook");
    EXPECT_EQ(dialogs, std::vector<std::string>{"help filters=app_users Please send me a life"});
}

} // namespace
