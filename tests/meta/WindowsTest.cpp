// The coins and gold windows through the routing: their rows, their return targets (`bubble`),
// the hand-overs that keep the screen dark, and purchases from their rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowsFixture.h"

using meta_test::MetaWindowsTest;
using meta_test::textsOf;

namespace {

TEST_F(MetaWindowsTest, CoinsWindowRowsGiveWayToTheAdRowWhileItsQuotaLasts) {
    meta().gameCoins.open();
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "game");
    const auto& rows = *meta().gameCoins.rows();
    EXPECT_EQ(rowCounts(rows), (std::vector<std::string>{"1000 for 9", "2700 for 24", "5600 for 49", "9999 for 86"}));

    coinsAdsLeft = true;
    meta().gameCoins.addOffers();
    EXPECT_EQ(rowCounts(rows), (std::vector<std::string>{"ad", "2700 for 24", "5600 for 49", "9999 for 86"}));
    EXPECT_EQ(rows.children()[0]->name(), "ad 100");
    EXPECT_FLOAT_EQ(rows.children()[1]->y(), gui::WIN_GameCoins::kFirstRowY + gui::WIN_GameCoins::kRowStep);
    // The ad's reward from the map leaves the window open.
    adReward();
    EXPECT_EQ(meta().gameCoins.wallet.balance(), 1100);
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "game");
    // The quota used up: the rows are rebuilt and the table's first row is back.
    coinsAdsLeft = false;
    meta().gameCoins.addOffers();
    EXPECT_EQ(rowCounts(rows).front(), "1000 for 9");
}

TEST_F(MetaWindowsTest, APurchaseFromTheMapLeavesTheCoinsWindowOpenAndLogsTheOffer) {
    world.record["payInfo"]["premCoins"] = 30;
    meta().gameCoins.open("map");
    world.step(0.6);
    tapRow(*meta().gameCoins.rows(), 1); // 24 gold for 2700 coins
    EXPECT_EQ(meta().premCoins.wallet.balance(), 6);
    EXPECT_EQ(meta().gameCoins.wallet.balance(), 3700);
    ASSERT_EQ(world.offers.size(), 1u);
    EXPECT_EQ(world.offers[0],
              nlohmann::json({{"type", "gameCoins"}, {"gameCoins", 2700}, {"premCoins", 24}, {"maxLvl", 7}}));
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "game");
    EXPECT_TRUE(meta().gameCoins.window()->stage() != nullptr);
}

TEST_F(MetaWindowsTest, ThePurchaseReturnsToTheWindowThatOpenedTheCoinsWindow) {
    world.record["payInfo"]["premCoins"] = 100;
    for (const char* caller : {"lottery", "helper", "boosters"}) {
        opened.clear();
        meta().gameCoins.open(caller);
        world.step(0.6);
        tapRow(*meta().gameCoins.rows(), 0);
        world.step(0.6);
        EXPECT_EQ(world.native.curScreen, caller);
        EXPECT_EQ(opened, std::vector<std::string>{caller});
        EXPECT_EQ(meta().gameCoins.window()->stage(), nullptr);
        world.step(1.1); // the row takes touches again
    }
    // Closed by the back key, the window from the map just goes.
    meta().gameCoins.open("map");
    world.step(0.6);
    world.native.onBackKey();
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "map");
    EXPECT_FALSE(backdropOnStage());

    // The shop is the meta-game's own window: it opens again itself.
    opened.clear();
    meta().gameCoins.open("shop");
    world.step(0.6);
    tapRow(*meta().gameCoins.rows(), 0);
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "shop");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(meta().gameCoins.window()->stage(), nullptr);
}

