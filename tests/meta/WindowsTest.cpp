// The coins, gold and energy windows through the routing: their rows, their return targets
// (`bubble`), the hand-overs that keep the screen dark, purchases from their rows, and the
// resource bar that loads the wallets and opens the windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MetaFixture.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Text.h"
#include "gui/GUI_Window.h"
#include "gui/meta/EnergyRules.h"

using meta_test::kStartMillis;
using meta_test::MetaWorld;

namespace {

// The texts of an object and everything in it, in drawing order.
std::vector<std::string> textsOf(const platform::DisplayObject& object) {
    std::vector<std::string> out;
    if (const auto* text = dynamic_cast<const platform::TextField*>(&object)) out.push_back(text->text());
    if (const auto* sprite = dynamic_cast<const platform::Sprite*>(&object)) {
        for (const auto& child : sprite->children()) {
            for (auto& t : textsOf(*child)) out.push_back(std::move(t));
        }
    }
    return out;
}

class MetaWindowsTest : public ::testing::Test {
protected:
    MetaWindowsTest() {
        meta().net.online = [this] { return online; };
        meta().net.isAndroid = true;
        meta().store.isInit = [this] { return storeReady; };
        meta().store.init = [this] { storeInits++; };
        meta().store.products = [this] { return products; };
        meta().store.buy = [this](int index, std::function<void(bool)> result) {
            bought.push_back(index);
            pendingResult = std::move(result);
        };
        auto note = [this](const char* name) { return [this, name] { opened.push_back(name); }; };
        meta().windows.openLottery = note("lottery");
        meta().windows.openShop = note("shop");
        meta().windows.openHelper = note("helper");
        meta().windows.openBoosters = note("boosters");
        meta().windows.openLevelStart = note("preWin");
        meta().windows.restartLevel = note("restart");
        meta().windows.openLose = note("loseWin");
    }
    gui::MetaGame& meta() { return *world.meta; }

    // The first texts of each row of a window: what is got and what is given.
    std::vector<std::string> rowCounts(const platform::Sprite& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows.children()) {
            const auto texts = textsOf(*row);
            out.push_back(texts.size() >= 2 ? texts[0] + " for " + texts[1] : "ad");
        }
        return out;
    }
    void tapRow(const platform::Sprite& rows, int index) {
        world.tap(*rows.children().at(static_cast<std::size_t>(index)));
    }
    // A resolved purchase result of the fake store.
    void storeAnswers(bool success) {
        auto result = std::move(pendingResult);
        pendingResult = nullptr;
        ASSERT_TRUE(result);
        result(success);
    }
    bool backdropOnStage() { return world.gui->windows.darkBackground()->stage() != nullptr; }

    MetaWorld world;
    bool online = true;
    bool storeReady = true;
    int storeInits = 0;
    nlohmann::json products = nlohmann::json::array(
        {{{"id", "gold_a"}, {"type", "gold"}, {"reward", "prem_50"}, {"status", ""}, {"price", "0.99 USD"}},
         {{"id", "pack_a"}, {"type", "pack"}, {"reward", "keys_3, game_500"}, {"status", ""}, {"price", "2.99 USD"}},
         {{"id", "gold_b"}, {"type", "gold"}, {"reward", "prem_120"}, {"status", "BEST CHOICE"}, {"price", "1.99 USD"}},
         {{"id", "gold_c"}, {"type", "gold"}, {"reward", "prem_50"}, {"status", ""}, {"price", "0.49 USD"}}});
    std::vector<int> bought;
    std::function<void(bool)> pendingResult;
    std::vector<std::string> opened;
};

