// The booster bar over a real level on virtual time: taps on its buttons arm and disarm as the
// state machine says, a touch on the board uses the armed booster as a move of its own (the
// stock in the record drops by one, the moves left stay), locked buttons and stock 0 arm
// nothing, the settings button holds the board clock, and the next level starts disarmed.
// Shots before and after each booster's effect are written beside the test.
#include "ViewFixture.h"

#include "core/level/BoosterStock.h"
#include "core/view/BoosterSeams.h"
#include "platform/sdl/OffscreenTarget.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace core::view::test {
namespace {

const core::test::Rows kBoard = {"BGRYPBGR", "GRYPBGRY", "RYPBGRYP", "YPBGRYPB",
                                 "PBGRYPBG", "BGRYPBGR", "GRYPBGRY", "RYPBGRYP"};

struct Seams : BoosterSeams {
    nlohmann::json payInfo = {{"boosters", {3, 3, 3, 3, 3}}};
    int saves = 0;
    core::BoosterStock bank{payInfo, [this] { ++saves; }};
    std::vector<int> purchases;
    bool windowsAllowed = true;
    std::function<void()> settingsClosed;

    core::BoosterStock& stock() override { return bank; }
    void openPurchase(int slot) override { purchases.push_back(slot); }
    bool openSettings(std::function<void()> closed) override {
        settingsClosed = std::move(closed);
        return true;
    }
    bool canOpenWindow() const override { return windowsAllowed; }
    bool purchaseWindowForemost() const override { return false; }
};

struct Bar {
    ViewWorld world;
    Seams seams;
    std::shared_ptr<Level> level;

