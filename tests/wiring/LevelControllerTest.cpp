// The level controller over a headless kit, with the meta-game and the player record as
// recorders: what a win grants and in which order, what a loss books, when energy is taken and
// given back, the exit question, and closing back to the map or into a restart. The level on
// the board is the real one, built from the shipped level 1.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/level/StarGrants.h"
#include "app/level/WIN_Level.h"
#include "gui/GUI_Button.h"
#include "kit/KitFixture.h"
#include "platform/display/TextField.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

nlohmann::json shippedLevel(int n) {
    std::ifstream in(std::string(CHAINPAW_SOURCE_DIR) + "/assets/locations/location_0/level_" + std::to_string(n));
    return nlohmann::json::parse(in);
}

TEST(StarGrants, PayOnlyForStarsAboveTheStoredOnes) {
    struct Case {
        int stored, earned;
        app::StarGrants grants;
    };
    const Case cases[] = {
        {0, 3, {3, 150}}, // first win with three stars
        {3, 2, {0, 0}},   // a later, poorer win
        {2, 3, {1, 50}},  // one star better
        {1, 1, {0, 0}},
        {0, 1, {1, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::starGrants(c.stored, c.earned), c.grants) << c.stored << " -> " << c.earned;
}

// The fixture is the controller's seams: each records what it was asked.
class LevelController : public ::testing::Test,
                        public app::LevelLoader,
                        public app::LevelWallets,
                        public app::LevelRecord,
                        public app::LevelScreens {
protected:
    LevelController() {
        world.mainStage->addChild(levelStage);
        levelStage->setVisible(false);
        world.native.curScreen = "map";
        controller = std::make_unique<app::WIN_Level>(*world.gui, *levelStage, hooks());
    }

    app::LevelHooks hooks() { return {*this, *this, *this, *this}; }

    void loading() override { events.push_back("loading"); }
    void unloading() override { events.push_back("unloading"); }
    void loadLevel(int n, std::function<void()> after) override {
        events.push_back("load " + std::to_string(n));
        pendingLoad = std::move(after);
    }
    core::view::LevelScreen buildLevel(platform::Sprite& root, int n, unsigned stored) override {
        events.push_back("build " + std::to_string(n) + " stored " + std::to_string(stored));
        if (refuseLevel) return core::view::buildLevelScreen(root, services, nlohmann::json{{"level", 3}}, "level_1");
        return core::view::buildLevelScreen(root, services, shippedLevel(1), "level_1");
    }
    void levelRefused() override { events.push_back("refused"); }
    void initHelper() override {}

    bool energyUnlimited() const override { return unlimited; }
    void energyMinus(int n) override { energy -= n; }
    void energyPlus(int n) override { energy += n; }
    void keysPlus(int n) override { keys += n; }
    void gameCoinsPlus(int n) override { coins += n; }

    int storedStars(int n) const override {
        const auto found = stars.find(n);
        return found == stars.end() ? 0 : found->second;
    }
    void lvlWin(int n, std::int64_t score, int s) override {
        events.push_back("lvlWin " + std::to_string(n) + " " + std::to_string(score) + " " + std::to_string(s));
        stars[n] = std::max(stars[n], s);
    }
    void lvlLose(int n) override { events.push_back("lvlLose " + std::to_string(n)); }

    void openMap() override { events.push_back("map"); }
    void remakeMapDecorations() override { events.push_back("decorations"); }
    void levelWinReload(int n) override { events.push_back("reload " + std::to_string(n)); }
    // The stars the window compares this play with.
    void openWonWindow() override { events.push_back("won window, stored " + std::to_string(controller->starsBeforeWin)); }
    void openFailedWindow() override { events.push_back("failed window"); }
    void playSound(std::string_view name) override { events.push_back("sound " + std::string(name)); }

    // Opens level 1 and completes its asset load.
    void openLevel() {
        controller->curLvl = 1;
        controller->open();
        ASSERT_TRUE(pendingLoad);
        auto load = std::move(pendingLoad);
        load();
        events.clear();
    }

    void answer(const char* which) {
        auto button =
            std::dynamic_pointer_cast<gui::GUI_Button>(world.gui->messages.messageSpr()->getChildByName(which));
        ASSERT_TRUE(button) << which;
        button->handler();
    }
    // Every text of the message panel, its buttons' captions included.
    static std::string textsOf(const platform::DisplayObject& object) {
        if (auto* text = dynamic_cast<const platform::TextField*>(&object)) return text->text() + "|";
        std::string all;
        if (auto* sprite = dynamic_cast<const platform::Sprite*>(&object))
            for (int i = 0; i < sprite->numChildren(); ++i) all += textsOf(*sprite->getChildAt(i));
        return all;
    }
    std::string shownMessage() { return textsOf(*world.gui->messages.messageSpr()); }

    kit_test::KitWorld world;
    platform::AssetStore levelAssets{world.log, world.stage->fontRegistry()};
    core::view::LevelServices services{world.assets, levelAssets, *world.juggler, world.timers, &world.log};
    std::shared_ptr<platform::Sprite> levelStage = std::make_shared<platform::Sprite>();
    std::unique_ptr<app::WIN_Level> controller;

    std::vector<std::string> events;
    std::function<void()> pendingLoad;
    bool refuseLevel = false;
    bool unlimited = false;
    int energy = 5, keys = 0, coins = 0;
    std::map<int, int> stars;
};

TEST_F(LevelController, OpenTakesEnergyOnlyOnceTheLevelStandsAndFadesTheLayerIn) {
    controller->curLvl = 1;
    stars[1] = 2;
    controller->open();
    controller->open(); // a second tap while loading
    EXPECT_THAT(events, ElementsAre("loading", "load 1"));
    EXPECT_EQ(energy, 5) << "a load that never completes costs nothing";
    EXPECT_EQ(world.native.curScreen, "map");

    pendingLoad();
    EXPECT_THAT(events, ElementsAre("loading", "load 1", "unloading", "build 1 stored 2"));
    EXPECT_EQ(energy, 4);
    EXPECT_EQ(world.native.curScreen, "level");
    ASSERT_TRUE(controller->level);
    EXPECT_EQ(controller->level->parent(), levelStage.get());
    EXPECT_TRUE(levelStage->visible());
    EXPECT_FLOAT_EQ(levelStage->alpha(), 0.0f);
    world.step(0.5);
    EXPECT_NEAR(levelStage->alpha(), 0.5f, 0.05f);
    world.step(0.6);
    EXPECT_FLOAT_EQ(levelStage->alpha(), 1.0f);
}

TEST_F(LevelController, UnlimitedEnergyTakesNothingAtOpen) {
    unlimited = true;
    openLevel();
    EXPECT_EQ(energy, 5);
}

TEST_F(LevelController, ARefusedLevelFileShowsAToastAndLeavesThePlayerOnTheMap) {
    refuseLevel = true;
    controller->curLvl = 1;
    world.native.curScreen = "level"; // as the start window's PLAY hands on
    controller->open();
    pendingLoad();
    EXPECT_FALSE(controller->level);
    EXPECT_EQ(energy, 5);
    EXPECT_EQ(events.back(), "refused");
    EXPECT_EQ(world.native.curScreen, "message");
    EXPECT_EQ(world.gui->messages.shownKind(), gui::MessageKind::Toast);
    EXPECT_THAT(shownMessage(), HasSubstr("CANNOT BE OPENED"));
    world.step(3.0);
    EXPECT_EQ(world.native.curScreen, "map");
    EXPECT_EQ(levelStage->numChildren(), 0);
}

TEST_F(LevelController, AWinGrantsNewStarsRefundsEnergyAndOpensTheWindowBeforeTheResultIsStored) {
    openLevel();
    stars[1] = 0;
    controller->win({.stars = 3, .score = 4200});
    EXPECT_EQ(keys, 3);
    EXPECT_EQ(coins, 150);
    EXPECT_EQ(energy, 5) << "the unit taken at open came back";
    EXPECT_THAT(events, ElementsAre("won window, stored 0", "lvlWin 1 4200 3", "reload 1"));

    // A replay with fewer stars pays nothing; one more star pays one key and 50 coins.
    stars[1] = 3;
    controller->win({.stars = 2, .score = 100});
    EXPECT_EQ(keys, 3);
    EXPECT_EQ(coins, 150);
    stars[1] = 2;
    controller->win({.stars = 3, .score = 100});
    EXPECT_EQ(keys, 4);
    EXPECT_EQ(coins, 200);
}

TEST_F(LevelController, ALossCountsATryKeepsTheEnergySpentAndPlaysTheLoseSound) {
    openLevel();
    controller->lose();
    EXPECT_THAT(events, ElementsAre("lvlLose 1", "failed window", "sound lose_sound"));
    EXPECT_EQ(energy, 4);
    EXPECT_EQ(keys + coins, 0);
}

TEST_F(LevelController, TheLevelsEndReachesWinOrLose) {
    openLevel();
    controller->level->onLevelEnded(core::LevelOutcome::Lost, false);
    EXPECT_THAT(events, ElementsAre("lvlLose 1", "failed window", "sound lose_sound"));

    events.clear();
    controller->level->onLevelEnded(core::LevelOutcome::Won, false);
    EXPECT_THAT(events, ::testing::Contains("won window, stored 0"));
}

// Three new stars: the win is the player's when the level ends (granted, refunded and in the
// record, so a game closed during the sequence keeps it); the reward sequence plays over the
// board and hands over about five seconds later; the won window opens only then, with the stars
// stored before this play.
TEST_F(LevelController, NewStarsWaitForTheRewardSequenceBeforeTheWonWindow) {
    openLevel();
    controller->level->engine().stats().stars_per_level = 3;
    controller->level->engine().stats().scores_per_level = 900;
    controller->level->onLevelEnded(core::LevelOutcome::Won, true);
    EXPECT_TRUE(controller->levelEnded());
    EXPECT_FALSE(controller->canOpenWindow());
    EXPECT_THAT(events, ElementsAre("lvlWin 1 900 3"));
    EXPECT_EQ(keys, 3);
    EXPECT_EQ(coins, 150);
    EXPECT_EQ(energy, 5);
    world.step(4.0);
    EXPECT_TRUE(controller->level->rewards->running());
    EXPECT_THAT(events, ElementsAre("lvlWin 1 900 3"));
    world.step(2.5);
    EXPECT_THAT(events, ElementsAre("lvlWin 1 900 3", "won window, stored 0", "reload 1"));
    EXPECT_EQ(keys, 3) << "granted once";
    EXPECT_EQ(coins, 150);
    EXPECT_EQ(energy, 5);
}

// Leaving during the sequence (the exit question is not offered then, a restart or the map
// closes it): the win stays as it was kept at the level's end, and no window opens, however
// long the timers had left.
TEST_F(LevelController, ClosingDuringTheRewardSequenceKeepsTheWinAndOpensNoWindow) {
    openLevel();
    controller->level->engine().stats().stars_per_level = 2;
    controller->level->onLevelEnded(core::LevelOutcome::Won, true);
    world.step(1.5);
    controller->close();
    world.step(10.0);
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(coins, 100);
    EXPECT_THAT(events, ElementsAre("lvlWin 1 0 2", "map", "decorations"));
}

// Once the level has ended the back key asks nothing; a result reached while another window
// is foremost waits until the board is foremost again.
TEST_F(LevelController, AnEndedLevelIgnoresTheBackKeyAndWaitsForTheBoardToBeForemost) {
    openLevel();
    EXPECT_TRUE(controller->canOpenWindow());
    world.native.curScreen = "settings";
    controller->level->onLevelEnded(core::LevelOutcome::Lost, false);
    world.step(1.0);
    EXPECT_TRUE(events.empty());
    world.native.curScreen = "level";
    controller->closeOrNotToClose();
    world.step(1.0);
    EXPECT_THAT(events, ElementsAre("lvlLose 1", "failed window", "sound lose_sound"));
    EXPECT_NE(world.native.curScreen, "question");
}

// The tasks done with moves left: the win is kept when the question comes, so a player who plays
// on for points and closes the game meanwhile keeps it; the level's end adds only what the extra
// moves earned, and the energy unit comes back once.
TEST_F(LevelController, AWinIsKeptWhenItsQuestionComesAndTheEndAddsOnlyWhatPlayingOnEarned) {
    openLevel();
    core::Stats& stats = controller->level->engine().stats();
    stats.stars_per_level = 1;
    stats.scores_per_level = 500;
    controller->level->onWinQuestion(100);
    EXPECT_THAT(events, ElementsAre("lvlWin 1 500 1"));
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(coins, 50);
    EXPECT_EQ(energy, 5);
    world.step(1.0);
    answer("yes"); // PLAY on

    stats.stars_per_level = 2;
    stats.scores_per_level = 900;
    controller->level->onLevelEnded(core::LevelOutcome::Won, true);
    world.step(7.0);
    EXPECT_THAT(events, ElementsAre("lvlWin 1 500 1", "lvlWin 1 900 2", "won window, stored 0", "reload 1"));
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(coins, 100);
    EXPECT_EQ(energy, 5) << "one unit back for one play";
}

TEST_F(LevelController, TheWinQuestionOffersTheBonusWithPlayAndComplete) {
    openLevel();
    controller->level->onWinQuestion(750);
    world.step(1.0);
    EXPECT_EQ(world.native.curScreen, "question");
    EXPECT_THAT(shownMessage(), HasSubstr("(750)?"));
    EXPECT_THAT(shownMessage(), HasSubstr("|PLAY|FINISH|"));
}

TEST_F(LevelController, CloseDarkensThenTearsTheLevelDownAndReturnsToTheMap) {
    openLevel();
    const int curLvl = controller->curLvl;
    controller->close();
    controller->close(); // a second close while darkening
    EXPECT_TRUE(controller->level) << "the level stays until the screen is dark";
    world.step(0.6);
    EXPECT_FALSE(controller->level);
    EXPECT_EQ(levelStage->numChildren(), 0);
    EXPECT_FALSE(levelStage->visible());
    EXPECT_THAT(events, ElementsAre("map", "decorations"));
    EXPECT_EQ(energy, 4) << "closing refunds nothing";
    EXPECT_EQ(controller->curLvl, curLvl);
}

TEST_F(LevelController, CloseWithAfterRunsOnlyAfterSoARestartOpensTheLevelAgain) {
    openLevel();
    controller->close([this] { controller->open(); });
    world.step(0.6);
    EXPECT_THAT(events, ElementsAre("loading", "load 1"));
    pendingLoad();
    EXPECT_TRUE(controller->level);
    EXPECT_EQ(energy, 3) << "a restart takes another unit";
}

TEST_F(LevelController, TheBackKeyAsksTheExitQuestionAndYesLeavesWithoutBookingAnything) {
    openLevel();
    world.native.onBackKey();
    world.step(1.0);
    EXPECT_EQ(world.native.curScreen, "question");
    EXPECT_THAT(shownMessage(), HasSubstr("DO YOU REALLY WANT TO LEAVE THIS LEVEL?"));

    answer("no");
    world.step(1.0);
    EXPECT_EQ(world.native.curScreen, "level");
    EXPECT_TRUE(controller->level);

    world.step(1.0); // past the back key's debounce
    world.native.onBackKey();
    world.step(1.0);
    answer("yes");
    world.step(1.0);
    EXPECT_FALSE(controller->level);
    EXPECT_THAT(events, ElementsAre("map", "decorations"));
    EXPECT_EQ(energy, 4) << "the unit taken at open stays spent";
}

} // namespace
namespace {
TEST_F(LevelController, TheGameEndingDuringTheRewardSequenceTearsItDownCleanly) {
    openLevel();
    controller->level->engine().stats().stars_per_level = 3;
    controller->level->onLevelEnded(core::LevelOutcome::Won, true);
    EXPECT_EQ(keys + coins, 3 + 150) << "the win is kept when the level ends";
    world.step(2.0);
    controller.reset();
    world.step(6.0);
    EXPECT_EQ(keys + coins, 3 + 150) << "and nothing more comes once the game has ended";
    EXPECT_THAT(events, ElementsAre("lvlWin 1 0 3"));
}
} // namespace
