// The resource bar and the energy window drawn headless by the software painter from the baked
// pictures and fonts: every text whole with no missing glyph, the counters where the wallets
// and energy put them, and the shots saved for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "FakeMetaSeams.h"
#include "MetaFixture.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/GUI_Window.h"
#include "gui/WindowUtilities.h"
#include "gui/meta/EnergyRules.h"
#include "gui/meta/PackRow.h"
#include "platform/sdl/OffscreenTarget.h"
#include "support/CaptionFit.h"
#include "support/PicturePixels.h"

using meta_test::kMinute;
using meta_test::kStartMillis;
using meta_test::MetaWorld;

namespace {

constexpr float kScale = 0.5f;
const std::filesystem::path kShots = std::filesystem::path(CHAINPAW_BINARY_DIR) / "tests" / "meta" / "shots";

class MetaScreenshotTest : public ::testing::TestWithParam<std::string> {
protected:
    MetaScreenshotTest() : world(meta_test::defaultRecord(), kScale, GetParam()) {
        world.stage->fonts().setLogSink([this](const std::string& message) { fontReports.push_back(message); });
        ready = world.loadBakedAssets();
        world.logLines.clear(); // what loading said is the asset store's business
        std::filesystem::create_directories(kShots);
    }

    std::uint32_t shot(const std::string& name, platform::Point probe) {
        world.stage->drawFrame(target.painter());
        target.savePng((kShots / ("meta_" + GetParam() + "_" + name + ".png")).string());
        return target.pixel(static_cast<int>(probe.x * kScale), static_cast<int>(probe.y * kScale));
    }

    void expectTextsWhole() { testsupport::expectTextsWhole(*world.stage, fontReports); }

