// The helper on the level: its gauges charging as a chain is drawn, the raccoon's repaint shown
// while the finger is down, its clip acting, and its touch opening the upgrade window only when
// a move may be played.
#include "ViewFixture.h"

#include "platform/sdl/OffscreenTarget.h"
#include "platform/timeline/TimelineClip.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace core::view::test {
namespace {

using core::test::levelJson;
using core::test::Rows;

// Two blue pieces with red ones around them, and three blue in a row at the top right.
const Rows kRedAround{"GYPGYBBB", "YPGYPGYP", "PGYPGYPG", "GYPGYPGY", "YPGYPGYP", "PGYPGYPG", "RRRGYPGY", "BBRYPGYP"};
const std::vector<Cell> kBlueThree{{0, 5}, {0, 6}, {0, 7}};

nlohmann::json withHelper(const char* name, int activation, int power, bool multicolor = false) {
    auto file = levelJson(kRedAround, {{"blue", 20}});
    file["helpers"][0] = {{"name", name},
                          {"multicolor", multicolor},
                          {"grade", nlohmann::json::array({{{"activation", activation}, {"power", power}}})}};
    return file;
}

class HelperViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
    }
    std::shared_ptr<Level> started(const nlohmann::json& file) {
        auto level = world.makeLevel(file, EngineOptions{.seed = 4});
        level->start();
        EXPECT_TRUE(world.settle(*level));
        return level;
    }
    // The stage as a picture, kept beside the tests for a look.
    void shot(const std::string& name) {
        const auto folder = std::filesystem::path(CHAINPAW_BINARY_DIR) / "tests" / "view" / "shots";
        std::filesystem::create_directories(folder);
        platform::OffscreenTarget target(1080, 1920);
        world.stage->drawFrame(target.painter());
        target.savePng((folder / name).string());
    }
    // A tap on the middle of the helper's body.
    void tapHelper(Level& level) {
        const platform::Point at = level.helper()->localToGlobal({100, 150});
        world.touch(platform::TouchPhase::Began, at);
        world.touch(platform::TouchPhase::Ended, at);
    }
    std::string pictureAt(Level& level, int row, int col) {
        ItemView* view = level.boardView().viewAt(level.engine().board(), row, col);
        return view ? view->pictureName() : std::string();
    }
    ViewWorld world;
};

TEST_F(HelperViewTest, RaccoonRepaintShowsWhileTheFingerIsDownAndGoesOnStepBack) {
    auto level = started(withHelper("raccoon", 20, 3));
    level->engine().board().replaceItem(7, 1, ItemKind::Paint, 1);
    level->boardView().refresh(level->engine().board());
    world.touch(platform::TouchPhase::Began, level->cellCentre(7, 0));
    world.touch(platform::TouchPhase::Moved, level->cellCentre(7, 0));
    world.touch(platform::TouchPhase::Moved, level->cellCentre(7, 1));
    world.frame();
    // Up, right and up-left of the paint turn blue at once.
    for (Cell c : {Cell{6, 1}, Cell{7, 2}, Cell{6, 0}}) EXPECT_EQ(pictureAt(*level, c.row, c.col), "chip_blue");
    world.step(0.5);
    shot("raccoon_repaint_held.png");
    world.touch(platform::TouchPhase::Moved, level->cellCentre(7, 0)); // back off the paint
    world.frame();
    for (Cell c : {Cell{6, 1}, Cell{7, 2}, Cell{6, 0}}) EXPECT_EQ(pictureAt(*level, c.row, c.col), "chip_red");
    world.touch(platform::TouchPhase::Ended, level->cellCentre(7, 0));
}


TEST_F(HelperViewTest, GaugeOfTheChainsColourSweepsAPieceAtATimeAndHidesOnRelease) {
    // Activation 10: each blue piece is 10 points, drawn one point every 10 ms.
    auto level = started(withHelper("dog", 10, 3));
    Helper* helper = level->helper();
    ASSERT_NE(helper, nullptr);
    Chart* blue = helper->statusBar->blueProgress();
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(helper->statusBar->redProgress(), nullptr) << "a single-colour helper has the blue gauge alone";
    EXPECT_FLOAT_EQ(blue->alpha(), 0);

    world.touch(platform::TouchPhase::Began, level->cellCentre(7, 0));
    world.touch(platform::TouchPhase::Moved, level->cellCentre(7, 0));
    world.touch(platform::TouchPhase::Moved, level->cellCentre(7, 1));
    EXPECT_EQ(blue->pendingSteps(), 20u) << "0 to 20 %, twenty steps";
    world.step(0.1);
    EXPECT_GT(blue->current_rate(), 0);
    EXPECT_LT(blue->current_rate(), 20);
    world.step(0.3);
    EXPECT_EQ(blue->current_rate(), 20);
    EXPECT_FLOAT_EQ(blue->alpha(), 1);
    EXPECT_FLOAT_EQ(blue->filling().rotation(), -72);

    // Back off the second piece: one piece less.
    world.touch(platform::TouchPhase::Moved, level->cellCentre(7, 0));
    world.step(0.2);
    EXPECT_EQ(blue->current_rate(), 10);
    EXPECT_EQ(level->engine().helper().activation[1], 9);

    // Released short: the charge is given back and the gauge hides.
    world.touch(platform::TouchPhase::Ended, level->cellCentre(7, 0));
    world.step(0.3);
    EXPECT_EQ(blue->current_rate(), 0);
    EXPECT_FLOAT_EQ(blue->alpha(), 0);
    EXPECT_EQ(level->engine().helper().activation[1], 10);
}

