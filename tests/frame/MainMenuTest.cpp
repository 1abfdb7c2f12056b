// The main menu: its slides in and out, PLAY's way to the map, the back key that leaves, and the
// login reward paid once for the first social login made from the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "frame/FrameFixture.h"
#include "support/CaptionFit.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/frame/WIN_MainMenu.h"
#include "gui/WIN_Message.h"
#include "platform/display/Texture.h"

namespace {

// The fixture is the recorder of the menu's seam.
class MainMenuTest : public ::testing::Test, public gui::MenuSeam {
protected:
    explicit MainMenuTest(const std::string& languageCode = "en") : world(languageCode) {}

    gui::WIN_MainMenu& menu() {
        if (!menu_)
            menu_ = std::make_unique<gui::WIN_MainMenu>(gui::WIN_MainMenu::Parts{
                *world.gui, *menuStage, world.sound, world.frameRecord(), world.social, *this});
        return *menu_;
    }
    void creditGold(int n) override { gold += n; }
    void openMap() override { ++maps; }
    void quit() override { ++quits; }
    std::string label() const { return menu_->profileBut->tf()->text(); }

    frame_test::FrameWorld world;
    std::shared_ptr<platform::Sprite> menuStage = [this] {
        auto layer = std::make_shared<platform::Sprite>();
        world.mainStage->addChild(layer);
        return layer;
    }();
    std::unique_ptr<gui::WIN_MainMenu> menu_;
    int gold = 0, maps = 0, quits = 0;
};

TEST_F(MainMenuTest, TheFirstOpenSlidesTheElementsInAndPutsUpThePulsingLoginReward) {
    menu().open();
    EXPECT_EQ(world.native.curScreen, "menu");
    EXPECT_FLOAT_EQ(menu().logo->y(), gui::WIN_MainMenu::kLogoParkedY);
    EXPECT_FALSE(menu().reward) << "the reward waits for the profile button's slide";
    EXPECT_EQ(world.sound.last_track(), gui::Sound_Manager::trackForScreen("menu", ""));
    world.step(1.1);
    EXPECT_FLOAT_EQ(menu().logo->y(), gui::WIN_MainMenu::kLogoY);
    EXPECT_FLOAT_EQ(menu().playBut->x(), gui::WIN_MainMenu::kButtonsX);
    EXPECT_FLOAT_EQ(menu().profileBut->x(), gui::WIN_MainMenu::kButtonsX);
    EXPECT_FLOAT_EQ(menu().background()->alpha(), 1.0f);
    ASSERT_TRUE(menu().reward);
    EXPECT_EQ(menu().reward->parent(), menu().profileBut.get());
    const float scale = menu().reward->scaleX();
    world.step(0.3);
    EXPECT_NE(menu().reward->scaleX(), scale) << "the reward pulses";
    EXPECT_EQ(label(), world.gui->kit.text("LOGIN"));
}

TEST_F(MainMenuTest, PlayParksTheElementsDarkensOpensTheMapOnceAndTheNextOpenShowsTheRewardAgain) {
    menu().open();
    world.step(1.1);
    menu().playBut->handler();
    menu().playBut->handler(); // a second tap while leaving does nothing more
    world.step(0.55);
    EXPECT_FLOAT_EQ(menu().playBut->x(), gui::WIN_MainMenu::kPlayParkedX);
    EXPECT_EQ(maps, 0) << "the map waits for the darkening";
    world.step(0.6);
    EXPECT_EQ(maps, 1);
    EXPECT_FALSE(menuStage->visible());
    EXPECT_FALSE(menu().reward);

    world.native.curScreen = "map";
    menu().open();
    EXPECT_TRUE(menuStage->visible());
    world.step(2.2); // from dark, then the slides
    EXPECT_FALSE(world.darkShown());
    EXPECT_FLOAT_EQ(menu().playBut->x(), gui::WIN_MainMenu::kButtonsX);
    EXPECT_TRUE(menu().reward);
    EXPECT_EQ(maps, 1);
}

TEST_F(MainMenuTest, TheBackKeyOnTheMenuDarkensThenLeaves) {
    menu().open();
    world.step(1.1);
    world.native.onBackKey();
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(world.darkShown());
    world.step(0.6);
    EXPECT_EQ(quits, 1);
}

TEST_F(MainMenuTest, AFirstLoginFromTheMenuPaysOneGoldOnceAndLoadsThePhotoOnce) {
    menu().open();
    world.step(1.1);
    menu().profileBut->handler();
    EXPECT_EQ(world.logins, 1);
    EXPECT_EQ(gold, 0) << "nothing is paid before the login completes";
    world.connect(777);
    EXPECT_EQ(gold, 1);
    EXPECT_FALSE(menu().reward);
    EXPECT_EQ(label(), world.gui->kit.text("LOGOUT"));
    ASSERT_TRUE(menu().photo());
    EXPECT_TRUE(menu().photo()->visible());
    EXPECT_TRUE(world.listeners.empty()) << "the registration is dropped once the login is seen";

    menu().profileBut->handler(); // logout
    EXPECT_EQ(world.logouts, 1);
    EXPECT_EQ(world.record["provider"], "anonymous");
    EXPECT_EQ(label(), world.gui->kit.text("LOGIN"));
    EXPECT_FALSE(menu().photo()->visible());

    menu().profileBut->handler(); // login again
    world.connect(777);
    EXPECT_EQ(gold, 1) << "the reward is paid once";
    EXPECT_EQ(world.photoLoads, 1) << "the photo is loaded once and shown again later";
    EXPECT_TRUE(menu().photo()->visible());

    // The social id stays after a logout: no reward comes back on later opens.
    menu().profileBut->handler();
    world.native.curScreen = "map";
    menu().open();
    world.step(2.2);
    EXPECT_FALSE(menu().reward);
}

// While a login kept from an earlier run is being resumed, the menu shows the login the record
// holds (not LOGIN for a moment), a profile tap waits, and the resume's outcome shows once known.
TEST_F(MainMenuTest, WhileAKeptLoginResumesTheMenuShowsTheRecordsLoginThenTheOutcome) {
    const std::string login = world.gui->kit.text("LOGIN"), logout = world.gui->kit.text("LOGOUT");
    world.record["provider"] = "facebook";
    world.record["personalInfo"]["facebook"] = 4455;
    world.resuming = true;
    menu().open();
    world.step(1.1);
    EXPECT_EQ(label(), logout);
    menu().profileHandler();
    EXPECT_EQ(world.logins + world.logouts, 0) << "a tap waits for the resume";
    EXPECT_EQ(world.record["provider"], "facebook");

    struct Outcome {
        bool loggedIn;
        std::string caption;
    };
    for (const Outcome& o : {Outcome{true, logout}, Outcome{false, login}}) {
        world.resuming = false;
        world.loggedIn = o.loggedIn;
        menu().checkLogin();
        EXPECT_EQ(label(), o.caption) << (o.loggedIn ? "resumed" : "refused");
        world.resuming = true;
        menu().checkLogin();
        EXPECT_EQ(label(), logout) << "resuming again";
    }
    EXPECT_EQ(gold, 0) << "a resumed login is no first login";
}

TEST_F(MainMenuTest, AProfileTapOfflineOrOffAndroidShowsTheToastAndChangesNothing) {
    for (const auto& [online, android] : {std::pair{false, true}, std::pair{true, false}}) {
        world.online = online;
        world.android = android;
        menu_.reset();
        menu().open();
        world.step(1.1);
        menu().profileBut->handler();
        EXPECT_EQ(world.logins, 0);
        EXPECT_EQ(world.gui->messages.phase(), gui::WIN_Message::Phase::Opening);
        EXPECT_EQ(label(), world.gui->kit.text("LOGIN"));
        world.gui->messages.close();
        world.step(1.0);
    }
}

// The menu's captions in both languages, measured in the baked fonts: LOGIN beside the pulsing
// reward icon, LOGOUT beside the player's photo.
class MainMenuCaptions : public ::testing::WithParamInterface<std::string>, public MainMenuTest {
protected:
    MainMenuCaptions() : MainMenuTest(GetParam()) {}
};

TEST_P(MainMenuCaptions, EveryCaptionKeepsClearOfTheButtonsEdgesThePhotoAndTheRewardIcon) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    menu().open();
    world.step(1.1);
    ASSERT_TRUE(menu().reward);
    testsupport::expectCaptionsFit(*menuStage, "menu with the login reward");
    menu().profileBut->handler();
    world.connect(777);
    ASSERT_TRUE(menu().photo() && menu().photo()->visible());
    EXPECT_EQ(label(), world.gui->kit.text("LOGOUT"));
    testsupport::expectCaptionsFit(*menuStage, "menu with the photo");
    menu().profileBut->handler(); // logout: the photo hides and the caption has the whole button
    testsupport::expectCaptionsFit(*menuStage, "menu logged out");
}

