// The world map of location 0 built from the baked bundle on a headless stage: buttons by the
// player's progress, taps, the win reload, friends' frames, where the map is shown, and a frame
// drawn and saved for a person to look at (tests/locations/shots/).

#include <gtest/gtest.h>

#include <filesystem>

#include "LocationsFixture.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Text.h"
#include "records/DefaultTables.h"
#include "internetServices/location/WorldMap.h"
#include "kit/KitFixture.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/BackgroundWork.h"
#include "platform/runtime/Random.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/timeline/TimelineConverter.h"

namespace {

using nlohmann::json;

const std::filesystem::path kAssets = std::filesystem::path(CHAINPAW_BINARY_DIR) / "assets";
const std::filesystem::path kShots = std::filesystem::path(CHAINPAW_BINARY_DIR) / "tests" / "locations" / "shots";

// The fixture is the recorder of the map's three seams.
class WorldMapTest : public ::testing::Test,
                     public internetServices::MapLevelEntry,
                     public internetServices::MapScreens,
                     public internetServices::MapFriends {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kAssets / "location_0.zip") || !kit.loadBakedAssets())
            GTEST_SKIP() << "the baked assets are not in the build tree";
        userData = {{"lvlInfo", {{"maxLvl", 7}}}};
        for (int level = 1; level < 7; ++level) userData["lvlInfo"]["lvl_" + std::to_string(level)] = {{"stars", level % 4}};
        location = std::make_unique<internetServices::Location>(
            internetServices::LocationWorld{storage, package, files, assetsLocation, kit.log, table, userData,
                                            "http://bucket", unpacks},
            internetServices::LocationHooks{{}, [this] { map->build(); }});
        map = std::make_unique<internetServices::WorldMap>(
            internetServices::WorldMapWorld{*kit.gui, assetsLocation, *kit.juggler, effects, *mapStage, *location,
                                            userData, &converter},
            hooks());
        kit.mainStage->addChild(mapStage);
        location->loadLocation();
        unpacks.finishAll();
        assetsLocation.finishLoading();
        ASSERT_EQ(location->map->numChildren(), 4 + 7 + 50) << "tiles, particle effects and buttons";
    }

    internetServices::WorldMapHooks hooks() { return {this, this, this}; }

    void setCurLvl(int level) override { curLvl = level; }
    int energy() const override { return energyLeft; }
    bool energyUnlimited() const override { return false; }
    void openEnergyWindow(const std::string& caller) override { opened.push_back("energy:" + caller); }
    void openStartWindow() override { opened.push_back("start"); }

    bool isFirstTime() const override { return firstTime; }
    void onFirstBuild() override { ++firstBuilds; }
    void fadeOutSpinner() override { ++spinnerFades; }
    void slideBarsIn() override { ++barSlides; }
    void slideBarsAway(std::function<void()> after) override {
        steps.push_back("bars");
        kit.juggler->delayCall(after, 0.5); // the footer's slide
    }
    void fadeInSpinner() override { steps.push_back("spinner"); }
    std::shared_ptr<platform::DisplayObject> mergeCover() override { return standingCover; }
    void mergeCoverRemoved() override {
        ++coverRemovals;
        standingCover = nullptr;
    }
    bool storySeen() const override { return storyWasSeen; }
    void startStory() override { ++stories; }

    bool isAndroid() const override { return android; }
    bool isSocialLoggedIn() const override { return loggedIn; }
    std::string socialId() const override { return "1234"; }
    std::string socialToken() const override { return "social-token"; }
    void getUserPhoto(const std::shared_ptr<platform::Sprite>& container, const std::string& linc, float size,
                      float radius, float x, float y) override {
        photos.push_back({container.get(), linc, size, radius, x, y});
    }

    const platform::Texture* face(int level) const {
        const auto& button = map->levelButtons()[static_cast<std::size_t>(level - 1)];
        return std::dynamic_pointer_cast<platform::Image>(button->getChildAt(0))->texture().get();
    }
    const platform::Texture* picture(const char* name) const { return kit.gui->kit.texture(name).get(); }
    // The number of stars drawn on a button: the images of its star group.
    int starsOn(int level) const {
        const auto& button = map->levelButtons()[static_cast<std::size_t>(level - 1)];
        if (button->numChildren() < 3) return 0;
        return static_cast<const platform::Sprite&>(*button->getChildAt(2)).numChildren();
    }
    // A text shown anywhere on the stage (the toast's, say).
    bool showsText(const std::string& text) const {
        std::vector<const platform::DisplayObject*> stack{kit.stage.get()};
        while (!stack.empty()) {
            const platform::DisplayObject* object = stack.back();
            stack.pop_back();
            if (auto field = dynamic_cast<const platform::TextField*>(object); field && field->text() == text) return true;
            if (auto sprite = dynamic_cast<const platform::Sprite*>(object))
                for (const auto& child : sprite->children()) stack.push_back(child.get());
        }
        return false;
    }
    void shot(const std::string& name) {
        std::filesystem::create_directories(kShots);
        kit.stage->drawFrame(target.painter());
        target.savePng((kShots / (name + ".png")).string());
    }

    struct Photo {
        const platform::DisplayObject* container;
        std::string linc;
        float size, radius, x, y;
        bool operator==(const Photo&) const = default;
    };
    std::vector<Photo> photos;
    std::shared_ptr<platform::DisplayObject> standingCover; // the account merge's
    int coverRemovals = 0, stories = 0;
    bool storyWasSeen = false;
    kit_test::KitWorld kit;
    locations_test::TempFolder privateFolder;
    platform::FileRoot storage{privateFolder.path(), false};
    platform::FileRoot package{kAssets, true};
    records::Utilities files{storage, locations_test::kFileKey, kit.log};
    platform::AssetStore assetsLocation{kit.log};
    platform::BackgroundWork unpacks;
    records::Configurator table{"locations", records::defaultMapData("http://bucket")};
    json userData;
    platform::Random effects{7};
    std::shared_ptr<platform::Sprite> mapStage = std::make_shared<platform::Sprite>();
    platform::TimelineConverter converter;
    std::unique_ptr<internetServices::Location> location;
    std::unique_ptr<internetServices::WorldMap> map;
    platform::OffscreenTarget target{1080, 1920};
    int curLvl = 0;
    int energyLeft = 5;
    int firstBuilds = 0;
    bool android = false;
    bool firstTime = true;
    int spinnerFades = 0;
    int barSlides = 0;
    bool loggedIn = false;
    std::vector<std::string> opened;
    std::vector<std::string> steps; // of a location change
};

