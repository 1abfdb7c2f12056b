// The ads over the ads sandbox: the coins ad row with its hourly quota, the reward of the row
// that asked, granted once when the interstitial opens and only while its window is in front;
// no fill, late fill, and listeners registered once however often init runs.

#include <gtest/gtest.h>

#include "WindowsFixture.h"
#include "gui/meta/AdMobAdvertising.h"
#include "gui/meta/AdQuota.h"
#include "platform/native/SandboxAds.h"
#include "gui/GUI_Exchanger.h"
#include "support/CaptionFit.h"

namespace {

using meta_test::MetaWindowsTest;
constexpr std::int64_t kMinute = 60000;

class AdsTest : public MetaWindowsTest {
protected:
    AdsTest() {
        meta().seams.ads = &ads;
        ads.usedUp = [this](const std::string& kind) {
            usedUp.push_back(kind);
            if (kind == "coins") meta().gameCoins.addOffers();
        };
        ads.energyBelowMax = [this] { return energyBelowMax; };
        service.setPresenter({[this](bool shown) { bannerShown = shown; },
                              [this](std::function<void()> closed) { closeAd = std::move(closed); }});
    }
    // Taps the ad row (the coins window's first row) and closes the interstitial if one opened.
    void watch() {
        tapRow(*meta().gameCoins.rows(), 0);
        world.step(0.1);
        if (closeAd) {
            auto close = std::move(closeAd);
            closeAd = nullptr;
            close();
        }
        world.step(1.1); // the row takes taps again
    }
    std::size_t watches() const { return gui::ads::readWatches(world.record, "adsCoins").size(); }