// How far a colour lies from the nearest blend of two of the menu background's plain fills (the
// sky's two ends and the three hills), in RGB units.
float offTheGround(std::uint32_t rgb) {
    static constexpr std::uint32_t kFills[] = {0x0082DD, 0x7FD0FF, 0x7BD45A, 0x5BC236, 0x4AA82C};
    auto channels = [](std::uint32_t c) {
        return std::array<float, 3>{float((c >> 16) & 0xFF), float((c >> 8) & 0xFF), float(c & 0xFF)};
    };
    const auto p = channels(rgb);
    float best = 1e9f;
    for (auto a : kFills) {
        for (auto b : kFills) {
            const auto ca = channels(a), cb = channels(b);
            float along = 0.0f, length = 0.0f;
            for (int i = 0; i < 3; ++i) {
                along += (p[i] - ca[i]) * (cb[i] - ca[i]);
                length += (cb[i] - ca[i]) * (cb[i] - ca[i]);
            }
            const float t = length > 0.0f ? std::clamp(along / length, 0.0f, 1.0f) : 0.0f;
            float d = 0.0f;
            for (int i = 0; i < 3; ++i) d += std::pow(p[i] - (ca[i] + t * (cb[i] - ca[i])), 2.0f);
            best = std::min(best, std::sqrt(d));
        }
    }
    return best;
}

