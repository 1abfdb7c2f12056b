// Which cells each booster takes, hits and passes on a small fixture board with a hole, a
// wooden box, ice, a glass ball and the board's edges; and what the move engine makes of a
// plan: hit blockers go whatever their counter, their items stay, the moves left stay.

#include "core/level/BoosterCells.h"
#include "core/level/BoosterSchedule.h"
#include "moves/MoveFixture.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace core::test {
namespace {

// Blue only at (2,6), (4,4) under ice, (5,7) and (7,0); a hole at (2,2); a box with counter 3
// at (3,3); a glass ball at (5,2).
const Rows kBoard = {"GRYPGRYP", "RYPGRYPG", "YP#GRYBG", "PGRYPGRY",
                     "GRYPBGRY", "RYPGRYPB", "YPGRYPGR", "BGRYPGRY"};

nlohmann::json fixture() {
    nlohmann::json file = levelJson(kBoard, {{"green", 40}});
    file["level"]["blockers_mechanics"] = true;
    setPiece(file, 3, 3, "blocker", 3);
    setPiece(file, 4, 4, "frozen", 1);
    setPiece(file, 5, 2, "nailed", 1);
    return file;
}

struct Played {
    RecordingPresenter presenter;
    MoveEngine engine;
    explicit Played(const nlohmann::json& file) : engine(levelOf(file), presenter) { engine.start(); }
};

std::string text(const std::vector<Cell>& cells) {
    std::string out;
    for (Cell c : cells) out += "(" + std::to_string(c.row) + "," + std::to_string(c.col) + ")";
    return out;
}

TEST(BoosterCells, EachBoosterTakesHitsAndPassesItsCells) {
    struct Case {
        const char* name;
        BoosterSlot slot;
        Cell at;
        RocketAim aim;
        std::string take, hit, way;
    };
    const Case cases[] = {
        {"rocket up crosses the box", BoosterSlot::Rocket, {5, 3}, RocketAim::Up,
         "(5,3)(4,3)(2,3)(1,3)(0,3)", "(3,3)", "(5,3)(4,3)(3,3)(2,3)(1,3)(0,3)"},
        {"rocket up on row 0", BoosterSlot::Rocket, {0, 5}, RocketAim::Up, "(0,5)", "", "(0,5)"},
        {"rocket left over the hole", BoosterSlot::Rocket, {2, 3}, RocketAim::Left, "(2,3)(2,1)(2,0)", "(2,2)",
         "(2,3)(2,2)(2,1)(2,0)"},
        {"rocket right over the ice", BoosterSlot::Rocket, {4, 2}, RocketAim::Right, "(4,2)(4,3)(4,5)(4,6)(4,7)",
         "(4,4)", "(4,2)(4,3)(4,4)(4,5)(4,6)(4,7)"},
        {"rocket down over the glass ball", BoosterSlot::Rocket, {4, 2}, RocketAim::Down, "(4,2)(6,2)(7,2)", "(5,2)",
         "(4,2)(5,2)(6,2)(7,2)"},
        {"dynamite in a corner", BoosterSlot::Dynamite, {0, 0}, RocketAim::None, "(0,1)(1,0)(1,1)(0,0)", "",
         "(0,1)(1,0)(1,1)(0,0)"},
        {"dynamite beside the box and the hole", BoosterSlot::Dynamite, {3, 2}, RocketAim::None,
         "(3,1)(2,1)(2,3)(4,2)(4,1)(4,3)(3,2)", "(3,3)", "(3,1)(3,3)(2,1)(2,3)(4,2)(4,1)(4,3)(3,2)"},
        {"magnet", BoosterSlot::Magnet, {7, 0}, RocketAim::None, "(7,0)", "", ""},
        {"rainbow bomb leaves the blue under ice", BoosterSlot::RainbowBomb, {7, 0}, RocketAim::None,
         "(2,6)(5,7)(7,0)", "", ""},
        {"mixer", BoosterSlot::Mixer, {6, 6}, RocketAim::None, "", "", ""},
    };
    Played game(fixture());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoosterPlan plan = boosterCells(game.engine.board(), c.slot, c.at, c.aim);
        EXPECT_EQ(text(plan.take), c.take);
        EXPECT_EQ(text(plan.hit), c.hit);
        EXPECT_EQ(text(plan.destroy_way), c.way);
        EXPECT_EQ(plan.stir, c.slot == BoosterSlot::Mixer);
    }
}