TEST_F(MetaWindowsTest, CoinsWindowRowsGiveWayToTheAdRowWhileItsQuotaLasts) {
    meta().gameCoins.open();
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "game");
    const auto& rows = *meta().gameCoins.rows();
    EXPECT_EQ(rowCounts(rows), (std::vector<std::string>{"1000 for 9", "2700 for 24", "5600 for 49", "9999 for 86"}));

    bool adQuotaLeft = true;
    std::function<void()> adReward;
    meta().ads.isCoinsCan = [&] { return adQuotaLeft; };
    meta().ads.newADSOffer = [&](float x, float y, const std::string&, int count, std::function<void()> reward) {
        adReward = std::move(reward);
        auto row = std::make_shared<platform::Sprite>();
        row->setPosition(x, y);
        row->setName("ad " + std::to_string(count));
        return row;
    };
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
    adQuotaLeft = false;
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
    for (const char* caller : {"lottery", "shop", "helper", "boosters"}) {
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
    meta().gameCoins.bubble = "lottery";
    online = false;
    meta().premCoins.open("game");
    EXPECT_EQ(meta().premCoins.window(), nullptr);
    world.step(0.6);
    EXPECT_EQ(world.messageText(), "CONNECT TO THE INTERNET AND GET MORE GOLD FOR THIS OFFER|");
    world.step(2.6);
    EXPECT_EQ(world.native.curScreen, "lottery"); // the coins window's caller

    // Where the store cannot sell, the energy window's hand-over ends on the screen behind it,
    // not on a stale return target of the coins window.
    meta().net.isAndroid = false;
    const std::vector<std::pair<std::string, std::string>> behind = {{"map", "map"}, {"loseWin", "level"}};
    for (const auto& [energyCaller, screen] : behind) {
        meta().energy.bubble = energyCaller;
        meta().premCoins.open("energy");
        world.step(3.2); // the toast up, shown and down again
        EXPECT_EQ(world.native.curScreen, screen) << energyCaller;
    }
    meta().premCoins.open("lose");
    world.step(3.2);
    EXPECT_EQ(world.native.curScreen, "level");
    meta().net.isAndroid = true;

    online = true;
    storeReady = false;
    meta().energy.bubble = "map";
    meta().premCoins.open("energy");
    EXPECT_EQ(storeInits, 1);
    EXPECT_TRUE(meta().premCoins.isWait4Init);
    EXPECT_EQ(meta().premCoins.window(), nullptr);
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

TEST_F(MetaWindowsTest, EnergyRowsRefuseFullEnergyAndReturnByTheirCaller) {
    meta().energy.check();
    meta().energy.open("preWin");
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "energy");
    const auto& rows = *meta().energy.rows();
    EXPECT_EQ(rowCounts(rows), (std::vector<std::string>{"1 for 2", "3 for 5", "1 \u0447. for 8"}));

    // Full energy: the toast, nothing spent.
    tapRow(rows, 0);
    world.step(0.6);
    EXPECT_EQ(world.messageText(), "PETS ARE FULL OF ENERGY|");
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
    tapRow(*meta().energy.rows(), 2); // 8 gold for "1 ч.", allowed at full energy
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
    EXPECT_EQ(world.messageText(), "PETS ARE FULL OF ENERGY|");
    EXPECT_EQ(meta().premCoins.wallet.balance(), 12);
}

TEST_F(MetaWindowsTest, EnergyShortOfGoldShowsAToastOfflineAndHandsOverOnline) {
    meta().energy.check();
    meta().energy.minus(1);
    world.record["payInfo"]["premCoins"] = 1;
    meta().energy.open("loseWin");
    world.step(0.6);
    online = false;
    tapRow(*meta().energy.rows(), 0);
    world.step(0.6);
    EXPECT_EQ(world.messageText(), "CONNECT TO THE INTERNET AND GET MORE GOLD FOR THIS OFFER|");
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
    std::vector<std::string> dialogs;
    bool loggedIn = false;
    meta().net.socialLoggedIn = [&] { return loggedIn; };
    meta().net.requestDialog = [&](const std::string& kind, const std::string& filter, const std::string& message) {
        dialogs.push_back(kind + " " + filter + " " + message);
    };
    meta().energy.open("map");
    world.step(0.6);
    const struct {
        bool online;
        bool loggedIn;
        const char* toast;
    } cases[] = {{false, false, "INTERNET CONNECTION IS ABSENT|"},
                 {true, false, "PLEASE LOGIN TO YOUR FACEBOOK ACCOUNT|"}};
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
    EXPECT_EQ(world.messageText(), "INTERNET CONNECTION IS ABSENT|");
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
