// The real presenter on virtual time: it completes every step of a move, its steps come in
// the order and at the times the timed presenter gives, and it leaves the same board.
#include "ViewFixture.h"

#include "core/move/TimedPresenter.h"
#include "core/view/Animation.h"
#include "platform/runtime/TimerGroup.h"

#include <gtest/gtest.h>

namespace core::view::test {
namespace {

using core::test::cells;
using core::test::levelJson;
using core::test::levelOf;
using core::test::Rows;

struct Mark {
    std::string step;
    double at = 0;
};

// Forwards every call to the real presenter and notes when it came, in the timed
// presenter's step names, so the two logs compare line by line.
class Probe : public MovePresenter {
public:
    Probe(MovePresenter& inner, const double& now) : inner_(inner), now_(now) {}
    std::vector<Mark> marks;

    void appearance(const AppearanceStep& s, StepTicket t) override { note("appearance"); inner_.appearance(s, t); }
    void travel(const CommitStep& s, StepTicket t) override { note("travel"); inner_.travel(s, t); }
    void balloons(const BalloonsStep& s, StepTicket t) override { note("balloons"); inner_.balloons(s, t); }
    void booster(const BoosterStep& s, StepTicket t) override { note("booster"); inner_.booster(s, t); }
    void track(const TrackStep& s, StepTicket t) override { note("track"); inner_.track(s, t); }
    void fall(const FallStep& s, StepTicket t) override { note("fall"); inner_.fall(s, t); }
    void shuffle(const ShuffleStep& s, StepTicket t) override { note("shuffle"); inner_.shuffle(s, t); }
    void chainChanged(ChainChange c, Cell cell) override { inner_.chainChanged(c, cell); }
    void rebuilt(const RebuildStep& s) override { note("rebuild"); inner_.rebuilt(s); }
    void helperActed(const HelperAction& a) override { note("helper"); inner_.helperActed(a); }
    void moveEnded(const Stats& s) override { note("after fall"); inner_.moveEnded(s); }
    void winQuestion(int b) override { note("win question"); inner_.winQuestion(b); }
    void levelEnded(LevelOutcome o, bool n) override { note(o == LevelOutcome::Won ? "won" : "lost"); inner_.levelEnded(o, n); }
    void touchOn(std::span<const Cell> h) override { note("touch on"); inner_.touchOn(h); }
    void showHint(std::span<const Cell> h) override { inner_.showHint(h); }

private:
    void note(const char* step) { marks.push_back({step, now_}); }
    MovePresenter& inner_;
    const double& now_;
};

// The real presenter and its board view over the world's clocks, driving an engine of its own.
struct RealRun {
    explicit RealRun(ViewWorld& w, const nlohmann::json& file, EngineOptions options)
        : world(w), assets(w.assets, w.assets), timers(w.timers), effects(3),
          context{assets, *boardClock, *w.juggler, timers, effects}, view(context), animation(context, view),
          probe(animation, now), engine(levelOf(file), probe, options) {
        animation.attach(engine);
        w.juggler->add(boardClock);
        view.setOnField(engine.board());
    }
    ~RealRun() { world.juggler->remove(boardClock.get()); }

    // The frame's time is counted before its callbacks run, so a step noted during the
    // frame carries the frame's end time, as the timeline's deadlines do.
    void frame() {
        now += kFrame;
        world.frame();
    }
    bool runUntil(const std::function<bool()>& done, double limit = 20) {
        for (int i = 0; i < int(limit / kFrame) && !done(); ++i) frame();
        return done();
    }

    ViewWorld& world;
    ViewAssets assets;
    std::shared_ptr<platform::Juggler> boardClock = std::make_shared<platform::Juggler>();
    platform::TimerGroup timers;
    platform::Random effects;
    BoardContext context;
    BoardView view;
    Animation animation;
    double now = 0;
    Probe probe;
    MoveEngine engine;
};

struct TimedRun {
    TimedRun(const nlohmann::json& file, EngineOptions options) : engine(levelOf(file), presenter, options) {}
    TimedPresenter presenter;
    MoveEngine engine;
};

const Rows kBlueBottom{"GRYPGRYP", "RYPGRYPG", "YPGRYPGR", "PGRYPGRY", "GRYPGRYP", "RYPGRYPG", "YPGRYPGR", "BBBPGRYP"};

class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
    }
    ViewWorld world;
};