    explicit Bar(int levelNumber, nlohmann::json file = core::test::levelJson(kBoard, {{"blue", 40}})) {
        LevelServices services = world.services();
        services.levelNumber = levelNumber;
        services.boosters = &seams;
        level = std::make_shared<Level>(services, core::test::levelOf(file));
        world.stage->addChild(level);
        level->start();
        world.settle(*level);
    }
    Booster_Manager& bar() { return *level->boosters_manager; }
    void tapButton(int slot) {
        const platform::Point at{23 + 170 + 180.0f * float(slot) + 68, Level::BOOSTER_BAR_Y + 68};
        world.touch(platform::TouchPhase::Began, at);
        world.touch(platform::TouchPhase::Ended, at);
    }
    void touchCell(int row, int col) {
        const platform::Point at = level->cellCentre(row, col);
        world.touch(platform::TouchPhase::Began, at);
        world.touch(platform::TouchPhase::Ended, at);
    }
    void shot(const std::string& name) {
        platform::OffscreenTarget target(1080, 1920);
        world.stage->drawFrame(target.painter());
        target.savePng(std::string(CHAINPAW_BINARY_DIR) + "/tests/view/" + name);
    }
};

TEST(BoosterBar, EachBoosterUsedOnceTakesAMoveOfItsOwnAndOneUnitOfStock) {
    struct Case {
        int slot;
        int taps; // the rocket's aim is the number of taps
        Cell at;
        const char* name;
    };
    const Case cases[] = {{0, 2, {4, 3}, "rocket"}, {1, 1, {4, 3}, "dynamite"}, {2, 1, {4, 3}, "magnet"},
                          {3, 1, {4, 3}, "rainbow_bomb"}, {4, 1, {4, 3}, "mixer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar b(60);
        if (!b.world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
        for (int i = 0; i < c.taps; ++i) b.tapButton(c.slot);
        ASSERT_TRUE(b.bar().arming().armed());
        EXPECT_TRUE(b.bar().buttons[std::size_t(c.slot)]->armedShown());
        EXPECT_EQ(b.level->input().piece_quad_intent, 0);
        b.shot(std::string("booster_") + c.name + "_before.png");
        b.touchCell(c.at.row, c.at.col);
        EXPECT_FALSE(b.level->engine().touchOn()) << "the use turns board touch off";
        EXPECT_EQ(b.seams.payInfo["boosters"][c.slot], 2);
        EXPECT_EQ(b.bar().buttons[std::size_t(c.slot)]->amount, 2);
        EXPECT_EQ(b.level->engine().stats().current_move, 1u);
        EXPECT_EQ(b.level->engine().stats().moves_left, 20);
        EXPECT_FALSE(b.bar().arming().armed());
        EXPECT_FALSE(b.bar().buttons[std::size_t(c.slot)]->armedShown());
        EXPECT_EQ(b.level->input().piece_quad_intent, core::BoosterArming::DEFAULT_INSET);
        b.world.step(0.4);
        b.shot(std::string("booster_") + c.name + "_during.png");
        ASSERT_TRUE(b.world.settle(*b.level));
        b.shot(std::string("booster_") + c.name + "_after.png");
        EXPECT_TRUE(b.level->engine().touchOn());
        if (c.slot == 4) EXPECT_EQ(core::test::piecesTaken(b.level->engine().stats()), 0);
        else EXPECT_GT(core::test::piecesTaken(b.level->engine().stats()), 0);
        // A second touch with nothing armed plays no booster.
        b.touchCell(2, 2);
        EXPECT_EQ(b.seams.payInfo["boosters"][c.slot], 2);
    }
}

TEST(BoosterBar, TheRocketButtonCyclesItsAimAndIcon) {
    Bar b(60);
    std::vector<float> turns;
    for (int i = 0; i < 5; ++i) {
        b.tapButton(0);
        turns.push_back(b.bar().buttons[0]->iconRotation());
    }
    EXPECT_EQ(turns, (std::vector<float>{0, 90, 180, 270, 0}));
    EXPECT_FALSE(b.bar().arming().armed());
    EXPECT_EQ(b.level->input().piece_quad_intent, core::BoosterArming::DISARMED_INSET);
}

TEST(BoosterBar, LockedButtonsAndAnEmptyStockArmNothing) {
    Bar b(6); // the magnet is available from level 6, the others later
    for (int slot : {0, 1, 3, 4}) {
        b.tapButton(slot);
        EXPECT_FALSE(b.bar().arming().armed()) << slot;
        EXPECT_FALSE(b.bar().buttons[std::size_t(slot)]->active);
    }
    EXPECT_TRUE(b.seams.purchases.empty());

    b.seams.payInfo["boosters"][2] = 0;
    b.tapButton(2);
    EXPECT_FALSE(b.bar().arming().armed());
    EXPECT_EQ(b.seams.purchases, std::vector<int>{2});
    // Once the level has ended no window opens from the bar.
    b.seams.windowsAllowed = false;
    b.tapButton(2);
    EXPECT_EQ(b.seams.purchases, std::vector<int>{2});
}

TEST(BoosterBar, AStockSpentElsewhereIsNeverCopiedBackFromTheButton) {
    Bar b(60);
    b.tapButton(2); // the magnet, stock 3 shown
    b.seams.payInfo["boosters"][2] = 1; // the record changed since the bar was built
    b.touchCell(4, 3);
    EXPECT_EQ(b.seams.payInfo["boosters"][2], 0);
    EXPECT_EQ(b.bar().buttons[2]->amount, 0);
}

TEST(BoosterBar, TheSettingsButtonHoldsTheBoardClockUntilTheWindowCloses) {
    Bar b(60);
    b.bar().settingsHandler();
    ASSERT_TRUE(b.seams.settingsClosed);
    EXPECT_FALSE(b.world.juggler->contains(&b.level->boardClock()));
    b.seams.settingsClosed();
    EXPECT_TRUE(b.world.juggler->contains(&b.level->boardClock()));
}

TEST(BoosterBar, ALevelLeftArmedLeavesTheNextOneDisarmed) {
    {
        Bar first(60);
        first.tapButton(1);
        ASSERT_TRUE(first.level->input().booster_activator);
        first.level->destroyLevel();
    }
    Bar next(60);
    EXPECT_FALSE(next.bar().arming().armed());
    EXPECT_FALSE(next.level->input().booster_activator);
    EXPECT_EQ(next.level->input().piece_quad_intent, core::BoosterArming::DEFAULT_INSET);
    const auto chain = hintChain(next.level->engine());
    ASSERT_FALSE(chain.empty());
    next.world.drag(*next.level, chain);
    EXPECT_EQ(next.level->engine().stats().current_move, 1u);
    EXPECT_EQ(next.seams.payInfo["boosters"], nlohmann::json({3, 3, 3, 3, 3}));
}

} // namespace
} // namespace core::view::test