TEST_F(WorldMapTest, ButtonsShowTheProgressWithStarsOnPassedLevels) {
    for (int level = 1; level <= 50; ++level) {
        const char* expected = level < 7 ? "starter_open" : level == 7 ? "starter_current" : "starter_close";
        EXPECT_EQ(face(level), picture(expected)) << level;
        EXPECT_EQ(starsOn(level), level < 7 ? level % 4 : 0) << level;
    }
    // Centred on the table's positions: level 1 at "1048x7406".
    const auto& first = map->levelButtons()[0];
    EXPECT_EQ(first->x(), 1048);
    EXPECT_EQ(first->y(), 7406);
    EXPECT_EQ(first->pivotX(), 80);
    EXPECT_EQ(first->pivotY(), 80);
    EXPECT_EQ(first->tf()->text(), "1");
    EXPECT_EQ(map->emitters().size(), 7u);
    EXPECT_EQ(firstBuilds, 1);
}

// The stars of a passed level read at a glance on the map: each as wide as the gap between two
// star spots, whatever the size the star picture was drawn at, and the group inside the button.
TEST_F(WorldMapTest, StarsOnAButtonAreDrawnAsWideAsTheirSpacing) {
    const auto& button = map->levelButtons()[2]; // level 3, three stars
    ASSERT_EQ(starsOn(3), 3);
    const auto& group = static_cast<const platform::Sprite&>(*button->getChildAt(2));
    for (const auto& star : group.children()) {
        const platform::Rectangle box = star->bounds(button.get());
        EXPECT_NEAR(box.width, 44.0f, 0.5f);
        EXPECT_GE(box.x, 0.0f);
        EXPECT_LE(box.x + box.width, face(3)->width());
    }
}

