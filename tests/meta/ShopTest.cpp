// The shop: its tab rule, pack codes, the three columns and their purchases (boosters for
// coins with the hand-over to the coins window and back, gold and packs through the store), and
// the three-week strip redrawn at each open.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FakeMetaSeams.h"
#include "MetaFixture.h"
#include "WindowsFixture.h"
#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Window.h"
#include "gui/meta/PackRow.h"
#include "gui/meta/ShopRules.h"

using gui::shop::Tab;
using meta_test::MetaWorld;

namespace {

// Each tab stands 900 units further left than the one before, so the container's x is 0, -900 or
// -1800. The gold cases pin the scroll limit from both sides, still at 4 rows and scrolling at 5.
// Packs begin to scroll one row sooner, at 4, and have the shorter band of 655 instead of 680.
TEST(ShopRulesTest, TabsPlaceTheColumnsAndScrollOnlyLongColumns) {
    const struct {
        Tab tab;
        int rows;
        float x;
        bool scroll;
        float band;
    } cases[] = {{Tab::Boosters, 5, 0.0f, true, 680.0f}, {Tab::Gold, 4, -900.0f, false, 680.0f},
                 {Tab::Gold, 5, -900.0f, true, 680.0f},  {Tab::Packs, 3, -1800.0f, false, 655.0f},
                 {Tab::Packs, 4, -1800.0f, true, 655.0f}};
    for (const auto& c : cases) {
        const auto view = gui::shop::tabView(c.tab, c.rows);
        EXPECT_FLOAT_EQ(view.x, c.x);
        // The tab goes into the message as a number, beside the row count, so a failure names its
        // case.
        EXPECT_EQ(view.scrollOn, c.scroll) << static_cast<int>(c.tab) << " with " << c.rows;
        EXPECT_FLOAT_EQ(view.band, c.band);
    }
}

// A code is a kind and an amount joined by an underscore, and a list parts them by a comma and a
// blank, neither of which may stay in the pieces. A code with no amount ("keys") or one that is
// not a number ("keys_x") gives an empty result, so callers must test it before use.
TEST(ShopRulesTest, PackCodesSplitIntoKindsWithTheirPictures) {
    EXPECT_EQ(gui::shop::splitCodes("keys_3, game_500, boost2_1"),
              (std::vector<std::string>{"keys_3", "game_500", "boost2_1"}));
    EXPECT_EQ(gui::shop::splitCodes("prem_10"), std::vector<std::string>{"prem_10"});
    const auto code = gui::shop::parseCode("boost2_1");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->kind, "boost2");
    EXPECT_EQ(code->amount, 1);
    EXPECT_FALSE(gui::shop::parseCode("keys"));
    EXPECT_FALSE(gui::shop::parseCode("keys_x"));
    const std::vector<std::pair<std::string, std::string>> pictures = {
        {"keys", "resource_key"}, {"game", "resource_gameCoins"}, {"prem", "resource_premCoins"},
        {"boost1", "booster1"},   {"boost5", "booster5"},         {"boost6", "resource_premCoins_inactive"}};
    for (const auto& [kind, picture] : pictures) EXPECT_EQ(gui::shop::kindPicture(kind), picture);
    // Arrow n turns at day 7 * n: arrow 1 is reached on day 7, arrow 2 is still ahead on day 13,
    // one short of 14, and arrow 3 is reached on day 21.
    EXPECT_EQ(gui::shop::arrowColor(1, 7), gui::shop::kArrowReached);
    EXPECT_EQ(gui::shop::arrowColor(2, 13), gui::shop::kArrowAhead);
    EXPECT_EQ(gui::shop::arrowColor(3, 21), gui::shop::kArrowReached);
}

// The fake seams are a base class, so the tests read and set products, day, bought and the rest as
// their own members. Being a base, they are also built before the world and destroyed after it,
// and so outlive the meta-game they are plugged into.
class ShopTest : public ::testing::Test, protected meta_test::FakeMetaSeams {
protected:
    ShopTest() {
        // The order matters: purchases are checked by position in this whole list, gold and packs
        // mixed, so p2 is 3 although it is the second pack. Both gold products carry the same
        // reward at different prices, which shows which of them a row buys.
        products = nlohmann::json::array(
            {{{"id", "g1"}, {"type", "gold"}, {"reward", "prem_50"}, {"status", ""}, {"price", "0.99 USD"}},
             {{"id", "p1"}, {"type", "pack"}, {"reward", "keys_3, game_500"}, {"status", ""}, {"price", "2.99 USD"}},
             {{"id", "g2"}, {"type", "gold"}, {"reward", "prem_50"}, {"status", ""}, {"price", "0.49 USD"}},
             {{"id", "p2"}, {"type", "pack"}, {"reward", "prem_20, boost3_2, keys_1, game_900"}, {"status", ""},
              {"price", "4.99 USD"}}});
        plugInto(meta());
    }
    gui::MetaGame& meta() { return *world.meta; }
    gui::ShopWindow& shop() { return meta().shop.shopWindow; }
    // The assertion leaves only this helper when it fails; the calling test runs on.
    void openShop() {
        meta().shop.open();
        world.step(0.6);
        ASSERT_EQ(world.native.curScreen, "shop");
    }
    // Plays the store's reply to the purchase in progress. The callback is taken out and the
    // member cleared before the call, so a purchase begun inside it can store its own callback
    // without losing it. With no purchase pending the assertion stops before an empty callback is
    // called.
    void answer(bool success) {
        auto result = std::move(pendingResult);
        pendingResult = nullptr;
        ASSERT_TRUE(result);
        result(success);
    }