    platform::SandboxAds service{world.timers};
    gui::AdMobAdvertising ads{meta().context(), service, {"app", "banner", "interstitial"}};
    std::vector<std::string> usedUp;
    std::function<void()> closeAd;
    bool bannerShown = false;
    bool energyBelowMax = true;
};

TEST_F(AdsTest, ThreeCoinsAdsAnHourEachRewardedOnceThenTheRowGivesWayToTheFirstExchangeRow) {
    ads.init();
    ads.init(); // a second online report listens no second time
    EXPECT_TRUE(ads.isCoinsCan());
    meta().gameCoins.open("map");
    world.step(0.6);
    EXPECT_EQ(rowCounts(*meta().gameCoins.rows()).size(), 4u);
    for (int i = 1; i <= 3; ++i) {
        watch();
        EXPECT_EQ(meta().gameCoins.wallet.balance(), 1000 + 100 * i) << "one reward per ad, watch " << i;
        EXPECT_EQ(world.native.curScreen, "game");
    }
    EXPECT_EQ(service.interstitialsShown(), 3);
    EXPECT_EQ(usedUp, std::vector<std::string>{"coins"});
    EXPECT_FALSE(ads.isCoinsCan());
    EXPECT_EQ(rowCounts(*meta().gameCoins.rows()).front(), "1000 for 9") << "the first exchange row is back";

    // An hour later the offer comes back at the next init, not before.
    world.jump(59 * kMinute);
    ads.init();
    EXPECT_FALSE(ads.isCoinsCan());
    world.jump(2 * kMinute);
    EXPECT_FALSE(ads.isCoinsCan());
    ads.init();
    EXPECT_TRUE(ads.isCoinsCan());
    EXPECT_EQ(watches(), 0u) << "all three lapsed";
}

TEST_F(AdsTest, NoFillSpendsTheWatchWithoutARewardAndALateFillRewardsOnlyTheWindowStillInFront) {
    ads.init();
    meta().gameCoins.open("map");
    world.step(0.6);
    service.setFill(platform::AdFill::NoFill);
    watch(); // the interstitial loaded at init is shown
    EXPECT_EQ(meta().gameCoins.wallet.balance(), 1100);
    watch(); // none loads now: the watch is spent, nothing is granted
    EXPECT_EQ(meta().gameCoins.wallet.balance(), 1100);
    EXPECT_EQ(watches(), 2u);

    // A late ad for a window that was closed meanwhile grants nothing.
    service.setFill(platform::AdFill::Late);
    world.record["adsCoins"] = nlohmann::json::array();
    ads.init();
    tapRow(*meta().gameCoins.rows(), 0);
    meta().gameCoins.close();
    world.step(platform::SandboxAds::kLateSeconds + 0.5);
    EXPECT_EQ(service.interstitialsShown(), 2);
    EXPECT_EQ(meta().gameCoins.wallet.balance(), 1100);

    // Offline: a toast and nothing spent.
    online = false;
    meta().gameCoins.open("map");
    world.step(0.6);
    const auto spent = watches();
    tapRow(*meta().gameCoins.rows(), 0);
    world.step(0.6);
    EXPECT_EQ(watches(), spent);
    EXPECT_EQ(world.messageText(), world.gui->kit.text("INTERNET_ERROR") + "|");
}

TEST_F(AdsTest, TheBannerShowsWhileAWindowIsOpenAndTheEnergyRowRefusesFullEnergy) {
    ads.init();
    ads.showBanner();
    EXPECT_TRUE(bannerShown);
    ads.closeBanner();
    EXPECT_FALSE(bannerShown);

    energyBelowMax = false;
    int rewarded = 0;
    auto row = ads.newADSOffer(0, 0, "resource_energy", 1, [&rewarded] { ++rewarded; });
    world.mainStage->addChild(row);
    world.tap(*row);
    world.step(0.6);
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(world.messageText(), world.gui->kit.text("ENERGY_ERROR") + "|");
    EXPECT_TRUE(gui::ads::readWatches(world.record, "adsEnergy").empty());
}

// An ad row stands among exchange rows and looks like one: the same panel with the count's oval
// reaching past its left edge, and a green button as far right as their price buttons, its
// "WATCH ADS" on one line and clear of the button's rounded ends.
TEST_F(AdsTest, TheAdRowLooksLikeTheExchangeRowsBelowIt) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    auto adRow = ads.newADSOffer(0, 0, "resource_gameCoins", 100, [] {});
    auto exchangeRow = std::make_shared<gui::GUI_Exchanger>(world.gui->kit, 0.0f, 0.0f, "resource_premCoins", "24",
                                                            "resource_gameCoins", "2700",
                                                            [](const gui::ExchangeTap&) {});
    world.mainStage->addChild(adRow);
    world.mainStage->addChild(exchangeRow);
    world.step(0.1);
    const platform::Rectangle ad = adRow->bounds(world.mainStage.get());
    const platform::Rectangle exchange = exchangeRow->bounds(world.mainStage.get());
    EXPECT_FLOAT_EQ(ad.left(), exchange.left()) << "the count's oval";
    EXPECT_FLOAT_EQ(ad.right(), exchange.right()) << "the green button's right end";
    EXPECT_FLOAT_EQ(ad.height, exchange.height);

    platform::TextField* caption = nullptr;
    std::vector<platform::DisplayObject*> stack{adRow.get()};
    while (!stack.empty()) {
        auto* object = stack.back();
        stack.pop_back();
        if (auto* text = dynamic_cast<platform::TextField*>(object); text && text->text() == world.gui->kit.text("WATCH_ADS"))
            caption = text;
        if (auto* sprite = dynamic_cast<platform::Sprite*>(object))
            for (const auto& child : sprite->children()) stack.push_back(child.get());
    }
    ASSERT_NE(caption, nullptr);
    ASSERT_TRUE(caption->layout());
    EXPECT_EQ(caption->layout()->lineCount, 1) << "WATCH ADS broken over lines";
    const platform::Rectangle letters = testsupport::lettersIn(*caption, *world.mainStage);
    const float greenLeft = exchange.right() - 500.0f; // three button pictures from x 320 to 820
    EXPECT_GE(letters.left(), greenLeft + 30.0f) << "on the green button's left end";
    EXPECT_LE(letters.right(), exchange.right() - 30.0f) << "on the green button's right end";
}

} // namespace