    MetaWorld world;
    std::vector<std::string> fontReports;
    bool ready = false;
    platform::OffscreenTarget target{540, 960};
};

TEST_P(MetaScreenshotTest, TheResourceBarAndTheEnergyWindow) {
    if (!ready) GTEST_SKIP() << "the baked assets are not in the build tree";
    world.record["payInfo"]["premCoins"] = 125;
    world.record["payInfo"]["gameCoins"] = 12450;
    gui::energy::writeDueTimes(world.record, {kStartMillis + 14 * kMinute + 7000, kStartMillis + 29 * kMinute + 7000});
    auto& meta = *world.meta;
    meta.shop.createWidget();
    meta.shop.widgetSpr->setY(0.0f);
    world.step(1.0);
    expectTextsWhole();
    EXPECT_EQ(meta.shop.widgetPremCoins->tf()->text(), "125");
    EXPECT_EQ(meta.shop.widgetGameCoins->tf()->text(), "12450");
    EXPECT_EQ(meta.shop.widgetEnergy->tf()->text(), "3");
    EXPECT_EQ(meta.shop.energyTimer->text(), "14:06");
    // The bar's plates stand on the sky blue; below them the background shows.
    EXPECT_NE(shot("resource_bar", {150, 60}), 0x0082DDu);
    EXPECT_EQ(target.pixel(540 / 2, 600 / 2), 0x0082DDu);

    meta.energy.open("map");
    world.step(1.0);
    EXPECT_EQ(world.native.curScreen, "energy");
    expectTextsWhole();
    const std::uint32_t dark = shot("energy_window", {20, 1700});
    EXPECT_LT(dark & 0xFF, 0x60u); // the backdrop darkens what is beside the window
    // The window's panel shows at its middle.
    EXPECT_NE(target.pixel(540 / 2, 960 / 2), dark);
    // Every picture asked for is baked (a missing one is logged).
    EXPECT_TRUE(world.logLines.empty()) << world.logLines.front();
}

TEST_P(MetaScreenshotTest, TheCoinsWindowAndTheShop) {
    if (!ready) GTEST_SKIP() << "the baked assets are not in the build tree";
    auto& meta = *world.meta;
    meta_test::FakeMetaSeams seams;
    seams.android = false;
    seams.products = nlohmann::json::array(
        {{{"id", "g1"}, {"type", "gold"}, {"reward", "prem_50"}, {"status", ""}, {"price", "0.99 USD"}},
         {{"id", "g2"}, {"type", "gold"}, {"reward", "prem_300"}, {"status", "BEST CHOICE"}, {"price", "4.99 USD"}},
         {{"id", "p1"}, {"type", "pack"}, {"reward", "keys_3, game_500, boost2_2"}, {"status", ""},
          {"price", "2.99 USD"}}});
    seams.day = 9;
    seams.plugInto(meta);
    meta.shop.createWidget();
    meta.gameCoins.open("map");
    world.step(1.0);
    expectTextsWhole();
    EXPECT_NE(shot("coins_window", {540, 960}), 0x0082DDu);
    world.native.onBackKey();
    world.step(0.6);

    meta.shop.open();
    world.step(1.0);
    EXPECT_EQ(world.native.curScreen, "shop");
    expectTextsWhole();
    shot("shop_boosters", {540, 960});
    meta.shop.shopWindow.selectTab(gui::shop::Tab::Packs);
    world.step(0.6);
    expectTextsWhole();
    shot("shop_packs", {540, 960});
    EXPECT_TRUE(world.logLines.empty()) << world.logLines.front();
}

// Every button caption of the meta-game's windows fits its face, every white text on them
// (totals, prices, titles) is ringed so it reads on light grounds, and no line runs edge to edge.
TEST_P(MetaScreenshotTest, EveryWindowsCaptionsFitAndWhiteTextsAreRinged) {
    if (!ready) GTEST_SKIP() << "the baked assets are not in the build tree";
    auto& meta = *world.meta;
    meta_test::FakeMetaSeams seams;
    seams.android = false;
    seams.products = nlohmann::json::array(
        {{{"id", "g1"}, {"type", "gold"}, {"reward", "prem_50"}, {"status", ""}, {"price", "0.99 USD"}},
         {{"id", "p1"}, {"type", "pack"}, {"reward", "keys_3, game_500"}, {"status", ""}, {"price", "2.99 USD"}}});
    seams.plugInto(meta);
    meta.shop.createWidget();
    struct Screen {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Screen> screens{
        {"energy", [&] { meta.energy.open("map"); }},
        {"coins", [&] { meta.gameCoins.open("map"); }},
        {"gold", [&] { meta.premCoins.open("map"); }},
        {"mystery boxes", [&] { meta.lottery.open(); }},
        {"booster", [&] { meta.booster.open(1); }},
        {"daily", [&] { meta.dailyBonus.open(); }},
        {"shop", [&] { meta.shop.open(); }},
    };
    for (const auto& screen : screens) {
        screen.open();
        world.step(1.0);
        if (world.native.curScreen == "map") continue; // a window this set-up does not open
        // The windows only: the resource bar's counters stand beside their icons, not on them.
        for (const auto& child : world.mainStage->children()) {
            if (const auto* window = dynamic_cast<const gui::GUI_Window*>(child.get()))
                testsupport::expectWindowReads(*window, screen.name);
        }
        world.native.onBackKey();
        world.step(1.0);
    }
}

// Every offer badge's words lie on its red body, clear of its dark edge: each letter's box, turned
// with the text, and the points 8 units beyond its corners stand on opaque pixels of the badge's
// picture. The windows' layout checks see boxes, not the badge's shape.
TEST_P(MetaScreenshotTest, EveryOfferBadgesWordsLieOnTheBadge) {
    if (!ready) GTEST_SKIP() << "the baked assets are not in the build tree";
    const auto& kit = world.gui->kit;
    const auto picture = kit.texture("offer_info");
    ASSERT_TRUE(picture && picture->pixels());
    // The daily window's weekly keys (the text as the table gives it) and every exchange row's word
    // (its first blank made a line break).
    std::vector<std::string> texts{kit.text("DAILY_KEYSOFFER")};
    for (const char* word : {"SPECIAL PRICE", "SPECIAL OFFER", "SUPER DEAL", "BEST CHOICE", "UNREAL"})
        texts.push_back(gui::GUI_Exchanger::badgeText(gui::GUI_Exchanger::badgeWords(kit, word)));
    constexpr float kEdge = 8.0f;
    for (const auto& text : texts) {
        const auto badge = gui::WindowUtilities(kit).createOfferInfo(0.0f, 0.0f, text);
        world.mainStage->addChild(badge);
        auto& image = dynamic_cast<gui::GUI_Image&>(*badge->getChildAt(0));
        auto& label = dynamic_cast<platform::TextField&>(*badge->getChildAt(1));
        const auto* layout = label.layout();
        ASSERT_TRUE(layout && !layout->glyphs.empty()) << text;
        const platform::Matrix toPicture = label.transformationMatrixTo(&image);
        std::ostringstream off;
        for (const auto& glyph : layout->glyphs) {
            for (const auto& [gx, gy] : {std::pair{glyph.x, glyph.y}, std::pair{glyph.x + glyph.width, glyph.y},
                                        std::pair{glyph.x, glyph.y + glyph.height},
                                        std::pair{glyph.x + glyph.width, glyph.y + glyph.height}}) {
                const platform::Point at = toPicture.transform({gx, gy});
                for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, std::pair{-kEdge, 0.0f}, std::pair{kEdge, 0.0f},
                                            std::pair{0.0f, -kEdge}, std::pair{0.0f, kEdge}}) {
                    if (testsupport::alphaAt(*picture, {at.x + dx, at.y + dy}) < 250) {
                        off << " (" << static_cast<int>(at.x + dx) << "," << static_cast<int>(at.y + dy) << ")";
                    }
                }
            }
        }
        EXPECT_TRUE(off.str().empty()) << "'" << text << "' runs off the badge at" << off.str();
        badge->removeFromParent(true);
    }
}

