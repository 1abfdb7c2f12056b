// The map screen as the start gate and the level controller open it: named, the map layer in
// front of the level layer, the darkening lifted before the music and the resource bar come, or,
// for a map rebuilt while a level was in front, a fade-in instead; the back key on the map.

#include <gtest/gtest.h>

#include "app/MapScreen.h"
#include "gui/MenuAnimations.h"
#include "gui/Sound_Manager.h"
#include "kit/KitFixture.h"
#include "platform/display/Quad.h"
#include "platform/runtime/SoundPlayer.h"

namespace {

class MapScreenTest : public ::testing::Test {
protected:
    MapScreenTest() {
        for (auto& layer : {levelStage, mapStage}) world.mainStage->addChild(layer);
        mapStage->addChild(map);
        mapStage->setVisible(false);
        levelStage->setVisible(true);
        sound.handle_music("level"); // coming back from a level
    }
    bool mapMusic() const { return sound.last_track() == gui::Sound_Manager::trackForScreen("map", ""); }

    app::MapScreen makeScreen(bool withMap = true) {
        return app::MapScreen({*world.gui, *mapStage, *levelStage, sound,
                               [this, withMap] { return withMap ? map.get() : nullptr; },
                               [this] { ++barsIn; }, [this] { ++quits; }});
    }
    bool darkShown() {
        const auto& dark = world.gui->animations.darkPanel();
        return dark && dark->parent() != nullptr;
    }

    kit_test::KitWorld world;
    platform::SoundPlayer player{world.log};
    gui::Sound_Manager sound{player, world.log};
    std::shared_ptr<platform::Sprite> levelStage = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> mapStage = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> map = std::make_shared<platform::Sprite>();
    int barsIn = 0;
    int quits = 0;
};

TEST_F(MapScreenTest, OpensFromDarkThenPlaysTheMapMusicAndSlidesTheBarIn) {
    app::MapScreen screen = makeScreen();
    screen.open();
    EXPECT_EQ(world.native.curScreen, "map");
    EXPECT_TRUE(mapStage->visible());
    EXPECT_FALSE(levelStage->visible());
    EXPECT_TRUE(darkShown());
    EXPECT_EQ(barsIn, 0) << "the bar waits for the darkening to lift";
    EXPECT_FALSE(mapMusic());

    world.step(1.1);
    EXPECT_FALSE(darkShown());
    EXPECT_EQ(barsIn, 1);
    EXPECT_TRUE(mapMusic());
}

TEST_F(MapScreenTest, AMapRebuiltOutOfSightFadesInWithoutTheDarkeningOrTheMusic) {
    map->setAlpha(0);
    app::MapScreen screen = makeScreen();
    screen.open();
    EXPECT_FALSE(darkShown());
    world.step(0.5);
    EXPECT_NEAR(map->alpha(), 0.5f, 0.05f);
    EXPECT_EQ(barsIn, 0);
    world.step(0.6);
    EXPECT_FLOAT_EQ(map->alpha(), 1.0f);
    EXPECT_EQ(barsIn, 1);
    EXPECT_FALSE(mapMusic());
}

TEST_F(MapScreenTest, TheBackKeyOnTheMapLeavesSinceThereIsNoMenuYet) {
    app::MapScreen screen = makeScreen(false);
    screen.open();
    world.step(1.1);
    world.native.onBackKey();
    EXPECT_EQ(quits, 1);
}

} // namespace