TEST_F(WorldMapTest, TheMapOpensAtItsBottomUnderEverythingOnTheMapLayer) {
    EXPECT_EQ(mapStage->getChildIndex(location->map.get()), 0);
    EXPECT_EQ(location->map->y(), 1920 - 4 * 1920);
    // The tiles are wider than the screen and stand centred, so that every button, level 1's
    // (1048 +- 80) included, lies on the screen with room to spare.
    EXPECT_EQ(location->map->x(), -80);
    for (const auto& button : map->levelButtons()) {
        const float left = location->map->x() + button->x() - button->pivotX();
        EXPECT_GE(left, 24.0f) << button->tf()->text();
        EXPECT_LE(left + 2 * button->pivotX(), 1080.0f - 24.0f) << button->tf()->text();
    }
    kit.step(0.5); // the particle effects run on the frame clock
    shot("location_0_bottom");
    location->map->setY(0);
    kit.step(0.5);
    shot("location_0_top");
}

TEST_F(WorldMapTest, DraggingTheGroundScrollsTheMapWithinItsBand) {
    kit.stage->injectTouch(platform::TouchPhase::Began, 60, 1500);
    kit.stage->injectTouch(platform::TouchPhase::Moved, 60, 1600);
    kit.stage->injectTouch(platform::TouchPhase::Moved, 60, 1700);
    kit.stage->injectTouch(platform::TouchPhase::Ended, 60, 1700);
    EXPECT_GT(location->map->y(), 1920 - 4 * 1920);
    kit.step(2.0); // any glide ends inside the band
    EXPECT_LE(location->map->y(), 0);
    // A drag past the bottom stops at the bottom.
    kit.stage->injectTouch(platform::TouchPhase::Began, 60, 1500);
    kit.stage->injectTouch(platform::TouchPhase::Moved, 60, 500);
    kit.stage->injectTouch(platform::TouchPhase::Ended, 60, 500);
    kit.step(2.0);
    EXPECT_EQ(location->map->y(), 1920 - 4 * 1920);
}

TEST_F(WorldMapTest, ADragThatBeginsOnALevelButtonScrollsAndOpensNothing) {
    const float mapY = location->map->y();
    kit.stage->injectTouch(platform::TouchPhase::Began, 414, 6646 - 5760);
    kit.stage->injectTouch(platform::TouchPhase::Moved, 414, 6646 - 5760 + 80);
    kit.stage->injectTouch(platform::TouchPhase::Ended, 414, 6646 - 5760 + 80);
    EXPECT_FLOAT_EQ(location->map->y(), mapY + 80) << "the map followed the finger";
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(curLvl, 0);
}

TEST_F(WorldMapTest, TapsChooseOpenLevelsAndRefuseClosedOnes) {
    // A real tap on the button of level 7, as it stands on screen.
    kit.tap(414, 6646 - 5760);
    EXPECT_EQ(curLvl, 7);
    EXPECT_EQ(location->currentLocalLevel, 6);
    EXPECT_EQ(opened, std::vector<std::string>{"start"});

    energyLeft = 0;
    map->levelButtons()[6]->handler();
    EXPECT_EQ(opened.back(), "energy:preWin");

    map->levelButtons()[7]->handler(); // level 8 is closed
    EXPECT_EQ(curLvl, 7);
    EXPECT_EQ(location->currentLocalLevel, 6);
    EXPECT_EQ(opened.size(), 2u);
    kit.step(0.6);
    EXPECT_EQ(kit.native.curScreen, "message");
    EXPECT_TRUE(showsText("THIS LEVEL IS STILL LOCKED"));
}