    MetaWorld world;
};

TEST_F(ShopTest, TabsSlideTheColumnsAndTakeTheSelectedLook) {
    openShop();
    // The booster rows do not come from the products, which fill only the other two columns, two
    // rows each.
    EXPECT_EQ(shop().column(Tab::Boosters)->numChildren(), 5);
    EXPECT_EQ(shop().column(Tab::Gold)->numChildren(), 2);
    EXPECT_EQ(shop().column(Tab::Packs)->numChildren(), 2);
    EXPECT_EQ(shop().selected(), Tab::Boosters);
    world.tap(*shop().tab(Tab::Packs));
    world.step(0.6);
    EXPECT_EQ(shop().selected(), Tab::Packs);
    EXPECT_FLOAT_EQ(shop().container()->x(), -1800.0f);
    world.tap(*shop().tab(Tab::Gold));
    world.step(0.6);
    EXPECT_FLOAT_EQ(shop().container()->x(), -900.0f);
    world.native.onBackKey();
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "map");
}

TEST_F(ShopTest, BoosterRowsSellForCoinsAndHandOverToTheCoinsWindowWhenShort) {
    openShop();
    // Row 2: 1000 coins for 5 of booster slot 2, which the player has.
    world.tap(*shop().column(Tab::Boosters)->getChildAt(2));
    // The purchase takes the whole starting balance of 1000, which leaves the player short for the
    // next part.
    EXPECT_EQ(meta().gameCoins.wallet.balance(), 0);
    EXPECT_EQ(boosters, std::vector<std::string>{"2+5"});
    EXPECT_EQ(world.offers.back(),
              nlohmann::json({{"type", "boosters"}, {"booster", 2}, {"gameCoins", 1000}, {"maxLvl", 7}, {"curLvl", 12}}));
    world.step(1.1);
    EXPECT_EQ(world.native.curScreen, "shop"); // the shop stays open

    // Short now: over to the coins window, whose purchase returns to the shop.
    world.record["payInfo"]["premCoins"] = 30; // not read again: the wallet holds its own balance
    meta().premCoins.plus(20);
    // With no coins left the tap buys nothing and changes windows; the bubble "shop" marks where
    // the coins window must return to, as "map" does when it is opened from the map.
    world.tap(*shop().column(Tab::Boosters)->getChildAt(0));
    world.step(1.1);
    EXPECT_EQ(world.native.curScreen, "game");
    EXPECT_EQ(meta().gameCoins.bubble, "shop");
    world.tap(*meta().gameCoins.rows()->getChildAt(0));
    world.step(1.1);
    EXPECT_EQ(world.native.curScreen, "shop");
    // The full 1000 is still there: coming back to the shop does not retry the booster purchase
    // that was short.
    EXPECT_EQ(meta().gameCoins.wallet.balance(), 1000);
}

TEST_F(ShopTest, GoldAndPackRowsBuyTheFirstMatchingProductAndGrantEveryCode) {
    openShop();
    // The second 50 gold row buys the first 50 gold product.
    shop().selectTab(Tab::Gold);
    world.step(0.6);
    world.tap(*shop().column(Tab::Gold)->getChildAt(1));
    EXPECT_EQ(bought, std::vector<int>{0});
    answer(true);
    // 10 gold at the start and 50 from the product.
    EXPECT_EQ(meta().premCoins.wallet.balance(), 60);
    EXPECT_EQ(world.offers.back()["curWin"], "shop");
    // The price is that of g1, the product bought, not the 0.49 of the second product with the
    // same reward.
    EXPECT_EQ(world.offers.back()["price"], "0.99 USD");

    shop().selectTab(Tab::Packs);
    world.step(0.6);
    world.tap(*shop().column(Tab::Packs)->getChildAt(1));
    EXPECT_EQ(bought.back(), 3);
    answer(false); // cancelled: nothing
    // The one offer is the gold purchase from before; a cancelled pack reports none.
    EXPECT_EQ(world.offers.size(), 1u);
    world.tap(*shop().column(Tab::Packs)->getChildAt(1));
    answer(true);
    EXPECT_EQ(world.offers.back(), nlohmann::json({{"type", "pack"},
                                                  {"reward", "prem_20, boost3_2, keys_1, game_900"},
                                                  {"price", "4.99 USD"},
                                                  {"maxLvl", 7},
                                                  {"curLvl", 12}}));
    // Each code of the pack lands in its own wallet: gold 60 + 20, keys 5 + 1, coins 1000 + 900.
    // Booster slots count from 0, so boost3_2 is granted as 2 of slot 2.
    EXPECT_EQ(meta().premCoins.wallet.balance(), 80);
    EXPECT_EQ(boosters, std::vector<std::string>{"2+2"});
    EXPECT_EQ(meta().lottery.wallet.balance(), 6);
    EXPECT_EQ(meta().gameCoins.wallet.balance(), 1900);
    EXPECT_EQ(world.native.curScreen, "shop");
}

