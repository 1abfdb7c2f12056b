// The map screen as PLAY and the level controller open it: named, the map layer in front of the
// level layer, the darkening lifted before the music, the bars and an unseen story come, or, for
// a map rebuilt while a level was in front, a fade-in instead; the footer built once with its
// badges; the back key on the map leads to the main menu.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/MapGUI.h"
#include "gui/GUI_Button.h"
#include "gui/MenuAnimations.h"
#include "gui/Sound_Manager.h"
#include "kit/KitFixture.h"
#include "platform/display/Quad.h"
#include "platform/runtime/SoundPlayer.h"
#include "platform/sdl/MixerOutput.h"

namespace {

// The fixture is the recorder of the map screen's and the footer's seams.
class MapGUITest : public ::testing::Test, public app::MapGUISeam, public app::FooterSeam {
protected:
    // The layers start the opposite way round from what open() must leave, map hidden and level
    // shown, so the visibility checks cannot pass on the starting state. The level's track is set
    // for the same reason: mapMusic() stays false until the screen itself changes the music.
    MapGUITest() {
        for (auto& layer : {levelStage, mapStage}) world.mainStage->addChild(layer);
        mapStage->addChild(mapSprite);
        mapStage->setVisible(false);
        levelStage->setVisible(true);
        sound.handle_music("level"); // coming back from a level
    }
    bool mapMusic() const { return sound.last_track() == gui::Sound_Manager::trackForScreen("map", ""); }

    // The flag is set before the screen is built, so map() already answers null when withMap is
    // false. The screen works on the fixture's stages, sound and seams, so a test holds it as a
    // local that goes before them.
    std::unique_ptr<app::MapGUI> makeScreen(bool withMap = true) {
        mapBuilt = withMap;
        auto screen = std::make_unique<app::MapGUI>(app::MapGUIParts{*world.gui, *mapStage, *levelStage, sound, *this});
        screen->footer = this;
        return screen;
    }

    platform::Sprite* map() override { return mapBuilt ? mapSprite.get() : nullptr; }
    void resourceBarIn() override { ++barsIn; }
    void resourceBarOut() override { ++barsOut; }
    void showLvlFriends(int min, int max) override { friendsAsked.emplace_back(min, max); }
    int currentPart() const override { return part; }
    bool storySeen() const override { return storyWasSeen; }
    void startStory() override { ++stories; }
    void openMenu() override { ++menus; }

    void openSettings() override { opened.push_back("settings"); }
    void openSocial() override { opened.push_back("social"); }
    void openDaily() override { opened.push_back("daily"); }
    void openLocations() override { opened.push_back("locations"); }
    bool dailyReady() const override { return dailyIsReady; }
    // An empty optional and a count of zero are different answers here, and neither earns a badge.
    std::optional<std::size_t> requests() const override { return requestCount; }
    // The panel may exist without being on display, so it counts as shown only while it has a
    // parent.
    bool darkShown() {
        const auto& dark = world.gui->animations.darkPanel();
        return dark && dark->parent() != nullptr;
    }