TEST_F(WorldMapTest, WinReloadRedrawsOnlyWhatTheWinChanged) {
    // Level 7 won with two stars: the record moved maxLvl to 8.
    location->currentLocalLevel = 6;
    userData["lvlInfo"]["maxLvl"] = 8;
    userData["lvlInfo"]["lvl_7"] = {{"stars", 2}};
    map->levelWinReload(7);
    EXPECT_EQ(face(7), picture("starter_open"));
    EXPECT_EQ(starsOn(7), 2);
    EXPECT_EQ(face(8), picture("starter_current"));
    EXPECT_EQ(face(9), picture("starter_close"));

    // Level 3 replayed for three stars: only its star group changes.
    location->currentLocalLevel = 2;
    userData["lvlInfo"]["lvl_3"] = {{"stars", 3}};
    const int childrenBefore = map->levelButtons()[2]->numChildren();
    map->levelWinReload(3);
    EXPECT_EQ(starsOn(3), 3);
    EXPECT_EQ(map->levelButtons()[2]->numChildren(), childrenBefore);
    EXPECT_EQ(face(8), picture("starter_current"));
}

TEST_F(WorldMapTest, FriendsGetOneFramePerLevelOverItsButton) {
    map->showFriendMarks(R"([{"lvl": 5, "img": "a"}, {"lvl": 5, "img": "b"}, {"lvl": 3, "img": "c"},
                             {"lvl": 77, "img": "elsewhere"}])");
    ASSERT_EQ(map->friendFrames().size(), 2u);
    const auto& frame = map->friendFrames()[0];
    const auto& button = map->levelButtons()[4];
    EXPECT_FLOAT_EQ(frame->x() + frame->width() / 2, button->x());
    EXPECT_FLOAT_EQ(frame->y(), button->y() - 1.45f * frame->height());
    EXPECT_EQ(location->map->getChildIndex(frame.get()), location->map->numChildren() - 2); // on top
    // Each frame takes its friend's photo: a square of 80% of its width, 10% in, square corners.
    ASSERT_EQ(photos.size(), 2u);
    const float w = frame->width();
    EXPECT_EQ(photos[0], (Photo{frame.get(), "a", 0.8f * w, 0.0f, 0.1f * w, 0.1f * w}));
    EXPECT_EQ(photos[1].linc, "c");
}

TEST_F(WorldMapTest, FriendsFramesAreReplacedNotPiledUpAtEveryAnswer) {
    const std::string answer = R"([{"lvl": 5, "img": "a"}, {"lvl": 3, "img": "c"}])";
    map->showFriendMarks(answer);
    const int children = location->map->numChildren();
    map->showFriendMarks(answer);
    map->showFriendMarks(R"([{"lvl": 9, "img": "d"}])");
    ASSERT_EQ(map->friendFrames().size(), 1u);
    EXPECT_EQ(location->map->numChildren(), children - 1) << "the frames of earlier answers are gone";
    EXPECT_EQ(map->friendFrames()[0]->name(), "d");
}

TEST_F(WorldMapTest, FriendsAreAskedForOnlyOnAndroidWhenOnlineAndLoggedIn) {
    locations_test::FakeRequests requests;
    map->setFriendsEndpoint(&requests, "http://web/lvl");
    struct Case {
        bool android, online, loggedIn;
    };
    for (const Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        android = c.android;
        requests.online = c.online;
        loggedIn = c.loggedIn;
        map->showLvlFriends(1, 50);
        EXPECT_TRUE(requests.sent.empty());
    }
    android = loggedIn = requests.online = true;
    map->showLvlFriends(1, 50);
    ASSERT_EQ(requests.sent.size(), 1u);
    EXPECT_EQ(requests.sent.front().url, "http://web/lvl");
    EXPECT_EQ(json::parse(requests.sent.front().body),
              (json{{"id", "1234"}, {"token", "social-token"}, {"minLvl", 1}, {"maxLvl", 50}}));
    requests.answer(R"([{"lvl": 2, "img": "x"}])");
    EXPECT_EQ(map->friendFrames().size(), 1u);
    map->showLvlFriends(1, 50);
    requests.failOldest(); // no answer: no frames, nothing reported
    EXPECT_EQ(map->friendFrames().size(), 1u);
}

