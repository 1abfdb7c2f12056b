// Touches over the board as the chain input sees them: hit test with the inset, the chain
// rules, step back, commit and cancel, booster mode and the idle hint.
#include "MoveFixture.h"

#include "core/move/ChainInput.h"

namespace core::test {
namespace {

const Rows kBoard{"........", "........", "........", "........",
                  "........", "BBBB....", "BBBB....", "BBBB...."};

// The middle of a cell, in the pieces layer's coordinates.
BoardTouch at(int row, int col, TouchPhase phase = TouchPhase::Moved) {
    return {cellX(col) + 67.5, cellY(row) + 67.5, phase};
}

struct Touching : ::testing::Test {
    RecordingPresenter presenter;
    MoveEngine engine{levelOf(levelJson(kBoard, {{"blue", 30}})), presenter};
    ChainInput input{engine};

    void SetUp() override {
        engine.start();
        ASSERT_TRUE(engine.touchOn());
    }
    void touch(BoardTouch t) { input.chainAnalyzer(std::span<const BoardTouch>(&t, 1)); }
    void drag(std::initializer_list<std::pair<int, int>> path) {
        bool first = true;
        for (auto [r, c] : path) {
            if (first) touch(at(r, c, TouchPhase::Began));
            first = false;
            touch(at(r, c));
        }
    }
    void lift() { touch({0, 0, TouchPhase::Ended}); }
    std::vector<Cell> path() const { return engine.chain().path_for_return; }
};

TEST_F(Touching, TapWithoutMovementStartsNothing) {
    touch(at(7, 0, TouchPhase::Began));
    touch(at(7, 0, TouchPhase::Ended));
    EXPECT_EQ(engine.chain().code, 0);
    EXPECT_EQ(engine.stats().moves_left, 20);
    EXPECT_TRUE(engine.touchOn());
}

TEST_F(Touching, TwoCellChainIsCancelledWithItsChargeGivenBack) {
    int before = engine.helper().activation[1];
    drag({{7, 0}, {7, 1}});
    EXPECT_EQ(engine.helper().activation[1], before - 2);
    lift();
    EXPECT_EQ(engine.helper().activation[1], before);
    EXPECT_EQ(engine.stats().moves_left, 20);
    EXPECT_EQ(engine.chain().code, 0);
    EXPECT_EQ(presenter.changes.back(), ChainChange::Cancelled);
    EXPECT_TRUE(engine.field_touch());
}

TEST_F(Touching, SteppingBackUnwindsToTheFirstCell) {
    drag({{7, 0}, {7, 1}, {7, 2}});
    ASSERT_EQ(path().size(), 3u);
    touch(at(7, 0)); // a chained cell that is not the one before the last: nothing
    EXPECT_EQ(path().size(), 3u);
    touch(at(7, 1));
    EXPECT_EQ(path(), cells({{7, 0}, {7, 1}}));
    touch(at(7, 0));
    EXPECT_EQ(path(), cells({{7, 0}}));
    touch(at(7, 0));
    EXPECT_EQ(path(), cells({{7, 0}})); // the first cell stays
    EXPECT_EQ(engine.helper().activation[1], engine.helper().activationNumber - 1);
}

TEST_F(Touching, HitTestCutsTheInsetAndReachesJustAboveTheBoard) {
    struct Case {
        const char* name;
        double x, y, inset;
        std::optional<Cell> cell;
    };
    const Case cases[] = {
        {"cell middle", cellX(2) + 67.5, cellY(5) + 67.5, 27, Cell{5, 2}},
        {"20 from the left edge", cellX(2) + 20, cellY(5) + 67.5, 27, std::nullopt},
        {"20 from the left edge, booster armed", cellX(2) + 20, cellY(5) + 67.5, 0, Cell{5, 2}},
        {"on the left edge, booster armed", cellX(2), cellY(5) + 67.5, 0, Cell{5, 2}},
        {"on the left edge, no booster", cellX(2), cellY(5) + 67.5, 27, std::nullopt},
        {"20 from the right edge", cellX(2) + 115, cellY(5) + 67.5, 27, std::nullopt},
        {"top edge is not inset", cellX(2) + 67.5, cellY(5) + 1, 27, Cell{5, 2}},
        {"100 above the board", cellX(3) + 67.5, -100, 27, Cell{0, 3}},
        {"140 above the board", cellX(3) + 67.5, -140, 27, std::nullopt},
        {"right of the board", 1080 + 200, cellY(5) + 67.5, 27, std::nullopt},
    };
    for (const Case& c : cases) {
        input.piece_quad_intent = c.inset;
        EXPECT_EQ(input.getPosition(c.x, c.y), c.cell) << c.name;
    }
}

TEST_F(Touching, CommitTakesRowMajorAndTheBottomRightCarries) {
    drag({{7, 2}, {6, 1}, {5, 0}});
    lift();
    ASSERT_EQ(presenter.commit.travel.size(), 3u);
    EXPECT_EQ(presenter.commit.travel[0].taken.row, 5);
    EXPECT_EQ(presenter.commit.travel[2].taken.row, 7);
    EXPECT_EQ(presenter.commit.travel[2].taken.col, 2);
    EXPECT_DOUBLE_EQ(presenter.commit.travel[0].delay, VELOCITY);
    EXPECT_DOUBLE_EQ(presenter.commit.travel[2].delay, VELOCITY / 3);
    EXPECT_EQ(engine.stats().moves_left, 19);
    EXPECT_EQ(engine.stats().swiped_pieces_per_move, 3u);
}

// A quick mouse drag reports its first movement from the next cell already: the pressed
// cell still starts the chain.
TEST_F(Touching, ThePressedCellStartsTheChainWhenTheFirstMoveLandsAStepAway) {
    touch(at(7, 0, TouchPhase::Began));
    touch(at(7, 1));
    touch(at(7, 2));
    EXPECT_EQ(path(), cells({{7, 0}, {7, 1}, {7, 2}}));
    lift();
    EXPECT_EQ(engine.stats().moves_left, 19);
    // A press in the gap between two cells leaves the first moved cell to start the chain.
    ASSERT_TRUE(engine.touchOn());
    touch({cellX(0) + 5, cellY(6) + 67.5, TouchPhase::Began});
    touch(at(6, 1));
    EXPECT_EQ(path(), cells({{6, 1}}));
}

TEST_F(Touching, LosingTheFocusDropsTheChainWithoutAMove) {
    drag({{7, 0}, {7, 1}, {7, 2}, {6, 2}});
    input.focusLost();
    EXPECT_EQ(engine.chain().code, 0);
    lift();
    EXPECT_EQ(engine.stats().moves_left, 20);
    EXPECT_EQ(engine.helper().activation[1], engine.helper().activationNumber);
}

TEST_F(Touching, ArmedBoosterTakesTheTouchDownInstead) {
    struct Bar : BoosterTarget {
        std::vector<Cell> hits;
        void block_boosters(int row, int col) override { hits.push_back({row, col}); }
    } bar;
    input.boosters = &bar;
    input.booster_activator = true;
    input.piece_quad_intent = 0;
    touch(at(3, 3)); // moved touches are not hit-tested in booster mode
    EXPECT_TRUE(bar.hits.empty());
    touch(at(3, 4, TouchPhase::Began));
    EXPECT_EQ(bar.hits, cells({{3, 4}}));
    EXPECT_EQ(engine.chain().code, 0);
}

TEST_F(Touching, IdleHintAfter250FramesAndAgainAfterACancel) {
    for (int i = 0; i < 249; ++i) engine.onFrame();
    EXPECT_EQ(presenter.hints, 0);
    engine.onFrame();
    EXPECT_EQ(presenter.hints, 1);
    for (int i = 0; i < 300; ++i) engine.onFrame();
    EXPECT_EQ(presenter.hints, 1); // once per idle period
    drag({{7, 0}, {7, 1}});
    engine.onFrame(); // a chain is being drawn: the counter stands
    lift();
    for (int i = 0; i < 250; ++i) engine.onFrame();
    EXPECT_EQ(presenter.hints, 2);
}

} // namespace
} // namespace core::test