    // Declaration order matters: the player and the sound manager are built from world.log, and
    // the sound manager from the player, so each must come after what it uses and is destroyed
    // before it.
    kit_test::KitWorld world;
    platform::SoundPlayer player{platform::openAudioOutput(world.log), world.log};
    gui::Sound_Manager sound{player, world.log};
    std::shared_ptr<platform::Sprite> levelStage = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> mapStage = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> mapSprite = std::make_shared<platform::Sprite>();
    bool mapBuilt = true;
    int barsIn = 0, barsOut = 0, stories = 0, menus = 0;
    int part = 0;
    bool storyWasSeen = true;
    bool dailyIsReady = false;
    std::optional<std::size_t> requestCount;
    std::vector<std::string> opened; // by the footer's buttons
    std::vector<std::pair<int, int>> friendsAsked;
};

TEST_F(MapGUITest, OpensFromDarkThenPlaysTheMapMusicSlidesTheBarsInAndStartsAnUnseenStory) {
    storyWasSeen = false;
    part = 1;
    auto screen = makeScreen();
    screen->open();
    EXPECT_EQ(world.native.curScreen, "map");
    EXPECT_TRUE(mapStage->visible());
    EXPECT_FALSE(levelStage->visible());
    EXPECT_TRUE(darkShown());
    EXPECT_EQ(barsIn, 0) << "the bars wait for the darkening to lift";
    EXPECT_FALSE(mapMusic());
    // Part 1 asks for levels 51 to 100: parts count from 0 and hold 50 levels, so the range runs
    // from 1 * 50 + 1 to 2 * 50.
    EXPECT_EQ(friendsAsked, (std::vector<std::pair<int, int>>{{51, 100}}));
    ASSERT_TRUE(screen->footerSpr);
    EXPECT_FLOAT_EQ(screen->footerSpr->y(), app::MapGUI::kParkedY);

    world.step(1.1);
    EXPECT_FALSE(darkShown());
    EXPECT_EQ(barsIn, 1);
    EXPECT_TRUE(mapMusic());
    EXPECT_EQ(stories, 1);
    // The footer starts its slide only after the darkening has lifted, so it needs this further
    // time. It ends its own height above the parked position.
    world.step(0.6);
    EXPECT_FLOAT_EQ(screen->footerSpr->y(), app::MapGUI::kParkedY - screen->footerHeight());
    EXPECT_EQ(screen->footerSpr->parent(), world.mainStage.get());
}

TEST_F(MapGUITest, AMapRebuiltOutOfSightFadesInWithoutTheDarkeningOrTheStoryButWithTheMapMusic) {
    storyWasSeen = false;
    // A fully transparent map sprite is what makes open() choose the fade-in. The story is left
    // unseen so that the zero at the end shows this path skips it, not that there was none to
    // start.
    mapSprite->setAlpha(0);
    auto screen = makeScreen();
    screen->open();
    EXPECT_FALSE(darkShown());
    // Half of a one-second fade, hence an alpha near 0.5; the bars come only when it is complete.
    world.step(0.5);
    EXPECT_NEAR(mapSprite->alpha(), 0.5f, 0.05f);
    EXPECT_EQ(barsIn, 0);
    world.step(0.6);
    EXPECT_FLOAT_EQ(mapSprite->alpha(), 1.0f);
    EXPECT_EQ(barsIn, 1);
    EXPECT_TRUE(mapMusic()) << "the level's track must not go on over the map";
    EXPECT_EQ(stories, 0);
}

TEST_F(MapGUITest, TheFooterIsBuiltOnceAndItsButtonsOpenTheirWindows) {
    auto screen = makeScreen();
    screen->open();
    // 1.7 seconds covers the lifting of the darkening and the footer's slide, so the child count
    // below is taken from a settled stage and can be compared with the one after the second
    // opening.
    world.step(1.7);
    const auto footer = screen->footerSpr;
    const auto children = world.mainStage->numChildren();
    screen->open();
    world.step(1.7);
    EXPECT_EQ(screen->footerSpr, footer);
    EXPECT_EQ(world.mainStage->numChildren(), children);
    for (const auto& button : {screen->settingsBut, screen->socialBut, screen->dailyBut, screen->locationsBut})
        button->handler();
    EXPECT_EQ(opened, (std::vector<std::string>{"settings", "social", "daily", "locations"}));

    // Without the seam the buttons do nothing and no badge shows.
    screen->footer = nullptr;
    dailyIsReady = true;
    screen->settingsBut->handler();
    screen->checkWarnings();
    EXPECT_EQ(opened.size(), 4u);
    EXPECT_FALSE(screen->hasBadge(*screen->dailyBut));
}

// One screen goes through the cases in order, so badges must disappear as well as appear: from
// {true, 1} to {false, 0} both have to go. An empty request list and an unknown one look the same.
TEST_F(MapGUITest, BadgesFollowTheDailyReadinessAndTheRequestListAtEveryCheck) {
    struct Case {
        bool daily;
        std::optional<std::size_t> requests;
        bool dailyBadge, socialBadge;
    };
    const Case cases[] = {
        {false, std::nullopt, false, false}, {true, std::nullopt, true, false}, {true, 0u, true, false},
        {false, 2u, false, true},            {true, 1u, true, true},            {false, 0u, false, false},
    };
    auto screen = makeScreen();
    screen->open();
    for (const Case& c : cases) {
        dailyIsReady = c.daily;
        requestCount = c.requests;
        screen->checkWarnings();
        screen->checkWarnings(); // a second check adds nothing
        EXPECT_EQ(screen->hasBadge(*screen->dailyBut), c.dailyBadge) << c.daily;
        EXPECT_EQ(screen->hasBadge(*screen->socialBut), c.socialBadge);
        // The button has one child of its own, so a badge makes two; a third would mean the
        // repeated check had stacked another.
        EXPECT_EQ(screen->dailyBut->numChildren(), c.dailyBadge ? 2 : 1) << "at most one badge";
        EXPECT_FALSE(screen->hasBadge(*screen->settingsBut));
        EXPECT_FALSE(screen->hasBadge(*screen->locationsBut));
    }
}

// Leaving runs in steps: the resource bar is sent out at once, the footer slides away, the screen
// darkens, and only then does the menu open and the map layer hide. There is no map sprite here,
// so the screen must also open and close while map() returns null.
TEST_F(MapGUITest, TheBackKeyOnTheMapSlidesTheBarsAwayDarkensAndOpensTheMenu) {
    auto screen = makeScreen(false);
    screen->open();
    world.step(1.7);
    world.native.onBackKey();
    EXPECT_EQ(barsOut, 1);
    EXPECT_EQ(menus, 0);
    world.step(0.6); // the footer's slide
    EXPECT_TRUE(darkShown());
    world.step(0.6);
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(mapStage->visible());
    EXPECT_GE(screen->footerSpr->y(), 1920.0f);
}

} // namespace