TEST_F(WorldMapTest, PortalsLeadBetweenLocationsAndOpenTheRightEnd) {
    // Two locations; the second is downloaded (its bundle is location 0's pictures and levels).
    json data = table.data()["data"];
    data[0]["portalsCoordinates"] = {"", "752x220"};
    json park = data[0];
    park["name"] = "PARK";
    park["linc"] = "http://bucket/o/locations%2Fpark.zip?alt=media";
    park["portalsCoordinates"] = {"236x7340", "700x300"};
    data.push_back(park);
    ASSERT_TRUE(table.replace({{"v", 3}, {"data", data}}));
    locations_test::FakeRequests requests;
    requests.online = true;
    location->setRequests(&requests);

    // Through the portal to the next location: its map opens at its bottom.
    location->loadLocation(0);
    assetsLocation.finishLoading();
    ASSERT_TRUE(map->portal(1));
    EXPECT_FALSE(map->portal(0));
    EXPECT_EQ(map->portal(1)->tf()->text(), "PARK");
    EXPECT_EQ(map->portal(1)->x(), 752);
    map->portal(1)->handler();
    ASSERT_EQ(requests.sent.size(), 1u);
    const auto bundle = package.readBytes("location_0.zip");
    requests.answer(std::string(bundle->begin(), bundle->end()));
    unpacks.finishAll();
    assetsLocation.finishLoading();
    EXPECT_EQ(location->currentPart, 1);
    EXPECT_EQ(location->vector, "up");
    EXPECT_EQ(location->map->y(), 1920 - 4 * 1920);
    EXPECT_EQ(map->firstLevel(), 51);
    EXPECT_EQ(map->levelButtons()[0]->tf()->text(), "51");
    ASSERT_TRUE(map->portal(0));
    EXPECT_EQ(map->portal(0)->tf()->text(), "SUBURB");
    // The last location's portal onward has no label and leads nowhere yet.
    ASSERT_TRUE(map->portal(1));
    EXPECT_FALSE(map->portal(1)->tf());
    map->portal(1)->handler();
    EXPECT_EQ(location->currentPart, 1);
    EXPECT_EQ(location->vector, "up");
    kit.step(0.6);
    EXPECT_TRUE(showsText("A NEW LOCATION IS COMING SOON"));
    kit.step(3.0);

    // Back through the portal to the previous one, cached: its map opens at its top.
    requests.online = false;
    map->portal(0)->handler();
    assetsLocation.finishLoading();
    EXPECT_EQ(location->currentPart, 0);
    EXPECT_EQ(location->vector, "down");
    EXPECT_EQ(location->map->y(), 0);
    EXPECT_TRUE(requests.sent.empty());

    // Offline, the next location is cached now too; with its folder gone the portal refuses.
    storage.removeTree("map/location_1");
    map->portal(1)->handler();
    EXPECT_EQ(location->currentPart, 0);
    kit.step(0.6);
    EXPECT_EQ(kit.native.curScreen, "message");
    EXPECT_TRUE(showsText("NO INTERNET CONNECTION"));
}

TEST_F(WorldMapTest, DecorationsArriveOnTopAndFadeIn) {
    converter.finishAll();
    const int count = location->map->numChildren();
    ASSERT_EQ(count, 4 + 7 + 50 + 11) << "one clip per entry of the table's decorations";
    auto car = std::dynamic_pointer_cast<platform::TimelineClip>(location->map->getChildAt(4 + 7 + 50));
    ASSERT_TRUE(car);
    EXPECT_EQ(car->timelineName(), "car1");
    EXPECT_EQ(car->x(), 366);
    EXPECT_EQ(car->y(), 1592);
    EXPECT_EQ(car->alpha(), 0.0f);
    EXPECT_TRUE(car->isPlaying());
    kit.step(1.1);
    EXPECT_EQ(car->alpha(), 1.0f);
    // After a level the clips are made anew, not added twice.
    map->loadDecorations();
    converter.finishAll();
    EXPECT_EQ(location->map->numChildren(), count);
    EXPECT_TRUE(car->disposed());
    kit.step(1.1);
    shot("location_0_decorations");
}

