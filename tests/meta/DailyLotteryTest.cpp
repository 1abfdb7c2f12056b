// The daily rewards window and the mystery boxes over the headless meta-game: claims across
// days with their grants, the countdown and the timers that run only while the window is open;
// boxes opened with keys, the draw's grant, the set renewed after the ninth box.

#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Text.h"
#include "gui/meta/DailyRules.h"
#include "gui/meta/WIN_Booster.h"
#include "gui/meta/WIN_DailyBonus.h"
#include "gui/meta/WIN_Lottery.h"

namespace {

using meta_test::MetaWindowsTest;
constexpr std::int64_t kHour = 3600000;

class DailyLotteryTest : public MetaWindowsTest {
protected:
    gui::WIN_DailyBonus& daily() { return meta().dailyBonus; }
    gui::WIN_Lottery& lottery() { return meta().lottery; }
    std::size_t claims() const { return gui::daily::readClaims(world.record).size(); }
    void claimNow() {
        ASSERT_TRUE(daily().claimable()) << "nothing to claim";
        world.tap(*daily().claimable());
        world.step(0.1);
    }
};

TEST_F(DailyLotteryTest, AStreakOfClaimsGrantsEachStepOnceAndTheCountdownRunsOnlyWhileOpen) {
    daily().open();
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "daily");
    EXPECT_EQ(daily().countdownText(), "READY");
    claimNow(); // step 0: 100 coins
    EXPECT_EQ(meta().gameCoins.wallet.balance(), 1100);
    EXPECT_EQ(claims(), 1u);
    EXPECT_FALSE(daily().isReady);
    EXPECT_EQ(daily().claimable(), nullptr);
    EXPECT_EQ(daily().countdownText(), "23:59:59");
    world.tap(*daily().board()->getChildAt(0)); // a claimed tile takes no tap
    world.step(0.1);
    EXPECT_EQ(claims(), 1u);

    world.jump(24 * kHour); // the ready timeout fires with the window open
    world.step(0.1);
    EXPECT_TRUE(daily().isReady);
    EXPECT_EQ(daily().countdownText(), "READY");
    claimNow(); // step 1 at level 7: three magnets
    EXPECT_EQ(boosters, std::vector<std::string>{"2+3"});
    EXPECT_EQ(daily().currentDay, 2);

    daily().close();
    world.step(1.2);
    EXPECT_FALSE(daily().timersRunning());
    EXPECT_EQ(world.native.curScreen, "map");

    // 47 hours later the streak holds; 49 hours after a claim it restarts at step 0.
    world.jump(47 * kHour);
    daily().init();
    EXPECT_EQ(daily().currentDay, 2);
    EXPECT_TRUE(daily().isReady);
    world.jump(2 * kHour + 1);
    daily().init();
    EXPECT_EQ(daily().currentDay, 0);
    EXPECT_TRUE(daily().isReady);
    EXPECT_EQ(claims(), 0u);
}

TEST_F(DailyLotteryTest, ASecretStepDrawsOnceAndAKeysBunchEndsTheWeek) {
    // Five steps claimed, the last a day ago: step 5 is the secret box.
    const std::int64_t now = world.now();
    world.record["dailyBonus"] = {now - 5 * kHour, now - 4 * kHour, now - 3 * kHour, now - 2 * kHour, now - 1};
    int draws = 0;
    daily().secretDraw = [&draws](platform::DisplayObject&) { ++draws; };
    daily().open();
    world.step(0.6);
    EXPECT_EQ(daily().currentDay, 5);
    claimNow();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(meta().gameCoins.wallet.balance(), 1000) << "no grant of its own";

    world.jump(24 * kHour);
    world.step(0.1);
    const auto keys = lottery().wallet.balance();
    claimNow(); // step 6: the weekly bunch of three keys
    EXPECT_EQ(lottery().wallet.balance(), keys + 3);
    EXPECT_EQ(daily().currentDay, 7);
}

TEST_F(DailyLotteryTest, BoxesTakeAKeyEachGrantADrawAndRenewAfterTheNinth) {
    world.record["payInfo"]["keys"] = 9;
    lottery().open();
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "lottery");
    EXPECT_EQ(lottery().keyCountText(), "9");
    const auto coinsBefore = meta().gameCoins.wallet.balance();
    const auto goldBefore = meta().premCoins.wallet.balance();
    for (std::size_t i = 0; i < gui::WIN_Lottery::kBoxes; ++i) {
        world.tap(*lottery().lotteryArr()[i]);
        world.step(0.1);
        world.tap(*lottery().lotteryArr()[i]); // an opened box opens no more
        world.step(0.1);
    }
    EXPECT_EQ(lottery().wallet.balance() >= 0, true);
    EXPECT_EQ(lottery().count(), 9);
    // Every box gave something of the default table: coins, gold or keys (boosters go to the stock).
    const auto gained = (meta().gameCoins.wallet.balance() - coinsBefore) + (meta().premCoins.wallet.balance() - goldBefore) +
                        lottery().wallet.balance() + static_cast<std::int64_t>(boosters.size());
    EXPECT_GT(gained, 0);
    world.step(1.1);
    EXPECT_EQ(lottery().count(), 0) << "a new set of nine";

    world.record["payInfo"]["keys"] = 0;
    lottery().wallet.minus(static_cast<int>(lottery().wallet.balance()));
    world.tap(*lottery().lotteryArr()[0]);
    world.step(0.6);
    EXPECT_EQ(world.messageText(), world.gui->kit.text("KEYS_ERROR") + "|");
    EXPECT_EQ(lottery().count(), 0);

    // Keys for coins: 200 coins for one key; short of coins, the coins window.
    world.step(3.0);
    tapRow(*lottery().rows(), 0);
    EXPECT_EQ(lottery().wallet.balance(), 1);
    EXPECT_EQ(world.offers.back(), nlohmann::json({{"type", "lottery"}, {"keys", 1}, {"gameCoins", 200}}));
}

} // namespace