TEST_F(ShopTest, TheThreeWeekStripIsDrawnAfreshAtEachOpen) {
    // The prize is touched where its pictures are.
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    // Day 14 is exactly the second arrow's limit, so two arrows are reached while the prize stays
    // inactive and a tap on it opens nothing.
    day = 14;
    openShop();
    EXPECT_EQ(shop().arrowColor(1), gui::shop::kArrowReached);
    EXPECT_EQ(shop().arrowColor(2), gui::shop::kArrowReached);
    EXPECT_EQ(shop().arrowColor(3), gui::shop::kArrowAhead);
    EXPECT_FALSE(shop().prizeActive());
    world.tap(*shop().prize());
    EXPECT_EQ(dailyOpened, 0);
    world.native.onBackKey();
    world.step(0.6);

    day = 21;
    dailyIsReady = true;
    openShop();
    EXPECT_TRUE(shop().prizeActive());
    world.tap(*shop().prize());
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "daily");
    EXPECT_EQ(dailyOpened, 1);

    // Claimed: the next open shows it inactive with the arrows pale again.
    day = 0;
    dailyIsReady = false;
    // The shop is opened here straight from the daily window, with no back key between. The same
    // shop object has shown the active prize before, so a strip drawn only once would still show
    // it.
    openShop();
    EXPECT_FALSE(shop().prizeActive());
    EXPECT_EQ(shop().arrowColor(3), gui::shop::kArrowAhead);
    world.tap(*shop().prize());
    world.step(0.6);
    // Still 1 from the claim before: the inactive prize ignores the tap.
    EXPECT_EQ(dailyOpened, 1);
}

// The shop's offer badges in the player's language: the booster column's words come from the
// balance table, the gold column's from the store's products; a word the language table lacks shows
// as the data gave it.
class ShopBadgeTest : public ::testing::TestWithParam<std::string>, protected meta_test::FakeMetaSeams {
protected:
    ShopBadgeTest() : world(meta_test::defaultRecord(), 1.0f, GetParam()) {
        // One status has an entry in the language table and one, HOT DEAL, has none, so both the
        // translation and the fallback are covered.
        products = nlohmann::json::array(
            {{{"id", "g1"}, {"type", "gold"}, {"reward", "prem_50"}, {"status", "SPECIAL PRICE"}, {"price", "0.99 USD"}},
             {{"id", "g2"}, {"type", "gold"}, {"reward", "prem_90"}, {"status", "HOT DEAL"}, {"price", "1.99 USD"}}});
        plugInto(*world.meta);
    }
    MetaWorld world;
};

// The expected words hold a line break in place of their first blank, since that is how a badge
// sets them, and the fallback words are broken the same way.
TEST_P(ShopBadgeTest, BadgesShowTheLanguageTablesWords) {
    const struct {
        const char* language;
        const char* boosterBadge;
        const char* goldBadge;
    } cases[] = {{"en", "BEST\nCHOICE", "SPECIAL\nPRICE"}, {"ru", "ЛУЧШИЙ\nВЫБОР", "ОСОБАЯ\nЦЕНА"}};
    world.meta->shop.open();
    world.step(0.6);
    auto& shop = world.meta->shop.shopWindow;
    const auto boosterTexts = meta_test::textsOf(*shop.column(Tab::Boosters));
    // The gold column can be read while the boosters tab is selected, because opening the shop
    // fills the columns whichever tab is in view.
    const auto goldTexts = meta_test::textsOf(*shop.column(Tab::Gold));
    auto has = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    // Counts the cases that matched the language. Without it, a language added to the suite but
    // not to the table would skip every check and still pass.
    int checked = 0;
    for (const auto& c : cases) {
        if (GetParam() != c.language) continue;
        ++checked;
        EXPECT_TRUE(has(boosterTexts, c.boosterBadge)) << c.boosterBadge;
        EXPECT_TRUE(has(goldTexts, c.goldBadge)) << c.goldBadge;
        EXPECT_TRUE(has(goldTexts, "HOT\nDEAL"));
    }
    EXPECT_EQ(checked, 1);
}

// The language code becomes the end of each test's name. GoogleTest takes only letters, digits and
// underscores there, so a code with a hyphen would need converting first.
INSTANTIATE_TEST_SUITE_P(Languages, ShopBadgeTest, ::testing::Values("en", "ru"),
                         [](const auto& param) { return param.param; });

} // namespace