TEST_F(HelperViewTest, FullChargeActsAfterTheMoveAndTheGaugeStartsFromEmptyNextTime) {
    auto level = started(withHelper("dog", 2, 3));
    Helper* helper = level->helper();
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(helper->clip(), nullptr) << "the dog's bundle is in the level set";
    EXPECT_EQ(helper->clip()->currentLabel(), "idle");
    Chart* blue = helper->statusBar->blueProgress();
    world.drag(*level, kBlueThree);
    EXPECT_EQ(blue->target_rate(), 0) << "charged to 100 and hidden: drawn from empty next time";
    ASSERT_TRUE(world.settle(*level));
    EXPECT_EQ(helper->clip()->currentLabel(), "act");
    EXPECT_EQ(std::count(world.sounds.begin(), world.sounds.end(), "dog_sound"), 1);
    EXPECT_EQ(level->engine().helper().activation[1], 2);
    world.step(2);
    EXPECT_EQ(helper->clip()->currentLabel(), "idle") << "back to idle once it has acted";
    EXPECT_EQ(blue->current_rate(), 0);
}

TEST_F(HelperViewTest, ATurtleWithNoBlockerToShootScoresAndSpraysCoins) {
    auto level = started(withHelper("turtle", 3, 4));
    const std::size_t before = level->boardView().particlesContainer->numChildren();
    world.drag(*level, kBlueThree);
    ASSERT_TRUE(world.settle(*level));
    EXPECT_EQ(level->engine().stats().current_score, 150u + 250u);
    EXPECT_GT(level->boardView().particlesContainer->numChildren(), before);
    EXPECT_EQ(std::count(world.sounds.begin(), world.sounds.end(), "turtle_sound"), 1);
}

TEST_F(HelperViewTest, ATurtleVolleyHitsTheBoxesAsItsShotsLand) {
    auto file = withHelper("turtle", 3, 2);
    file["level"]["blockers_mechanics"] = true;
    core::test::setPiece(file, 3, 2, "blocker", 2);
    core::test::setPiece(file, 4, 5, "blocker", 1);
    auto level = started(file);
    world.drag(*level, kBlueThree);
    ASSERT_TRUE(world.settle(*level));
    world.step(0.4);
    shot("turtle_volley.png");
    world.step(3);
    const BoardModel& board = level->engine().board();
    EXPECT_EQ(board.blockers(3, 2).blocker_counter, 1) << "one layer a volley";
    EXPECT_EQ(board.obstacles(4, 5), Obstacle::Default) << "the one-layer box broke";
    EXPECT_EQ(level->engine().stats().current_score, 150u) << "targets left for every shot: no points";
}

TEST_F(HelperViewTest, TouchOnTheHelperAsksForTheWindowOnlyWhileAMoveMayBePlayed) {
    auto level = started(withHelper("turtle", 10, 3));
    int asked = 0;
    level->onHelperTouched = [&] { ++asked; };
    tapHelper(*level);
    EXPECT_EQ(asked, 1);
    // While a move resolves: nothing.
    ASSERT_TRUE(level->engine().resolve(kBlueThree));
    tapHelper(*level);
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(world.settle(*level));
    // After the level is torn down: nothing, and no gauge step is left on the timers.
    world.touch(platform::TouchPhase::Began, level->cellCentre(7, 0));
    world.touch(platform::TouchPhase::Moved, level->cellCentre(7, 0));
    Chart* blue = level->helper()->statusBar->blueProgress();
    ASSERT_GT(blue->pendingSteps(), 0u);
    level->destroyLevel();
    EXPECT_EQ(blue->pendingSteps(), 0u);
    level->helper()->onTouch();
    EXPECT_EQ(asked, 1);
}

TEST_F(HelperViewTest, TheHelperTakesTouchesBeforeItsClipArrives) {
    // An animation player that has not answered yet: no clip, and the helper still opens its window.
    LevelServices services = world.services();
    services.convertBundle = [](const BundleBytes&, const std::string&, BundleReady) {};
    auto level = std::make_shared<Level>(services, core::test::levelOf(withHelper("dog", 10, 3)), EngineOptions{.seed = 4});
    world.stage->addChild(level);
    level->start();
    ASSERT_TRUE(world.settle(*level));
    ASSERT_EQ(level->helper()->clip(), nullptr);
    int asked = 0;
    level->onHelperTouched = [&] { ++asked; };
    tapHelper(*level);
    EXPECT_EQ(asked, 1);
}

TEST_F(HelperViewTest, ABalloonTurnsWithItsPathHitsOncePerTurnAndPopsAtItsEnd) {
    // Heading up from the bottom left corner: five steps go straight, nine bounce off the top once.
    struct Case {
        int power;
        int hits;
    };
    const Rows blueBottom{"........", "........", "........", "........", "........", "........", "........", "BBB....."};
    for (Case c : {Case{5, 0}, Case{9, 1}}) {
        SCOPED_TRACE(c.power);
        world.sounds.clear();
        auto file = levelJson(blueBottom, {{"blue", 30}});
        file["helpers"][0]["grade"][0] = {{"activation", 50}, {"power", c.power}};
        auto level = started(file);
        BoardModel& board = level->engine().board();
        board.replaceItem(7, 0, ItemKind::Balloon, 1);
        board.itemAt(7, 0).direction = Direction::Up;
        level->boardView().refresh(board);
        ASSERT_TRUE(level->engine().resolve(core::test::cells({{7, 0}, {7, 1}, {7, 2}})));
        ASSERT_TRUE(world.settle(*level));
        auto count = [this](const char* name) { return std::count(world.sounds.begin(), world.sounds.end(), name); };
        EXPECT_EQ(count("balloon_moving_sound"), c.power);
        EXPECT_EQ(count("balloon_hit_sound"), c.hits);
        EXPECT_EQ(count("balloon_pop_sound"), 1);
        level->destroyLevel();
    }
}

} // namespace
} // namespace core::view::test