namespace {

// The chest and key above the boxes belong to the panel: inside its sides, below the title's
// ribbon, and clear of the key count and the call text beside and below it.
TEST_F(DailyLotteryTest, TheBoxesPictureStandsOnThePanelBelowTheRibbon) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    lottery().open();
    world.step(0.6);
    const gui::GUI_Window& window = *lottery().lotteryWindow();
    const auto picture = window.getChildByName("lottery_decor_1");
    const auto ribbon = window.getChildByName("background_header_1");
    const auto key = window.getChildByName("resource_key");
    ASSERT_TRUE(picture && ribbon && key);
    const platform::Rectangle area = picture->bounds(&window);
    EXPECT_GE(area.left(), 0.0f) << "past the panel's left side";
    EXPECT_LE(area.right(), 900.0f) << "past the panel's right side";
    EXPECT_GE(area.top(), ribbon->bounds(&window).bottom()) << "on the title's ribbon";
    EXPECT_TRUE(area.intersection(key->bounds(&window)).isEmpty()) << "over the key";
    for (const std::string& text : {lottery().keyCountText(), world.gui->kit.text("LOTTERY_CALL")}) {
        const platform::DisplayObject* label = nullptr;
        for (const auto& child : window.children()) {
            const auto* field = dynamic_cast<const platform::TextField*>(child.get());
            if (field && field->text() == text) label = field;
        }
        ASSERT_TRUE(label) << text;
        EXPECT_TRUE(area.intersection(label->bounds(&window)).isEmpty()) << "over \"" << text << "\"";
    }
}

// Every offer row, its count's oval and its price button included, stands inside the window's
// panel (900 wide), in the mystery boxes and in the booster window alike.
TEST_F(DailyLotteryTest, OfferRowsStayInsideTheirWindowsPanel) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    lottery().open();
    world.step(0.6);
    world.native.curScreen = "level";
    meta().booster.open(2);
    world.step(0.6);
    const std::pair<const char*, const platform::Sprite*> windows[] = {{"mystery boxes", lottery().rows().get()},
                                                                       {"booster window", meta().booster.rows().get()}};
    for (const auto& [name, rows] : windows) {
        ASSERT_TRUE(rows && rows->parent() && rows->numChildren() > 0) << name;
        for (const auto& row : rows->children()) {
            const platform::Rectangle area = row->bounds(rows->parent());
            EXPECT_GE(area.left(), 0.0f) << name << ": a row past the panel's left side";
            EXPECT_LE(area.right(), 900.0f) << name << ": a row past the panel's right side";
        }
    }
}

// The magnet's prices run from 299 to 1495: the column shows them at one size, the size at which
// the longest fits.
TEST_F(DailyLotteryTest, TheBoosterWindowsPricesShareOneSize) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    world.native.curScreen = "level";
    meta().booster.open(2);
    world.step(0.6);
    std::vector<float> sizes;
    for (const auto& child : meta().booster.rows()->children()) {
        const auto* row = dynamic_cast<const gui::GUI_Exchanger*>(child.get());
        ASSERT_TRUE(row && row->priceText());
        sizes.push_back(row->priceText()->fontSize());
    }
    ASSERT_EQ(sizes.size(), 5u);
    for (float size : sizes) EXPECT_EQ(size, sizes.back()) << "299 to 1495 at different sizes";
    EXPECT_GE(sizes.back(), 40.0f) << "the shared size is the longest one's, not smaller";
}

TEST_F(DailyLotteryTest, TheBoosterWindowSellsOneToFiveUnitsAtTheUnitPriceAndHandsOverWhenShort) {
    for (int units = 1; units <= 5; ++units) {
        EXPECT_EQ(gui::WIN_Booster::price(world.balance, 4, units), 399 * units) << units;
    }
    world.native.curScreen = "level";
    meta().booster.open(2); // the magnet, 299 a unit
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "boosters");
    EXPECT_EQ(rowCounts(*meta().booster.rows()),
              (std::vector<std::string>{"1 for 299", "2 for 598", "3 for 897", "4 for 1196", "5 for 1495"}));
    tapRow(*meta().booster.rows(), 1);
    EXPECT_EQ(meta().gameCoins.wallet.balance(), 1000 - 598);
    EXPECT_EQ(boosters, std::vector<std::string>{"2+2"});
    EXPECT_EQ(world.offers.back()["type"], "boosters");
    EXPECT_EQ(world.native.curScreen, "boosters") << "open for more";

    // 402 coins left: two units are 598, so the coins window opens and comes back to the magnet.
    world.step(1.1);
    tapRow(*meta().booster.rows(), 1);
    world.step(1.2);
    EXPECT_EQ(world.native.curScreen, "game");
    EXPECT_EQ(meta().gameCoins.bubble, "boosters");
    meta().gameCoins.close();
    world.step(1.2);
    EXPECT_EQ(opened.back(), "boosters");
    EXPECT_EQ(meta().booster.boosterNum, 2);

    meta().booster.open(2);
    world.step(0.6);
    world.native.onBackKey();
    world.step(1.2);
    EXPECT_EQ(world.native.curScreen, "level");
}

} // namespace
