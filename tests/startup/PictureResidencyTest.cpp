// Which of the pictures that only some screens show are wanted in the renderer: the map's pages
// by the view's distance, hidden under a level, kept under the menu; the menu's background and
// the story's page while they show.

#include <gtest/gtest.h>

#include "app/PictureResidency.h"

namespace {

using app::LevelPhase;
using app::ResidencyScene;
using app::wantedPictures;

// Four pages 1920 high stacked, as the world map stands; the view is one screen.
ResidencyScene mapAt(float viewTop, LevelPhase level = LevelPhase::None, bool mapOnScreen = true) {
    ResidencyScene scene;
    scene.view = {0.0f, viewTop, 1080.0f, 1920.0f};
    for (int k = 0; k < 4; ++k) scene.mapPages.push_back({0.0f, 1920.0f * static_cast<float>(k), 1240.0f, 1920.0f});
    scene.mapOnScreen = mapOnScreen;
    scene.level = level;
    return scene;
}

TEST(PictureResidency, MapPagesWithinAScreenOfTheViewAreWanted) {
    struct Case {
        const char* what;
        ResidencyScene scene;
        std::vector<bool> pages;
    };
    const Case cases[] = {
        {"at the bottom, the first view", mapAt(5760), {false, false, true, true}},
        {"at the top", mapAt(0), {true, true, false, false}},
        {"on the second page", mapAt(1920), {true, true, true, false}},
        {"between two pages", mapAt(2880), {true, true, true, true}},
        {"a little above the bottom", mapAt(5700), {false, true, true, true}},
        {"under the menu (map layer hidden, no level)", mapAt(5760, LevelPhase::None, false), {false, false, true, true}},
        {"a level on the screen", mapAt(5760, LevelPhase::Playing, false), {false, false, false, false}},
        {"a level loading while the map still shows", mapAt(5760, LevelPhase::Playing, true), {false, false, true, true}},
        {"the won or failed window, or a quit", mapAt(5760, LevelPhase::Ending, false), {false, false, true, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(wantedPictures(c.scene).mapPages, c.pages) << c.what;
}

TEST(PictureResidency, NoMapNoPagesAndTheOtherPicturesFollowTheirScreens) {
    ResidencyScene scene;
    EXPECT_TRUE(wantedPictures(scene).mapPages.empty());
    EXPECT_FALSE(wantedPictures(scene).menuBackground);
    EXPECT_FALSE(wantedPictures(scene).story);
    scene.menuShown = true;
    scene.storyShown = true;
    scene.level = LevelPhase::Playing;
    EXPECT_TRUE(wantedPictures(scene).menuBackground);
    EXPECT_TRUE(wantedPictures(scene).story);
}

} // namespace