TEST(BoosterCells, TheEngineBreaksHitBlockersAtOnceAndKeepsTheirItems) {
    struct Case {
        Cell at;
        RocketAim aim;
        Cell blocker;
        int taken;
    };
    const Case cases[] = {
        {{5, 3}, RocketAim::Up, {3, 3}, 5},    // a box with counter 3 goes in one use
        {{4, 2}, RocketAim::Right, {4, 4}, 5}, // the ice goes, its blue item stays
        {{4, 2}, RocketAim::Down, {5, 2}, 3},  // the glass ball goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text({c.blocker}));
        Played game(fixture());
        const ItemId under = game.engine.board().pieces(c.blocker.row, c.blocker.col).id;
        const BoosterPlan plan = boosterCells(game.engine.board(), BoosterSlot::Rocket, c.at, c.aim);
        ASSERT_TRUE(game.engine.boosterMove(plan));
        const MoveEngine& e = game.engine;
        EXPECT_FALSE(e.board().blockers(c.blocker.row, c.blocker.col).blocker);
        EXPECT_EQ(e.board().obstacles(c.blocker.row, c.blocker.col), Obstacle::Default);
        EXPECT_TRUE(e.board().cellOfItem(under).has_value()) << "the item under it is not taken";
        EXPECT_EQ(piecesTaken(e.stats()), c.taken);
        EXPECT_EQ(e.stats().moves_left, 20);
        EXPECT_EQ(e.stats().current_move, 1u);
        EXPECT_TRUE(e.touchOn());
    }
}

TEST(BoosterCells, ASpoiledCellStaysSpoiledUnderARocket) {
    nlohmann::json file = fixture();
    setPiece(file, 1, 3, "spoiled_sound", 1);
    Played game(file);
    ASSERT_TRUE(game.engine.boosterMove(boosterCells(game.engine.board(), BoosterSlot::Rocket, {5, 3})));
    EXPECT_TRUE(game.engine.board().blockers(1, 3).blocker);
}

TEST(BoosterCells, TheMixerSwapsTheFreeItemsAndTakesNothing) {
    Played game(fixture());
    const std::string before = boardText(game.engine.board());
    ASSERT_TRUE(game.engine.boosterMove(boosterCells(game.engine.board(), BoosterSlot::Mixer, {6, 6})));
    EXPECT_TRUE(game.presenter.boosterStep.stirred);
    EXPECT_FALSE(game.presenter.boosterStep.stir.stir_anim.empty());
    EXPECT_NE(boardText(game.engine.board()), before);
    EXPECT_EQ(piecesTaken(game.engine.stats()), 0);
    EXPECT_EQ(game.engine.stats().current_move, 1u);
    // The blockers stay where they were, over whatever item came under them.
    EXPECT_TRUE(game.engine.board().blockers(3, 3).blocker);
    EXPECT_TRUE(game.engine.touchOn());
}

TEST(BoosterCells, AvailabilityFollowsTheLevelPlayed) {
    struct Case {
        int level;
        std::array<bool, 5> available;
    };
    const Case cases[] = {
        {1, {false, false, false, false, false}}, {6, {false, false, true, false, false}},
        {17, {false, false, true, false, true}},  {20, {false, false, true, false, true}},
        {32, {false, true, true, false, true}},   {60, {true, true, true, true, true}},
    };
    for (const Case& c : cases)
        for (int slot = 0; slot < BOOSTER_SLOTS; ++slot)
            EXPECT_EQ(boosterAvailable(slot, c.level), c.available[std::size_t(slot)]) << c.level << " " << slot;
}

} // namespace
} // namespace core::test