TEST_F(MetaWindowsTest, ShortOfGoldTheCoinsWindowHandsOverToTheGoldWindowAndBack) {
    meta().gameCoins.open("shop");
    world.step(0.6);
    tapRow(*meta().gameCoins.rows(), 2); // 49 gold, with only 10
    for (int frame = 0; frame < 36; ++frame) {
        world.frame();
        ASSERT_TRUE(backdropOnStage()) << "the screen goes light at frame " << frame;
    }
    world.step(0.5);
    EXPECT_EQ(world.native.curScreen, "prem");
    EXPECT_EQ(meta().premCoins.bubble, "game");
    EXPECT_EQ(meta().gameCoins.wallet.balance(), 1000);

    // One row per gold product, in list order, with its price, amount and badge.
    std::vector<std::vector<std::string>> shown;
    for (const auto& row : meta().premCoins.rows()->children()) shown.push_back(textsOf(*row));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (std::vector<std::string>{"50", "0.99 USD"}));
    EXPECT_EQ(shown[1], (std::vector<std::string>{"120", "1.99 USD", "BEST\nCHOICE"}));
    // Buying the 120 gold product succeeds: granted once, logged, and back to the coins window.
    tapRow(*meta().premCoins.rows(), 1);
    EXPECT_EQ(bought, std::vector<int>{2});
    storeAnswers(true);
    EXPECT_EQ(meta().premCoins.wallet.balance(), 130);
    ASSERT_EQ(world.offers.size(), 1u);
    EXPECT_EQ(world.offers[0], nlohmann::json({{"type", "premCoins"},
                                              {"premCoins", 120},
                                              {"price", "1.99 USD"},
                                              {"maxLvl", 7},
                                              {"curWin", "prem"},
                                              {"curLvl", 12}}));
    world.step(1.2);
    EXPECT_EQ(world.native.curScreen, "game");
    EXPECT_EQ(meta().gameCoins.bubble, "shop"); // the coins window keeps its own caller
    EXPECT_TRUE(backdropOnStage());
}

TEST_F(MetaWindowsTest, GoldRowsBuyTheFirstProductOfTheirAmountAndAFailedPurchaseGrantsNothing) {
    meta().premCoins.open("lose");
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "prem");
    const auto& rows = meta().premCoins.rows();
    ASSERT_EQ(rows->numChildren(), 3);
    // The third row shows the second 50 gold product; the first one is bought.
    tapRow(*rows, 2);
    EXPECT_EQ(bought, std::vector<int>{0});
    storeAnswers(false);
    EXPECT_EQ(meta().premCoins.wallet.balance(), 10);
    EXPECT_TRUE(world.offers.empty());
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "prem"); // stays open

    world.step(1.0);
    tapRow(*rows, 1);
    storeAnswers(true);
    EXPECT_EQ(meta().premCoins.wallet.balance(), 130);
    EXPECT_EQ(world.offers.size(), 1u);
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "lose");
    EXPECT_EQ(opened, std::vector<std::string>{"loseWin"});
}

TEST_F(MetaWindowsTest, TheGoldWindowOfflineOrWithoutTheStoreShowsAToastOrWaits) {
    online = false;
    meta().premCoins.open("game");
    EXPECT_EQ(meta().premCoins.window(), nullptr);
    world.step(0.6);
    EXPECT_EQ(world.messageText(), "CONNECT TO THE INTERNET TO GET MORE GOLD WITH THIS OFFER|");
    world.step(2.6);
    EXPECT_EQ(world.native.curScreen, "map"); // the screen in front stays

    // Where the store cannot sell, the same toast, whoever asked.
    android = false;
    for (const char* caller : {"energy", "lose"}) {
        meta().premCoins.open(caller);
        world.step(3.2); // the toast up, shown and down again
        EXPECT_EQ(world.native.curScreen, "map") << caller;
        EXPECT_EQ(meta().premCoins.window(), nullptr);
    }
    android = true;

    online = true;
    storeReady = false;
    meta().energy.bubble = "map";
    meta().premCoins.open("energy");
    EXPECT_EQ(storeInits, 1);
    EXPECT_TRUE(meta().premCoins.isWait4Init);
    EXPECT_EQ(meta().premCoins.window(), nullptr);
    world.step(3.2);
    storeReady = true;
    meta().storeReady();
    EXPECT_FALSE(meta().premCoins.isWait4Init);
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "prem");
    EXPECT_EQ(meta().premCoins.bubble, "energy");
    meta().storeReady(); // a later answer opens nothing
    world.native.onBackKey();
    world.step(1.2);
    EXPECT_EQ(world.native.curScreen, "energy");
}