// Plays the same chains under both presenters and compares the logs: the same steps in the
// same order, each lasting what it lasts on the timed presenter's clock.
struct Play {
    std::vector<Cell> cells; // empty: the chain of the move finder's hint
    bool booster = false; // the cells are a booster's, with an effect of half a second
};

void compareRuns(ViewWorld& world, const nlohmann::json& file, const std::vector<Play>& plays) {
    const EngineOptions options{.seed = 5};
    RealRun real(world, file, options);
    TimedRun timed(file, options);
    real.engine.start();
    timed.engine.start();
    ASSERT_TRUE(real.runUntil([&] { return real.engine.touchOn(); }));
    timed.presenter.timeline().runAll();
    ASSERT_TRUE(timed.engine.touchOn());
    for (const Play& play : plays) {
        const std::vector<Cell> chain = play.cells.empty() ? hintChain(real.engine) : play.cells;
        if (play.booster) {
            ASSERT_TRUE(real.engine.boosterMove(chain, 0.5));
            ASSERT_TRUE(timed.engine.boosterMove(chain, 0.5));
        } else {
            ASSERT_TRUE(real.engine.resolve(chain));
            ASSERT_TRUE(timed.engine.resolve(chain));
        }
        ASSERT_TRUE(real.runUntil([&] { return real.engine.touchOn() || real.engine.outcome().has_value(); }));
        timed.presenter.timeline().runAll();
        EXPECT_EQ(real.animation.runningSteps(), 0);
    }
    const auto& marks = real.probe.marks;
    const auto& log = timed.presenter.log();
    ASSERT_EQ(marks.size(), log.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(marks[i].step, log[i].step) << "entry " << i;
        if (i == 0) continue;
        // Each step lasts what the timed presenter gives it, to the frame: a tween ends on the
        // first frame past its time, and one chained on another may start a frame late.
        const double lasted = marks[i].at - marks[i - 1].at;
        const double planned = log[i].start - log[i - 1].start;
        EXPECT_NEAR(lasted, planned, 2 * kFrame + 1e-9) << "entry " << i << " " << log[i].step;
    }
    EXPECT_EQ(core::test::boardText(real.engine.board()), core::test::boardText(timed.engine.board()));
}

TEST_F(PresenterTest, ChainMovesMatchTheTimedPresenterInOrderAndTime) {
    compareRuns(world, levelJson(kBlueBottom, {{"blue", 10}}),
                {{cells({{7, 0}, {7, 1}, {7, 2}})}, {{}}, {{}}});
}

TEST_F(PresenterTest, ABoosterMoveMatchesTheTimedPresenter) {
    compareRuns(world, levelJson(kBlueBottom, {{"blue", 10}}),
                {{cells({{7, 0}, {6, 0}, {5, 0}, {4, 0}}), true}, {{}}});
}

TEST_F(PresenterTest, AChainWithoutATaskBoxFadesInPlaceOnTheTimedPresentersClock) {
    compareRuns(world, levelJson(kBlueBottom, {{"red", 10}}), {{cells({{7, 0}, {7, 1}, {7, 2}})}});
}

TEST_F(PresenterTest, TrackLevelsMatchTheTimedPresenter) {
    for (bool river : {false, true}) {
        auto file = levelJson(kBlueBottom, {{"blue", 10}});
        auto& track = file["level"]["transporter"];
        for (int c = 0; c < 8; ++c)
            track.push_back({{"row", 0}, {"col", c}, {"position", c + 1}, {"boat", true}, {"chain", "right"}});
        file["level"][river ? "river_mechanics" : "escalator_mechanics"] = true;
        if (river) {
            file["level"]["transporter_details"] = {{{"enter_row", 0}, {"enter_col", 0}, {"enter_direction", "left"},
                                                     {"exit_row", 0}, {"exit_col", 7}, {"exit_direction", "right"},
                                                     {"probability_of_boats_appearing", 1},
                                                     {"max_amount_of_boats", 8}, {"min_amount_of_boats", 1}}};
        }
        SCOPED_TRACE(river ? "river" : "escalator");
        compareRuns(world, file, {{cells({{7, 0}, {7, 1}, {7, 2}})}});
    }
}

