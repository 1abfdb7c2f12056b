// The update screen: its layout in the layout space, and a tap anywhere opening the store page.
#include "internetServices/UpdateScreen.h"

#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/display/Touch.h"

#include <gtest/gtest.h>

namespace {

// Builds the screen at 1080 by 1920 and checks first its panel and text box, then taps driven
// through hitTest and dispatchTouch, with a callback that collects the pages opened.
TEST(UpdateScreen, FullScreenBlueWithTheTextInItsBox) {
    auto screen = internetServices::UpdateScreen::create(1080, 1920, "TOO OLD", "https://store.test/app", {});
    EXPECT_EQ(screen->panel()->color(), 0x0082DDu);
    EXPECT_FLOAT_EQ(screen->panel()->quadWidth(), 1080);
    EXPECT_FLOAT_EQ(screen->panel()->quadHeight(), 1920);
    const auto& text = screen->message();
    EXPECT_EQ(text->text(), "TOO OLD");
    EXPECT_FLOAT_EQ(text->fontSize(), 75);
    // The box is centred by proportion: 108 is a tenth of 1080 and 864 is eight tenths, 480 is a
    // quarter of 1920 and 960 is half.
    EXPECT_FLOAT_EQ(text->x(), 108);
    EXPECT_FLOAT_EQ(text->y(), 480);
    EXPECT_FLOAT_EQ(text->boxWidth(), 864);
    EXPECT_FLOAT_EQ(text->boxHeight(), 960);
    // White on the blue, like every text on colour: with a dark ring.
    ASSERT_TRUE(text->dropShadow());
    EXPECT_GT(text->dropShadow()->outline, 0.0f);
}

TEST(UpdateScreen, TapAnywhereOpensTheStorePage) {
    std::vector<std::string> opened;
    auto screen = internetServices::UpdateScreen::create(1080, 1920, "TOO OLD", "https://store.test/app",
                                                         [&](const std::string& page) { opened.push_back(page); });
    // Two points near opposite corners and one at the centre stand for anywhere.
    for (platform::Point at : {platform::Point{5, 5}, platform::Point{540, 960}, platform::Point{1070, 1910}}) {
        auto hit = screen->hitTest(at);
        ASSERT_TRUE(hit) << at.x << "," << at.y;
        // A tap is a Began and an Ended sent to the same hit object; three taps must give exactly
        // three pages.
        platform::TouchEvent began(platform::TouchPhase::Began, at, at, hit);
        hit->dispatchTouch(began);
        platform::TouchEvent ended(platform::TouchPhase::Ended, at, at, hit);
        hit->dispatchTouch(ended);
    }
    EXPECT_EQ(opened, (std::vector<std::string>(3, "https://store.test/app")));
}

} // namespace
