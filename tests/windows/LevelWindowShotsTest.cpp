// The failed window of a play that finished some of its tasks, and the start window with three
// helpers, drawn headless from the baked pictures and fonts in each language: every text whole,
// every picture it asks for baked, and the shot saved for a look (build/tests/windows/shots).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../meta/MetaFixture.h"
#include "gui/level/WIN_LevelLose.h"
#include "gui/level/WIN_LevelPreloader.h"
#include "platform/sdl/OffscreenTarget.h"
#include "support/BakedGui.h"

namespace {

constexpr float kScale = 0.5f;
const std::filesystem::path kShots = std::filesystem::path(CHAINPAW_BINARY_DIR) / "tests" / "windows" / "shots";

class LevelWindowShots : public ::testing::TestWithParam<std::string> {
protected:
    LevelWindowShots() : world(meta_test::defaultRecord(), kScale, GetParam()) {
        world.stage->fonts().setLogSink([this](const std::string& message) { fontReports.push_back(message); });
        ready = world.loadBakedAssets();
        world.logLines.clear();
        std::filesystem::create_directories(kShots);
    }

    meta_test::MetaWorld world;
    std::vector<std::string> fontReports;
    bool ready = false;
    platform::OffscreenTarget target{540, 960};
};

// Level 14 lost with 10 gold, its blue and yellow tasks done and red not, as the failed window
// sees it; its ways out are not taken here.
struct TwoTasksDone final : gui::FailedSeams {
    int curLvl() const override { return 14; }
    std::vector<gui::level::Task> tasks() const override { return {{5, 30}, {2, 30}, {3, 20}}; }
    int collected(int color) const override { return color == 5 ? 31 : color == 2 ? 30 : 12; }
    long long gold() const override { return 10; }
    void goldMinus(int) override {}
    void openGoldWindow(std::function<void(std::function<void()>)>) override {}
    bool isOnline() const override { return false; }
    void setMoves(int) override {}
    bool boardStuck() const override { return false; }
    bool energyEmpty() const override { return false; }
    void openEnergyWindow() override {}
    void closeLevel(std::function<void()>) override {}
    void openLevel() override {}
    void closeWonWindow(std::function<void()>) override {}
    std::shared_ptr<platform::Sprite> newAdOffer(float, float, std::function<void()>) override { return nullptr; }
    void showReward(const platform::Point&, int) override {}
    void toast(const char*) override {}
};

// Blue and yellow collected up to their counts, red not: ticks on the blue and yellow tiles.
TEST_P(LevelWindowShots, TheFailedWindowTicksTheFinishedTasks) {
    if (!ready) GTEST_SKIP() << "the baked assets are not in the build tree";
    TwoTasksDone seams;
    gui::WIN_LevelLose window(*world.gui, world.balance, seams);
    window.open();
    world.step(1.5);
    testsupport::expectTextsWhole(*world.stage, fontReports);
    world.stage->drawFrame(target.painter());
    target.savePng((kShots / ("level_" + GetParam() + "_failed_tasks.png")).string());
    EXPECT_TRUE(world.logLines.empty()) << world.logLines.front();
}

// Level 6, a tutorial level two stars were won on, as the start window sees it; its ways out
// are not taken here.
struct TutorialLevelSix final : gui::PreloaderSeams {
    int curLvl() const override { return 6; }
    gui::LevelSummary summary(int) const override { return {{{1, 12}, {3, 20}, {5, 8}}, {"dog", "raccoon", "turtle"}}; }
    int storedStars(int) const override { return 2; }
    int maxLvl() const override { return 6; }
    bool isTutorialLevel(int) const override { return true; }
    std::vector<int> tutorialsNotShow() const override { return {}; }
    void saveTutorialsNotShow(const std::vector<int>&) override {}
    void leaveMap(std::function<void()>) override {}
    void closeLevel(std::function<void()>) override {}
    void openLevel() override {}
    void showFriends() override {}
};

// A tutorial level's start window with three tasks and three helpers, before and after a tap on
// the right helper: every text whole, the frame on the chosen slot.
TEST_P(LevelWindowShots, TheStartWindowShowsThreeHelpersAndTheTutorialTickWhole) {
    if (!ready) GTEST_SKIP() << "the baked assets are not in the build tree";
    TutorialLevelSix seams;
    gui::WIN_LevelPreloader window(*world.gui, seams);
    window.open();
    world.step(1.5);
    testsupport::expectTextsWhole(*world.stage, fontReports);
    world.stage->drawFrame(target.painter());
    target.savePng((kShots / ("start_" + GetParam() + "_middle_chosen.png")).string());
    world.tap(*window.helperSlots()[2]);
    world.step(0.15);
    EXPECT_EQ(window.helperNum, 2);
    world.stage->drawFrame(target.painter());
    target.savePng((kShots / ("start_" + GetParam() + "_right_chosen.png")).string());
    EXPECT_TRUE(world.logLines.empty()) << world.logLines.front();
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelWindowShots, ::testing::Values("en", "ru"),
                         [](const auto& param) { return param.param; });

} // namespace