// The background's decorations (pieces, the paw) stand clear of PLAY and the profile button: round
// each button and under it the picture shows only sky and hills, so nothing peeks out from behind.
TEST_F(MainMenuTest, NoDecorationOfTheBackgroundPeeksFromBehindTheButtons) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    const auto picture =
        platform::Texture::fromPngFile(std::string(CHAINPAW_BINARY_DIR) + "/assets/textures/background_menu.png");
    ASSERT_TRUE(picture && picture->pixels());
    menu().open();
    world.step(1.1);
    const auto& page = *picture->pixels();
    const auto rgba = page.rgba();
    constexpr float kRoom = 24.0f;
    for (const auto& button : {menu().playBut, menu().profileBut}) {
        const platform::Rectangle face = button->getChildAt(0)->bounds(menuStage.get());
        int decorated = 0;
        for (float y = face.top() - kRoom; y < face.bottom() + kRoom; y += 2.0f) {
            for (float x = face.left() - kRoom; x < face.right() + kRoom; x += 2.0f) {
                const int px = static_cast<int>(x - gui::WIN_MainMenu::kBackgroundX);
                const int py = static_cast<int>(y - gui::WIN_MainMenu::kBackgroundY);
                if (px < 0 || py < 0 || px >= page.width() || py >= page.height()) continue;
                const std::size_t at = (static_cast<std::size_t>(py) * page.width() + px) * 4;
                const std::uint32_t rgb = (rgba[at] << 16) | (rgba[at + 1] << 8) | rgba[at + 2];
                if (offTheGround(rgb) > 12.0f) ++decorated;
            }
        }
        EXPECT_EQ(decorated, 0) << button->tf()->text() << ": decoration pixels round or under the button";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, MainMenuCaptions, ::testing::Values("en", "ru"));

} // namespace