TEST_F(WorldMapTest, ARebuildAfterAnAccountMergeFadesTheCoverOutThenShowsFriendsAndTheUnseenStory) {
    firstTime = false;
    android = loggedIn = true;
    locations_test::FakeRequests requests;
    requests.online = true;
    map->setFriendsEndpoint(&requests, "http://web/lvl");
    for (const bool seen : {false, true}) {
        SCOPED_TRACE(seen ? "story seen" : "story not seen");
        standingCover = std::make_shared<platform::Quad>(1080.0f, 1920.0f, 0x0082DDu);
        const auto cover = standingCover;
        kit.mainStage->addChild(cover);
        storyWasSeen = seen;
        coverRemovals = stories = 0;
        requests.sent.clear();
        kit.native.curScreen = "social";
        location->loadLocation(0);
        assetsLocation.finishLoading();
        EXPECT_EQ(cover->parent(), kit.mainStage.get()) << "the cover stands while it fades";
        kit.step(0.6);
        EXPECT_EQ(cover->parent(), nullptr);
        EXPECT_EQ(coverRemovals, 1);
        EXPECT_EQ(kit.native.curScreen, "map");
        EXPECT_EQ(stories, seen ? 0 : 1);
        ASSERT_EQ(requests.sent.size(), 1u) << "friends are asked for this location's levels";
        EXPECT_EQ(json::parse(requests.sent.front().body)["minLvl"], 1);
        EXPECT_EQ(json::parse(requests.sent.front().body)["maxLvl"], 50);
    }
    // Without a cover a rebuild asks for nothing of the kind.
    requests.sent.clear();
    coverRemovals = stories = 0;
    location->loadLocation(0);
    assetsLocation.finishLoading();
    kit.step(0.6);
    EXPECT_EQ(coverRemovals, 0);
    EXPECT_TRUE(requests.sent.empty());
}

// On the map screen a rebuilt map fades in and the bars slide back; under a level it waits at
// alpha 0 for the map screen to fade it in; under the main menu it stands ready for the map
// screen to open, with no bar sliding over the menu.
TEST_F(WorldMapTest, ARebuildFadesTheMapInOnlyOnTheMapScreen) {
    firstTime = false;
    struct Case {
        const char* screen;
        float alphaAtBuild;
        float alphaAfter;
        int barSlides;
    };
    for (const Case& c : {Case{"map", 0.0f, 1.0f, 1}, Case{"level", 0.0f, 0.0f, 0}, Case{"menu", 1.0f, 1.0f, 0}}) {
        SCOPED_TRACE(c.screen);
        kit.native.curScreen = c.screen;
        spinnerFades = barSlides = 0;
        location->loadLocation(0);
        assetsLocation.finishLoading();
        EXPECT_EQ(firstBuilds, 1); // only the first build hands over to the start gate
        EXPECT_EQ(spinnerFades, 1);
        EXPECT_EQ(location->map->alpha(), c.alphaAtBuild);
        EXPECT_EQ(mapStage->getChildIndex(location->map.get()), 0);
        EXPECT_EQ(mapStage->numChildren(), 1); // the old map is gone
        kit.step(1.1);
        EXPECT_EQ(location->map->alpha(), c.alphaAfter);
        EXPECT_EQ(barSlides, c.barSlides);
    }
}

TEST_F(WorldMapTest, ALocationChangeTakesTheShownMapAwayFirst) {
    map = std::make_unique<internetServices::WorldMap>(
        internetServices::WorldMapWorld{*kit.gui, assetsLocation, *kit.juggler, effects, *mapStage, *location, userData},
        hooks());
    location->setHooks({[&](std::function<void()> after) { map->takeMapAway(std::move(after)); },
                        [&] { steps.push_back("build"); }});
    const auto shown = location->map;
    location->loadLocation(0);
    EXPECT_EQ(steps, std::vector<std::string>{"bars"});
    kit.step(0.55);
    EXPECT_FALSE(shown->disposed());
    EXPECT_LT(shown->alpha(), 1.0f); // fading
    kit.step(0.5);
    EXPECT_TRUE(shown->disposed());
    assetsLocation.finishLoading();
    EXPECT_EQ(steps, (std::vector<std::string>{"bars", "spinner", "build"}));
}

TEST_F(WorldMapTest, ParticlesAreMadeAnewWithoutDuplicates) {
    const auto before = map->emitters()[0];
    map->loadParticles();
    EXPECT_NE(map->emitters()[0], before);
    EXPECT_EQ(before->parent(), nullptr);
    EXPECT_EQ(location->map->numChildren(), 4 + 7 + 50);
}

} // namespace