namespace core::test {
namespace {

// The engine's booster step: the rocket's and the dynamite's duplicates follow the way, one a
// cell, transparent (and left in place) where nothing is taken, the last always travelling; each
// travel starts and each struck cell breaks at the moment the booster's effect reaches it.
TEST(BoosterCells, TheBoosterStepTimesEachTravelAndBreakAsTheEffectPlaysIt) {
    struct Case {
        const char* name;
        BoosterSlot slot;
        Cell at;
        RocketAim aim;
        std::string looks; // per duplicate: "v" seen and travelling, "h" transparent and staying, "t" transparent carrier
        std::vector<double> starts;
        std::vector<double> hitTimes;
    };
    const double s = VELOCITY;
    const Case cases[] = {
        {"rocket up crosses the box", BoosterSlot::Rocket, {5, 3}, RocketAim::Up, "vvhvvv",
         {0, s, 2 * s, 3 * s, 4 * s, 5 * s}, {3 * s}},
        {"rocket left ends on a taken cell past the hole", BoosterSlot::Rocket, {2, 3}, RocketAim::Left, "vhvv",
         {0, s, 2 * s, 3 * s}, {}}, // a hole has nothing to break
        {"rocket down over the glass ball", BoosterSlot::Rocket, {4, 2}, RocketAim::Down, "vhvv",
         {0, s, 2 * s, 3 * s}, {2 * s}},
        {"dynamite beside the box", BoosterSlot::Dynamite, {3, 2}, RocketAim::None, "vtvvvvvv",
         std::vector<double>(8, DYNAMITE_BLAST), {DYNAMITE_BLAST}},
        {"magnet", BoosterSlot::Magnet, {7, 0}, RocketAim::None, "v", {MAGNET_PULL}, {}},
        {"rainbow bomb", BoosterSlot::RainbowBomb, {7, 0}, RocketAim::None, "vvv", {0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Played game(fixture());
        ASSERT_TRUE(game.engine.boosterMove(boosterCells(game.engine.board(), c.slot, c.at, c.aim)));
        const BoosterStep& step = game.presenter.boosterStep;
        std::string looks;
        std::vector<double> starts;
        for (const TravelEntry& entry : step.travel) {
            looks += entry.visible ? (entry.travels ? "v" : "?") : (entry.travels ? "t" : "h");
            starts.push_back(entry.start);
        }
        EXPECT_EQ(looks, c.looks);
        ASSERT_EQ(starts.size(), c.starts.size());
        for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], c.starts[i], 1e-9) << "duplicate " << i;
        ASSERT_EQ(step.hitTimes.size(), c.hitTimes.size());
        for (std::size_t i = 0; i < c.hitTimes.size(); ++i) EXPECT_NEAR(step.hitTimes[i], c.hitTimes[i], 1e-9);
    }
    // The rocket's last cell carries the move on even when it held nothing to take.
    nlohmann::json topBoxed = fixture();
    setPiece(topBoxed, 0, 3, "blocker", 1);
    Played boxed(topBoxed);
    ASSERT_TRUE(boxed.engine.boosterMove(boosterCells(boxed.engine.board(), BoosterSlot::Rocket, {5, 3}, RocketAim::Up)));
    const auto& way = boxed.presenter.boosterStep.travel;
    ASSERT_EQ(way.size(), 6u);
    EXPECT_FALSE(way.back().visible);
    EXPECT_TRUE(way.back().travels);

    // The rainbow bomb's pieces glow one after another (blue has no task box here, so their
    // travels keep the default delay; a travel to a task box keeps the staggered one).
    Played game(levelJson(kBoard, {{"blue", 40}}));
    ASSERT_TRUE(game.engine.boosterMove(boosterCells(game.engine.board(), BoosterSlot::RainbowBomb, {7, 0})));
    const auto& travel = game.presenter.boosterStep.travel;
    ASSERT_EQ(travel.size(), 4u);
    for (std::size_t i = 0; i < travel.size(); ++i)
        EXPECT_NEAR(travel[i].delay, RAINBOW_FIRST + RAINBOW_STEP * double(i), 1e-9) << "duplicate " << i;
}

} // namespace
} // namespace core::test