// A river along the bottom row, entering from the left and leaving to the right: the last
// cell's piece glides out to the right with the look it had, then comes in from the left of
// the first cell with its fresh colour and slides right, onto the first cell.
TEST_F(PresenterTest, AReturningBoatLeavesByTheExitAndComesInByTheEntrance) {
    const Rows board{"BBBPGRYP", "RYPGRYPG", "YPGRYPGR", "PGRYPGRY", "GRYPGRYP", "RYPGRYPG", "YPGRYPGR", "GRYPGRYP"};
    auto file = levelJson(board, {{"blue", 10}});
    auto& track = file["level"]["transporter"];
    for (int c = 0; c < 8; ++c)
        track.push_back({{"row", 7}, {"col", c}, {"position", c + 1}, {"boat", true}, {"chain", "right"}});
    file["level"]["river_mechanics"] = true;
    file["level"]["transporter_details"] = {{{"enter_row", 7}, {"enter_col", 0}, {"enter_direction", "left"},
                                             {"exit_row", 7}, {"exit_col", 7}, {"exit_direction", "right"},
                                             {"probability_of_boats_appearing", 1},
                                             {"max_amount_of_boats", 8}, {"min_amount_of_boats", 8}}};
    RealRun real(world, file, EngineOptions{.seed = 5});
    real.engine.start();
    ASSERT_TRUE(real.runUntil([&] { return real.engine.touchOn(); }));
    const ItemId leaving = real.engine.board().pieces(7, 7).id;
    ItemView* view = real.view.itemView(leaving);
    ASSERT_NE(view, nullptr);
    const std::string before = view->pictureName();
    ASSERT_TRUE(real.engine.resolve(cells({{0, 0}, {0, 1}, {0, 2}})));
    struct Seen {
        float x;
        std::string picture;
    };
    std::vector<Seen> seen;
    ASSERT_TRUE(real.runUntil([&] {
        seen.push_back({view->x(), view->pictureName()});
        return real.engine.touchOn();
    }));
    ASSERT_EQ(real.engine.board().pieces(7, 0).id, leaving);
    ASSERT_NE(view->pictureName(), before); // the boat came back with a fresh colour
    auto out = std::max_element(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.x < b.x; });
    EXPECT_GT(out->x, 1000); // the exit point lies one cell right of the last cell
    for (auto it = seen.begin(); it <= out; ++it) EXPECT_EQ(it->picture, before) << "at x " << it->x;
    ASSERT_NE(out + 1, seen.end());
    EXPECT_LT((out + 1)->x, 0); // the entrance point lies one cell left of the first cell
    for (auto it = out + 1; it + 1 != seen.end(); ++it) EXPECT_LE(it->x, (it + 1)->x) << "it slides right";
    EXPECT_EQ(seen.back().x, 0);
}

TEST_F(PresenterTest, EveryStepCompletesThroughAScriptedRunAndNothingKeepsRunning) {
    const EngineOptions options{.seed = 9};
    auto file = levelJson(kBlueBottom, {{"blue", 6}, {"green", 40}});
    RealRun real(world, file, options);
    real.engine.start();
    ASSERT_TRUE(real.runUntil([&] { return real.engine.touchOn(); }));
    for (int move = 0; move < 8 && real.engine.touchOn(); ++move) {
        auto chain = hintChain(real.engine);
        ASSERT_TRUE(real.engine.resolve(chain)) << "move " << move;
        ASSERT_TRUE(real.runUntil([&] { return real.engine.touchOn() || real.engine.outcome().has_value() ||
                                               real.engine.state() == EngineState::Question; }))
            << "move " << move << " never ended";
        EXPECT_EQ(real.animation.runningSteps(), 0);
    }
}

TEST_F(PresenterTest, TheBoardClockOffTheFrameClockHoldsTheMoveUntilItIsBack) {
    RealRun real(world, levelJson(kBlueBottom, {{"blue", 10}}), EngineOptions{.seed = 2});
    real.engine.start();
    ASSERT_TRUE(real.runUntil([&] { return real.engine.touchOn(); }));
    ASSERT_TRUE(real.engine.resolve(cells({{7, 0}, {7, 1}, {7, 2}})));
    world.juggler->remove(real.boardClock.get());
    for (int i = 0; i < 120; ++i) real.frame();
    EXPECT_FALSE(real.engine.touchOn());
    EXPECT_EQ(real.animation.runningSteps(), 1);
    world.juggler->add(real.boardClock);
    EXPECT_TRUE(real.runUntil([&] { return real.engine.touchOn(); }, 3));
}

} // namespace
} // namespace core::view::test