// A tap on the gold button or a gold offer while the store is not ready says that the store is
// being reached; a store that answers while that toast still shows opens the window asked for,
// and one that answers after the player has gone on to another screen opens nothing.
TEST_F(MetaWindowsTest, AWindowWaitingForTheStoreSaysSoOpensUnderItsToastAndNotOnceThePlayerHasMovedOn) {
    struct Waiting {
        const char* screen;
        std::function<void()> ask;
    };
    const Waiting windows[] = {
        {"shop", [this] { meta().shop.open(); }},
        {"prem", [this] { meta().premCoins.open("map"); }},
    };
    for (const Waiting& waiting : windows) {
        SCOPED_TRACE(waiting.screen);
        world.native.curScreen = "map";
        storeReady = false;
        waiting.ask();
        world.step(0.6);
        EXPECT_EQ(world.messageText(), "CONNECTING TO THE STORE...|");
        storeReady = true;
        meta().storeReady();
        world.step(0.6);
        EXPECT_EQ(world.native.curScreen, waiting.screen);
        world.step(3.0);
        EXPECT_EQ(world.native.curScreen, waiting.screen) << "the toast going hands the screen back to no one";
        world.native.onBackKey();
        world.step(1.2);
        EXPECT_EQ(world.native.curScreen, "map");

        storeReady = false;
        waiting.ask();
        world.step(3.2);
        world.native.curScreen = "level";
        storeReady = true;
        meta().storeReady();
        world.step(1.2);
        EXPECT_EQ(world.native.curScreen, "level");
    }
}

TEST_F(MetaWindowsTest, AGoldWindowThatCannotOpenLeavesItsCallerOpenAndALateStoreAnswerPopsNothing) {
    meta().gameCoins.open("shop");
    world.step(0.6);
    online = false;
    tapRow(*meta().gameCoins.rows(), 2); // 49 gold, with only 10, offline
    world.step(0.6);
    EXPECT_EQ(world.messageText(), "CONNECT TO THE INTERNET TO GET MORE GOLD WITH THIS OFFER|");
    world.step(2.6);
    EXPECT_EQ(world.native.curScreen, "game") << "the coins window stays in front";
    EXPECT_NE(meta().gameCoins.window()->stage(), nullptr);

    // The store not ready: it is started, the coins window stays, and the store's answer hands
    // over while the coins window is still in front.
    online = true;
    storeReady = false;
    tapRow(*meta().gameCoins.rows(), 2);
    EXPECT_EQ(storeInits, 1);
    world.step(3.2);
    EXPECT_EQ(world.native.curScreen, "game");
    storeReady = true;
    meta().storeReady();
    world.step(1.2);
    EXPECT_EQ(world.native.curScreen, "prem");
    world.native.onBackKey();
    world.step(1.2);
    EXPECT_EQ(world.native.curScreen, "game");

    // Asked again with the store gone, then the player leaves: the late answer opens nothing.
    storeReady = false;
    tapRow(*meta().gameCoins.rows(), 2);
    world.step(3.2);
    world.native.onBackKey(); // the coins window returns to the shop, which waits for the store too
    world.step(1.2);
    world.step(3.2); // the shop's own wait toast comes and goes
    const std::string behind = world.native.curScreen;
    storeReady = true;
    meta().storeReady();
    world.step(1.2);
    EXPECT_EQ(world.native.curScreen, behind);
    EXPECT_EQ(meta().premCoins.window()->stage(), nullptr) << "no gold window over another screen";
}

} // namespace
