// The kit demo screen driven in-process on a headless stage and drawn by the software painter:
// screenshots in English and Russian, every text drawn with no missing glyph, and the demo's
// window, toast and question doing what their buttons say.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "gui/GUI_Button.h"
#include "gui/KitDemo.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/display/TextField.h"

using gui::KitDemo;
using kit_test::KitWorld;

namespace {

// Half the layout size keeps drawing quick while every text stays readable.
constexpr float kScale = 0.5f;
const std::filesystem::path kShots = std::filesystem::path(CHAINPAW_BINARY_DIR) / "tests" / "kit" / "shots";

class KitDemoTest : public ::testing::TestWithParam<std::string> {
protected:
    KitDemoTest() : world(GetParam(), kScale) {
        world.stage->fonts().setLogSink([this](const std::string& message) { fontReports.push_back(message); });
        if (!world.loadBakedAssets()) return;
        ready = true;
        demo = std::make_unique<KitDemo>(*world.gui, *world.mainStage);
        std::filesystem::create_directories(kShots);
    }

    // Draws the stage, saves it and returns the picture's colour at a layout point.
    std::uint32_t shot(const std::string& name, platform::Point probe = {0, 0}) {
        world.stage->drawFrame(target.painter());
        target.savePng((kShots / ("kit_" + GetParam() + "_" + name + ".png")).string());
        return target.pixel(static_cast<int>(probe.x * kScale), static_cast<int>(probe.y * kScale));
    }

    // Every text field on the stage that shows its text fully, with nothing missing.
    void expectTextsWhole() { testsupport::expectTextsWhole(*world.stage, fontReports); }

    KitWorld world;
    std::vector<std::string> fontReports;
    bool ready = false;
    std::unique_ptr<KitDemo> demo;
    platform::OffscreenTarget target{540, 960};
};

TEST_P(KitDemoTest, TheKitScreenInEveryState) {
    if (!ready) GTEST_SKIP() << "the baked assets are not in the build tree";
    world.step(0.1);
    EXPECT_EQ(world.native.curScreen, "kit");
    expectTextsWhole();
    // The screen's background is the sky blue.
    EXPECT_EQ(shot("screen", {20, 1000}), 0x0082DDu);

    // The window button opens the shop window over the darkened screen.
    world.tap(KitDemo::kButtonX, KitDemo::kWindowButtonY);
    world.step(0.9); // the slide, then the balance bar's fade-in
    EXPECT_EQ(world.native.curScreen, "shop");
    expectTextsWhole();
    const std::uint32_t dark = shot("window", {20, 1000});
    EXPECT_LT(dark & 0xFF, 0x60u); // the backdrop darkens what is beside the window

    // A tap beside the window closes it through the dispatch.
    world.tap(20.0f, 1900.0f);
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "kit");

    world.tap(KitDemo::kButtonX, KitDemo::kToastButtonY);
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "message");
    expectTextsWhole();
    shot("toast");
    world.step(2.0);
    EXPECT_EQ(world.native.curScreen, "kit");
    world.step(0.5);

    world.tap(KitDemo::kButtonX, KitDemo::kQuestionButtonY);
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "question");
    expectTextsWhole();
    shot("question");
    // The question's left button is YES; tap it where it stands.
    auto yes = world.gui->messages.messageSpr()->getChildByName("yes");
    ASSERT_TRUE(yes);
    const auto box = yes->bounds(world.mainStage.get());
    world.tap(box.x + box.width / 2, box.y + box.height / 2);
    EXPECT_EQ(demo->lastAnswer(), "yes");
    world.step(0.6);
    EXPECT_EQ(world.native.curScreen, "kit");

    world.tap(KitDemo::kButtonX, KitDemo::kCreditsButtonY);
    world.step(0.6);
    expectTextsWhole();
    shot("credits");
}

INSTANTIATE_TEST_SUITE_P(Languages, KitDemoTest, ::testing::Values("en", "ru"),
                         [](const auto& param) { return param.param; });

} // namespace
