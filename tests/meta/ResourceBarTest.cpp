// The resource bar: built once, it loads the wallets and energy and opens their windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowsFixture.h"
#include "gui/meta/EnergyRules.h"

using meta_test::kStartMillis;
using meta_test::MetaWindowsTest;

namespace {

// The countdown's pill shows only while a unit of energy is on its way: full energy shows no
// empty pill.
TEST_F(MetaWindowsTest, TheEnergyCountdownPillShowsOnlyWhileEnergyIsRefilling) {
    gui::energy::writeDueTimes(world.record, {kStartMillis + 3000});
    meta().shop.createWidget();
    auto& shop = meta().shop;
    ASSERT_TRUE(shop.energyTimerPill);
    world.step(1.0);
    EXPECT_EQ(shop.energyTimer->text(), "0:02");
    EXPECT_TRUE(shop.energyTimerPill->visible());
    world.step(3.0);
    EXPECT_EQ(shop.widgetEnergy->tf()->text(), "5");
    EXPECT_FALSE(shop.energyTimerPill->visible()) << shop.energyTimer->text();
}

TEST_F(MetaWindowsTest, TheResourceBarLoadsTheWalletsAndOpensTheWindows) {
    world.record["payInfo"] = {{"premCoins", 3}, {"gameCoins", 250}, {"keys", 2}};
    gui::energy::writeDueTimes(world.record, {kStartMillis + 90000});
    meta().shop.createWidget();
    auto& shop = meta().shop;
    ASSERT_TRUE(shop.widgetSpr);
    EXPECT_EQ(shop.widgetSpr->parent(), world.mainStage.get());
    EXPECT_FLOAT_EQ(shop.widgetSpr->y(), -gui::WIN_Shop::kBarHeight);
    EXPECT_FLOAT_EQ(shop.widgetSpr->x(), (1080.0f - gui::WIN_Shop::kBarWidth) / 2);
    EXPECT_EQ(shop.widgetPremCoins->tf()->text(), "3");
    EXPECT_EQ(shop.widgetGameCoins->tf()->text(), "250");
    EXPECT_EQ(shop.widgetKey->tf()->text(), "2");
    EXPECT_EQ(shop.widgetEnergy->tf()->text(), "4");
    // Energy first, then gold, coins and keys, each sent; then the record saved.
    std::vector<std::string> sends;
    for (const auto& e : world.events) sends.push_back(e.substr(0, e.find(' ')));
    EXPECT_EQ(sends, (std::vector<std::string>{"wrightData", "savePayInfo", "savePayInfo", "savePayInfo", "wrightData"}));
    world.step(1.0);
    EXPECT_EQ(shop.energyTimer->text(), "1:29");
    shop.createWidget(); // once only
    EXPECT_EQ(world.mainStage->numChildren(), 1);

    // The bar slides in; its buttons open their windows.
    shop.slideIn();
    world.step(0.5);
    EXPECT_FLOAT_EQ(shop.widgetSpr->y(), 0.0f);
    world.tap(*shop.widgetGameCoins);
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "game");
    EXPECT_EQ(meta().gameCoins.bubble, "map");
    world.native.onBackKey();
    world.step(0.6);
    world.tap(*shop.widgetEnergy);
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "energy");
    world.native.onBackKey();
    world.step(0.6);
    world.tap(*shop.widgetKey);
    EXPECT_EQ(opened, std::vector<std::string>{"lottery"});
    // The gold button is the shop: offline a toast; with the store not ready it waits.
    online = false;
    world.tap(*shop.widgetPremCoins);
    world.step(0.6);
    EXPECT_EQ(world.messageText(), "NO INTERNET CONNECTION|");
    world.step(2.6);
    online = true;
    storeReady = false;
    world.tap(*shop.widgetPremCoins);
    EXPECT_TRUE(shop.isWait4Init);
    EXPECT_EQ(storeInits, 1);
    meta().storeReady();
    EXPECT_FALSE(shop.isWait4Init);
    // A wallet change shows on its button and, with a money window open, on the balance bar.
    meta().gameCoins.plus(50);
    EXPECT_EQ(shop.widgetGameCoins->tf()->text(), "300");
}

} // namespace
