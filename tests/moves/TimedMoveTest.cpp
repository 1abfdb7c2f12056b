// The timed presenter: the order of a move's steps and their durations on virtual time,
// tear-down in mid-move, and replays that give the same board headless and timed.
#include "MoveFixture.h"

#include "GreedyPolicy.h"
#include "core/move/TimedPresenter.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace core::test {
namespace {

const Rows kBlueBottom{"........", "........", "........", "........",
                       "........", "........", "........", "BBB....."};

std::vector<std::string> names(const std::vector<TimedPresenter::Entry>& log) {
    std::vector<std::string> out;
    for (const auto& e : log) out.push_back(e.step);
    return out;
}

const TimedPresenter::Entry& find(const std::vector<TimedPresenter::Entry>& log, const std::string& step) {
    for (const auto& e : log)
        if (e.step == step) return e;
    static TimedPresenter::Entry none{"none", -1, -1};
    ADD_FAILURE() << "no step " << step;
    return none;
}

struct Timed {
    TimedPresenter presenter;
    MoveEngine engine;
    explicit Timed(const nlohmann::json& file) : engine(levelOf(file), presenter) {
        engine.start();
        presenter.timeline().advance(1.31);
        EXPECT_TRUE(engine.touchOn());
        presenter.clearLog();
    }
    // Commits a chain and lets its move run out, returning the time it took.
    double play(std::vector<Cell> chain) {
        double start = presenter.timeline().now();
        EXPECT_TRUE(engine.resolve(chain));
        presenter.timeline().runAll();
        return presenter.timeline().now() - start;
    }
};

TEST(TimedMove, ChainWithATaskBoxRunsTheStepsInOrder) {
    Timed t(levelJson(kBlueBottom, {{"blue", 10}}));
    t.play(cells({{7, 0}, {7, 1}, {7, 2}}));
    const auto& log = t.presenter.log();
    EXPECT_EQ(names(log), (std::vector<std::string>{"travel", "rebuild", "fall", "after fall", "touch on"}));
    // The carrier has the shortest delay, 0.14 / 3, then the glow step and the travel.
    const auto& travel = find(log, "travel");
    EXPECT_NEAR(travel.end - travel.start, VELOCITY / 3 + 0.56, 1e-9);
    EXPECT_NEAR(find(log, "rebuild").start, travel.end, 1e-9);
    // Three columns fall one cell each, row after row from the bottom: eight rows of steps
    // (seven pieces and the new one entering from above), each row a base step later.
    const auto& fall = find(log, "fall");
    EXPECT_NEAR(fall.start, travel.end, 1e-9);
    EXPECT_NEAR(fall.end - fall.start, 8 * VELOCITY, 1e-9);
    EXPECT_NEAR(find(log, "touch on").start, fall.end, 1e-9);
}

TEST(TimedMove, ChainWithoutATaskBoxFadesInPlace) {
    Timed t(levelJson(kBlueBottom, {{"red", 10}}));
    t.play(cells({{7, 0}, {7, 1}, {7, 2}}));
    const auto& travel = find(t.presenter.log(), "travel");
    EXPECT_NEAR(travel.end - travel.start, VELOCITY * 2 / 3 + 0.56, 1e-9);
}

TEST(TimedMove, TrackStepTakesABaseStepAndTheRiverReentryMore) {
    const Rows top{"BBB.....", "........", "........", "........", "........", "........", "........", "........"};
    for (bool river : {false, true}) {
        auto file = levelJson(top, {{"blue", 10}});
        auto& track = file["level"]["transporter"];
        for (int c = 0; c < 8; ++c)
            track.push_back({{"row", 7}, {"col", c}, {"position", c + 1}, {"boat", true}, {"chain", "right"}});
        if (river) {
            file["level"]["river_mechanics"] = true;
            file["level"]["transporter_details"] = {{{"enter_row", 7}, {"enter_col", 0}, {"enter_direction", "left"},
                                                     {"exit_row", 7}, {"exit_col", 7}, {"exit_direction", "right"},
                                                     {"probability_of_boats_appearing", 2},
                                                     {"max_amount_of_boats", 8}, {"min_amount_of_boats", 8}}};
        } else {
            // An escalator closed into a ring moves its last content straight to the first cell.
            file["level"]["escalator_mechanics"] = true;
        }
        Timed t(file);
        t.play(cells({{0, 0}, {0, 1}, {0, 2}}));
        const auto& log = t.presenter.log();
        EXPECT_EQ(names(log)[1], "track");
        const auto& step = find(log, "track");
        EXPECT_NEAR(step.end - step.start, river ? 0.34 : 0.14, 1e-9) << (river ? "river" : "escalator");
        EXPECT_NEAR(find(log, "rebuild").start, step.end, 1e-9);
    }
}

TEST(TimedMove, BalloonFliesAfterTheTravelAndItsLastStepCarriesTheMove) {
    // Blue pieces on the balloon's way, so the copy of its last step flies to the task box.
    Timed t(levelJson({"........", "........", "........", "........", "B.......", "B.......", "B.......",
                       "BBB....."},
                      {{"blue", 30}}));
    t.engine.board().replaceItem(7, 0, ItemKind::Balloon, 1);
    t.engine.board().itemAt(7, 0).direction = Direction::Up;
    t.play(cells({{7, 0}, {7, 1}, {7, 2}}));
    const auto& log = t.presenter.log();
    EXPECT_EQ(names(log)[0], "travel");
    EXPECT_EQ(names(log)[1], "balloons");
    const auto& travel = find(log, "travel");
    const auto& flight = find(log, "balloons");
    EXPECT_NEAR(flight.start, travel.end, 1e-9);
    // Three steps of 0.14 s; the copy of the last one starts with it and travels 0.56 s to
    // the blue task box.
    EXPECT_NEAR(flight.end - flight.start, 2 * VELOCITY + 0.56, 1e-9);
    EXPECT_NEAR(find(log, "rebuild").start, flight.end, 1e-9);
}

TEST(TimedMove, NothingOfAClosedLevelRunsAfterItsTearDown) {
    Timed t(levelJson(kBlueBottom, {{"blue", 10}}));
    ASSERT_TRUE(t.engine.resolve(cells({{7, 0}, {7, 1}, {7, 2}})));
    t.presenter.timeline().advance(0.1);
    t.engine.close();
    t.presenter.timeline().advance(5);
    EXPECT_EQ(names(t.presenter.log()), std::vector<std::string>{"travel"});
    EXPECT_EQ(t.engine.stats().left_task[1], 10);
    t.presenter.cancelAll();
    EXPECT_EQ(t.presenter.timeline().pending(), 0u);
}

// ---- Determinism -----------------------------------------------------------------------------

LevelFile shippedLevel(int n) {
    std::ifstream in(std::string(CHAINPAW_SOURCE_DIR) + "/assets/locations/location_0/level_" + std::to_string(n));
    std::stringstream text;
    text << in.rdbuf();
    LevelLoad load = loadLevelText(text.str(), "level_" + std::to_string(n));
    EXPECT_TRUE(load.ok());
    LevelFile level = *load.level;
    level.level.moves = 40;
    for (auto& task : level.task) task.num = 1000; // no end before the recording does
    return level;
}

struct Snapshot {
    std::string board;
    unsigned score;
    int movesLeft;
    std::array<int, COLOR_COUNT + 1> counts;
    bool operator==(const Snapshot&) const = default;
};

Snapshot snap(const MoveEngine& e) {
    return {boardText(e.board()), e.stats().current_score, e.stats().moves_left, e.board().colorCounts()};
}

TEST(Determinism, RecordedChainsReplayToTheSameBoardHeadlessAndTimed) {
    for (int n : {44, 49, 50}) { // river, escalator, everything together
        SCOPED_TRACE("level " + std::to_string(n));
        LevelFile level = shippedLevel(n);
        EngineOptions options{12345, 99, -1, 0};

        MovePresenter headless;
        MoveEngine recorder(level, headless, options);
        recorder.start();
        levelbot::GreedyPolicy policy;
        std::vector<std::vector<Cell>> chains;
        std::vector<Snapshot> expected;
        for (int move = 0; move < 25 && recorder.touchOn(); ++move) {
            chains.push_back(policy.choose(recorder.board(), recorder.stats()));
            ASSERT_TRUE(recorder.resolve(chains.back()));
            expected.push_back(snap(recorder));
        }
        ASSERT_GE(chains.size(), 20u);

        MovePresenter again;
        MoveEngine replay(level, again, options);
        replay.start();
        TimedPresenter timed;
        MoveEngine shown(level, timed, options);
        shown.start();
        for (std::size_t i = 0; i < chains.size(); ++i) {
            ASSERT_TRUE(replay.resolve(chains[i]));
            EXPECT_EQ(snap(replay), expected[i]) << "headless move " << i;
            timed.timeline().runAll();
            ASSERT_TRUE(shown.touchOn());
            ASSERT_TRUE(shown.resolve(chains[i]));
            timed.timeline().runAll();
            EXPECT_EQ(snap(shown), expected[i]) << "timed move " << i;
        }
    }
}

} // namespace
} // namespace core::test