// A pack row's reward items stand clear of its arrow: the arrow points from the items to the price
// button where there is room between them, and a row full of items has none.
TEST_P(MetaScreenshotTest, APackRowsArrowStandsClearOfItsItems) {
    if (!ready) GTEST_SKIP() << "the baked assets are not in the build tree";
    const struct {
        const char* reward;
        bool arrow;
    } cases[] = {{"keys_5", true},
                 {"keys_5, game_2000", true},
                 {"boost2_3, boost3_3, boost5_3", true},
                 {"prem_100, keys_10, game_5000, boost4_2", false}};
    for (const auto& c : cases) {
        gui::PackRow row(world.gui->kit, 0.0f, 0.0f, c.reward, "14.99 USD", nullptr);
        const auto arrow = row.getChildByName("arrow");
        ASSERT_TRUE(arrow) << c.reward;
        EXPECT_EQ(arrow->visible(), c.arrow) << c.reward;
        if (!arrow->visible()) continue;
        const platform::Rectangle arrowArea = arrow->bounds(&row);
        for (const auto& child : row.children()) {
            if (child->name() != "item") continue;
            EXPECT_TRUE(child->bounds(&row).intersection(arrowArea).isEmpty()) << c.reward << ": an item under the arrow";
        }
    }
}

// The shop's three tab captions read alike: one size for all, the one at which the longest fits.
TEST_P(MetaScreenshotTest, TheShopsTabCaptionsShareOneSize) {
    if (!ready) GTEST_SKIP() << "the baked assets are not in the build tree";
    auto& meta = *world.meta;
    meta_test::FakeMetaSeams seams;
    seams.android = false;
    seams.products = nlohmann::json::array(
        {{{"id", "g1"}, {"type", "gold"}, {"reward", "prem_50"}, {"status", ""}, {"price", "0.99 USD"}}});
    seams.plugInto(meta);
    meta.shop.createWidget();
    meta.shop.open();
    world.step(1.0);
    ASSERT_EQ(world.native.curScreen, "shop");
    const auto& kit = world.gui->kit;
    std::vector<float> sizes;
    std::vector<const platform::DisplayObject*> stack{world.mainStage.get()};
    while (!stack.empty()) {
        const auto* object = stack.back();
        stack.pop_back();
        if (const auto* sprite = dynamic_cast<const platform::Sprite*>(object)) {
            for (const auto& child : sprite->children()) stack.push_back(child.get());
        }
        auto* text = const_cast<platform::TextField*>(dynamic_cast<const platform::TextField*>(object));
        if (!text) continue;
        for (const char* key : {"SHOP_BOOSTERS", "SHOP_GOLD", "SHOP_PACKAGES"}) {
            if (text->text() == kit.text(key) && text->layout()) sizes.push_back(text->layout()->size);
        }
    }
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], sizes[1]);
    EXPECT_EQ(sizes[1], sizes[2]);
}

INSTANTIATE_TEST_SUITE_P(Languages, MetaScreenshotTest, ::testing::Values("en", "ru"),
                         [](const auto& param) { return param.param; });

} // namespace
