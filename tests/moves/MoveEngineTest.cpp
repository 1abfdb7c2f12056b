// Whole moves driven headless: taking, scoring and refilling, damage beside the chain,
// balloons and paint, the track with its boats, and the win/lose rule.
#include "MoveFixture.h"

#include "GreedyPolicy.h"
#include "core/move/HelperItems.h"

#include <algorithm>
#include <numeric>

namespace core::test {
namespace {

// The last string is row 7, so the three B cells are (7,0), (7,1) and (7,2), the chain that many
// tests below resolve. Their task is "blue", which the engine counts under colour index 1.
const Rows kBlueBottom{"........", "........", "........", "........",
                       "........", "........", "........", "BBB....."};

// The engine is given the presenter by reference and calls it throughout a move, so the presenter
// is declared first: it is built before the engine and destroyed after it. Swapping the two
// members would leave the engine with a reference to an object already gone while it is torn down.
struct Played {
    RecordingPresenter presenter;
    std::unique_ptr<MoveEngine> engine;

    explicit Played(const nlohmann::json& file, EngineOptions options = {}) {
        engine = std::make_unique<MoveEngine>(levelOf(file), presenter, options);
        engine->start();
    }
    MoveEngine& operator*() { return *engine; }
    MoveEngine* operator->() { return engine.get(); }
};

TEST(MoveEngine, ChainOfThreeTakesScoresAndRefills) {
    Played game(levelJson(kBlueBottom, {{"blue", 10}}));
    ASSERT_TRUE(game->touchOn());
    // The recording presenter lets each step finish at once, so the whole move, from the taking to
    // the refill, is over when `resolve` returns and the results can be read directly. The test of
    // late completions at the end shows the other case, where a held ticket leaves the engine in
    // the middle of the move.
    ASSERT_TRUE(game->resolve(cells({{7, 0}, {7, 1}, {7, 2}})));

    const Stats& stats = game->stats();
    EXPECT_EQ(game.presenter.commit.travel.size(), 3u);
    // Each taken piece is worth 50 here, so three give 150. The same three bring the blue task
    // from 10 down to 7.
    EXPECT_EQ(stats.current_score, 150u);
    EXPECT_EQ(stats.left_task[1], 7);
    EXPECT_EQ(stats.pieces_per_level[1], 3); // counted once, not again after the fall
    EXPECT_EQ(stats.moves_left, 19);
    EXPECT_EQ(stats.current_move, 1u);
    EXPECT_EQ(stats.scores_per_move, 0u); // reset after the move
    EXPECT_FALSE(game.presenter.fallStep.steps.empty());
    // The board is whole again: every item live and shown, the counts equal a recount.
    for (int i = 0; i < CELL_COUNT; ++i) {
        const Item& item = game->board().pieces(cellAt(i).row, cellAt(i).col);
        EXPECT_FALSE(item.isSelected());
        EXPECT_TRUE(item.visible);
        EXPECT_EQ(item.itemPosition, i);
        EXPECT_TRUE(item.animationCoordinates.empty());
    }
    EXPECT_EQ(game->board().colorCounts(), game->board().recount());
    // The refill can leave a board with no chain on it. The engine then ends in Stuck with touch
    // off, which is as valid an end of this move as being ready for the next one.
    EXPECT_TRUE(game->touchOn() || game->state() == EngineState::Stuck);
}

TEST(MoveEngine, RefusedChainsSpendNoMove) {
    Played game(levelJson(kBlueBottom, {{"blue", 10}}));
    // Not neighbours, and a cell of another colour.
    EXPECT_FALSE(game->resolve(cells({{7, 0}, {7, 2}, {7, 1}})));
    // Here the first step is legal and only the third cell fails, so the chain has to be refused
    // as a whole and not cut to its valid part.
    EXPECT_FALSE(game->resolve(cells({{7, 0}, {7, 1}, {6, 5}})));
    // Two neighbouring blue cells are a valid start but one short of the three a chain needs.
    EXPECT_FALSE(game->resolve(cells({{7, 0}, {7, 1}})));
    EXPECT_EQ(game->stats().moves_left, 20);
    EXPECT_EQ(game->chain().code, 0);
    EXPECT_TRUE(game->touchOn());
}

// ---- Damage beside the chain -------------------------------------------------------------

TEST(MoveEngineDamage, BoxBesideTwoTakenPiecesLosesTwoLayers) {
    // The box goes on (6,1). Of the three chain cells, (6,0) to its left and (7,1) below it share
    // an edge with it, while (7,0) touches it only by a corner. That makes two hits, and the three
    // layers become one.
    auto file = levelJson({"........", "........", "........", "........", "........", "........", "BY......",
                           "BB......"},
                          {{"blue", 10}});
    file["level"]["blockers_mechanics"] = true;
    setPiece(file, 6, 1, "blocker", 3);
    Played game(file);
    ASSERT_TRUE(game->resolve(cells({{6, 0}, {7, 0}, {7, 1}})));
    const Blocker& box = game->board().blockers(6, 1);
    EXPECT_TRUE(box.blocker);
    EXPECT_EQ(box.blocker_counter, 1);
    EXPECT_FALSE(box.counterShown());
    ASSERT_EQ(game.presenter.commit.hits.size(), 2u);
    // Both hits leave at least one layer standing (3 to 2, then 2 to 1), so neither may be
    // reported as a break. The cell stays a Blocker obstacle for the same reason.
    for (const BlockerHit& hit : game.presenter.commit.hits) EXPECT_EQ(hit.outcome, BlockerOutcome::Wobbled);
    EXPECT_EQ(game->board().obstacles(6, 1), Obstacle::Blocker);
}

TEST(MoveEngineDamage, BlockersBreakByKindAndColour) {
    // `broken` says whether the blocker goes, which is not the same as being hit. Ice breaks only
    // if the piece inside has the chain's colour, the glass ball and the one-layer box break
    // whatever they hold, and the spoiled cell is hit but stays. The cell (6,3) meets the chain
    // only at the corner of (7,2), so it is not hit at all.
    struct Case {
        const char* name;
        const char* state;
        const char* heldColour; // colour of the piece under the blocker
        int row, col;           // the blocker's cell beside the chain on row 7, cols 0-2
        bool broken;
    };
    const Case cases[] = {
        {"ice of the chain colour", "frozen", "blue", 6, 1, true},
        {"ice of another colour", "frozen", "red", 6, 1, false},
        {"glass ball beside", "nailed", "red", 6, 2, true},
        {"glass ball diagonal", "nailed", "red", 6, 3, false},
        {"spoiled cell", "spoiled_sound", "red", 6, 1, false},
        {"box of one layer", "blocker", "red", 7, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = levelJson(kBlueBottom, {{"blue", 10}});
        file["level"]["blockers_mechanics"] = true;
        setPiece(file, c.row, c.col, c.state, 1, c.heldColour);
        // This writes to the last entry of the piece list, so it has to come straight after
        // `setPiece`, before anything else is appended.
        file["level"]["piece"].back()["type"] = c.heldColour;
        Played game(file);
        ASSERT_TRUE(game->resolve(cells({{7, 0}, {7, 1}, {7, 2}})));
        const Blocker& blocker = game->board().blockers(c.row, c.col);
        EXPECT_EQ(blocker.blocker, !c.broken);
        if (c.broken) {
            // Breaking the last layer also has to clear the obstacle, or the cell would stay
            // closed although its blocker is gone.
            EXPECT_EQ(game->board().obstacles(c.row, c.col), Obstacle::Default);
        }
        bool hit = !game.presenter.commit.hits.empty();
        // A hit is recorded even where nothing breaks, as for ice of another colour and the
        // spoiled cell. The exception is picked by the text of the case's name, so renaming that
        // case changes what is expected here.
        EXPECT_EQ(hit, std::string(c.name) != "glass ball diagonal");
    }
}

TEST(MoveEngineDamage, TemporaryWallsBreakEternalWallsStay) {
    auto file = levelJson(kBlueBottom, {{"blue", 10}});
    file["level"]["walls_mechanic"] = true;
    file["level"]["wall"] = {
        {{"row", 7}, {"col", 0}, {"location", "up"}, {"type", "wall_temporary"}},
        {{"row", 7}, {"col", 1}, {"location", "up"}, {"type", "wall_eternal"}},
        {{"row", 7}, {"col", 2}, {"location", "right"}, {"type", "wall_temporary"}},
    };
    Played game(file);
    ASSERT_TRUE(game->resolve(cells({{7, 0}, {7, 1}, {7, 2}})));
    // A broken wall is not removed from the board's data; its kind falls back to Default. The wall
    // over (7,1) is just as close to a taken piece but keeps its kind, so the step lists two walls
    // and not three.
    EXPECT_EQ(game->board().wallOf(7, 0, Direction::Up)._type, WallKind::Default);
    EXPECT_EQ(game->board().wallOf(7, 1, Direction::Up)._type, WallKind::Eternal);
    EXPECT_EQ(game->board().wallOf(7, 2, Direction::Right)._type, WallKind::Default);
    EXPECT_EQ(game.presenter.commit.walls.size(), 2u);
    EXPECT_EQ(game.presenter.commit.wallSounds, 2); // one for each taken cell that broke a wall
}

TEST(MoveEngineDamage, TemporaryWallBetweenTwoTakenPiecesBreaksOnce) {
    auto file = levelJson({"........", "........", "........", "........", "........", "........", "YBY.....",
                           "BBY....."},
                          {{"blue", 10}});
    file["level"]["walls_mechanic"] = true;
    // The wall stands between (7,0) and (7,1); the chain goes round it through (6,1).
    file["level"]["wall"] = {{{"row", 7}, {"col", 0}, {"location", "right"}, {"type", "wall_temporary"}}};
    Played game(file);
    // The wall closes the direct step from (7,0) to (7,1), so this order is refused although all
    // three cells are blue and next to each other. The order below takes the diagonal to (6,1)
    // first and then goes down to (7,1), which the wall does not stand in.
    EXPECT_FALSE(game->resolve(cells({{7, 0}, {7, 1}, {6, 1}})));
    ASSERT_TRUE(game->resolve(cells({{7, 0}, {6, 1}, {7, 1}})));
    // Both (7,0) and (7,1) are taken and each has this wall on one side, so damage worked out cell
    // by cell meets it twice. It must be listed, and heard, once.
    EXPECT_EQ(game.presenter.commit.walls.size(), 1u);
    EXPECT_EQ(game.presenter.commit.wallSounds, 1);
    // The file gave the wall as the right side of (7,0). Read as the left side of (7,1) it must
    // show the same state, because the two names mean one wall.
    EXPECT_EQ(game->board().wallOf(7, 1, Direction::Left)._type, WallKind::Default);
}

// ---- Helper items ----------------------------------------------------------------------

TEST(MoveEngineHelpers, ChainedBalloonFliesItsPathAndTakesThePieces) {
    Played game(levelJson(kBlueBottom, {{"blue", 30}}));
    BoardModel& board = game->board();
    board.replaceItem(7, 0, ItemKind::Balloon, 1);
    board.itemAt(7, 0).direction = Direction::Up;
    ASSERT_TRUE(game->resolve(cells({{7, 0}, {7, 1}, {7, 2}})));

    EXPECT_EQ(game.presenter.commit.travel[0].kind, TravelKind::BalloonStays);
    const BalloonsStep& flight = game.presenter.balloonsStep;
    ASSERT_EQ(flight.flights.size(), 1u);
    EXPECT_EQ(flight.carrier, 0);
    const auto& path = flight.flights[0].path;
    ASSERT_EQ(path.size(), 3u); // the dog's power
    // The path begins at the cell after the balloon and leaves out the balloon's own: from (7,0)
    // upwards it is rows 6, 5 and 4 in column 0.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(path[std::size_t(i)].row, 6 - i);
        EXPECT_EQ(path[std::size_t(i)].col, 0);
    }
    // The three chain cells, the balloon's among them, and the three cells flown over make six
    // pieces. At 50 each that is the 300 points below, so a piece taken in flight scores like one
    // taken by the chain.
    EXPECT_EQ(piecesTaken(game->stats()), 6);
    EXPECT_EQ(game->stats().current_score, 300u);
    EXPECT_EQ(board.colorCounts(), board.recount());
}

TEST(MoveEngineHelpers, BalloonPowerFromTheFileIsBounded) {
    struct Case {
        int power;
        std::size_t steps;
    };
    // The two cases are the ends of the range: 0 gives no step at all, and 2^30 is cut to
    // MAX_BALLOON_STEPS, so the path's length never follows the raw number.
    for (Case c : {Case{0, 0}, Case{1 << 30, std::size_t(MAX_BALLOON_STEPS)}}) {
        auto file = levelJson(kBlueBottom, {{"blue", 30}});
        Played game(file);
        game->helper().power = c.power; // no valid file gives 0 or 2^30; the engine bounds them anyway
        game->board().replaceItem(7, 0, ItemKind::Balloon, 1);
        ASSERT_TRUE(game->resolve(cells({{7, 0}, {7, 1}, {7, 2}})));
        // Power 0: no step to fly, and the move still goes on to its end.
        EXPECT_EQ(game.presenter.balloonsStep.flights.empty() ? 0u : game.presenter.balloonsStep.flights[0].path.size(),
                  c.steps);
        EXPECT_TRUE(game->touchOn());
        EXPECT_EQ(game->board().colorCounts(), game->board().recount());
    }
}

TEST(MoveEngineHelpers, PaintRepaintsWhileChainedAndUndoesOnCancel) {
    auto file = levelJson({"........", "........", "........", "........", "........", "RRRRRRRR", "RRRRRRRR",
                           "BBRRRRRR"},
                          {{"blue", 10}});
    // Entry 0 of the helpers belongs to blue, colour 1. With an activation of 50 the two cells
    // touched below come nowhere near charging it, so the repainting seen here comes from the
    // chained paint alone.
    file["helpers"][0] = {{"name", "raccoon"}, {"grade", nlohmann::json::array({{{"activation", 50}, {"power", 3}}})}};
    Played game(file);
    BoardModel& board = game->board();
    board.replaceItem(7, 1, ItemKind::Paint, 1);
    EXPECT_EQ(game->touchCell(7, 0), ChainStepResult::Started);
    EXPECT_EQ(game->touchCell(7, 1), ChainStepResult::Added);
    // Up, right, then up-left of the paint (down and left are off the board or blue).
    EXPECT_EQ(board.pieces(6, 1).itemColor(), 1);
    EXPECT_EQ(board.pieces(7, 2).itemColor(), 1);
    EXPECT_EQ(board.pieces(6, 0).itemColor(), 1);
    // The cell up and to the right is red too, but the power of 3 is already spent on (6,1), (7,2)
    // and (6,0), so it keeps colour 3.
    EXPECT_EQ(board.pieces(6, 2).itemColor(), 3);
    // Cancelling has to give each repainted cell its earlier colour and put the colour counts back
    // with it. Restoring only the cells would leave the counts off by three for blue and for red.
    EXPECT_FALSE(game->release()); // two cells: cancelled
    EXPECT_EQ(board.pieces(6, 1).itemColor(), 3);
    EXPECT_EQ(board.pieces(7, 2).itemColor(), 3);
    EXPECT_EQ(board.pieces(6, 0).itemColor(), 3);
    EXPECT_EQ(board.colorCounts(), board.recount());
    EXPECT_EQ(game->stats().moves_left, 20);
}

TEST(MoveEngineHelpers, ChargedHelperActsAfterTheFall) {
    struct Case {
        const char* name;
        int power;
        bool boxOnBoard;
    };
    const Case cases[] = {{"dog", 3, false}, {"raccoon", 3, false}, {"turtle", 2, true}, {"turtle", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.boxOnBoard ? " with a box" : ""));
        auto file = levelJson(kBlueBottom, {{"blue", 30}});
        // The activation of 3 equals the length of the chain, so this single move brings the blue
        // helper's countdown to 0 and makes it act once.
        file["helpers"][0] = {{"name", c.name},
                              {"grade", nlohmann::json::array({{{"activation", 3}, {"power", c.power}}})}};
        if (c.boxOnBoard) {
            file["level"]["blockers_mechanics"] = true;
            setPiece(file, 2, 5, "blocker", 2);
        }
        // This presenter keeps every action in a list, so the test can also tell that the helper
        // acted exactly once. It is declared before the engine, which holds a reference to it.
        struct Seen : RecordingPresenter {
            std::vector<HelperAction> actions;
            void helperActed(const HelperAction& a) override { actions.push_back(a); }
        } seen;
        MoveEngine game(levelOf(file), seen);
        game.start();
        ASSERT_TRUE(game.resolve(cells({{7, 0}, {7, 1}, {7, 2}})));
        ASSERT_EQ(seen.actions.size(), 1u);
        EXPECT_EQ(seen.actions[0].color, 1);
        EXPECT_EQ(game.helper().activation[1], 3); // the countdown starts again
        const BoardModel& board = game.board();
        if (std::string(c.name) == "turtle") {
            // Two shots: the blockers run out (at once, or after the one box), so 250 points.
            EXPECT_EQ(seen.actions[0].points, 250u);
            EXPECT_EQ(game.stats().current_score, 150u + 250u);
            if (c.boxOnBoard) {
                // The box has two layers and takes only one shot, which leaves one layer. The
                // second shot does not go back to the same box, so one shot is recorded while the
                // points are the same 250 as on a board without a box.
                ASSERT_EQ(seen.actions[0].shots.size(), 1u);
                EXPECT_EQ(board.blockers(2, 5).blocker_counter, 1);
            }
            continue;
        }
        // The action names the cell where the helper put its item. It acts after the fall, so that
        // cell is still right when the move is over: a balloon from the dog, paint from the
        // raccoon.
        ASSERT_TRUE(seen.actions[0].item.has_value());
        Cell at = *seen.actions[0].item;
        EXPECT_EQ(board.pieces(at.row, at.col).itemType(),
                  std::string(c.name) == "dog" ? ItemKind::Balloon : ItemKind::Paint);
        EXPECT_EQ(board.colorCounts(), board.recount());
    }
}

TEST(MoveEngine, BoardWithoutAnyPossibleChainEndsTheLevelLost) {
    struct Counting : MovePresenter {
        int shuffles = 0, stuck = 0, lost = 0;
        // The ticket has to be completed here. The engine waits for it before it goes on, so
        // without `done` it would never reach its next try or the end of the level.
        void shuffle(const ShuffleStep&, StepTicket t) override { ++shuffles; t.done(); }
        void boardStuck() override { ++stuck; }
        void levelEnded(LevelOutcome outcome, bool) override {
            if (outcome == LevelOutcome::Lost && stuck == 1) ++lost; // the board's news comes first
        }
    } presenter;
    Rows holes;
    // Only (7,0) and (7,1) are left open, and a chain needs three cells, so no order of the pieces
    // can help. The engine shuffles up to its limit and then gives up, all within `start`.
    holes.fill("########");
    holes[7] = "BB######";
    MoveEngine game(levelOf(levelJson(holes, {{"blue", 3}})), presenter);
    game.start();
    EXPECT_EQ(game.state(), EngineState::Stuck);
    EXPECT_EQ(presenter.shuffles, Analyzer::MAX_SHUFFLES);
    EXPECT_EQ(presenter.stuck, 1);
    EXPECT_EQ(presenter.lost, 1);
    EXPECT_EQ(game.outcome(), LevelOutcome::Lost);
    EXPECT_FALSE(game.touchOn());
    // More moves cannot help a board with no chain: the level stays over.
    game.addMoves(3);
    EXPECT_EQ(game.state(), EngineState::Stuck);
    EXPECT_EQ(presenter.shuffles, Analyzer::MAX_SHUFFLES);
}

// ---- The track ---------------------------------------------------------------------------

nlohmann::json withTrack(nlohmann::json file, bool river, std::vector<Cell> cellsOnTrack, int chance = 1,
                         int low = 0, int high = 8) {
    auto& track = file["level"]["transporter"];
    // Positions in the file start at 1 and follow the order of the given cells, so that order is
    // the direction in which the track carries its content.
    for (std::size_t i = 0; i < cellsOnTrack.size(); ++i)
        track.push_back({{"row", cellsOnTrack[i].row}, {"col", cellsOnTrack[i].col}, {"position", int(i) + 1},
                         {"boat", true}, {"chain", "right"}});
    file["level"][river ? "river_mechanics" : "escalator_mechanics"] = true;
    // The first cell becomes the river's entry and the last its exit, so a river needs at least
    // one cell. The chance and the two limits are written only here and do nothing for an
    // escalator.
    if (river)
        file["level"]["transporter_details"] = {{{"enter_row", cellsOnTrack.front().row},
                                                 {"enter_col", cellsOnTrack.front().col},
                                                 {"enter_direction", "left"},
                                                 {"exit_row", cellsOnTrack.back().row},
                                                 {"exit_col", cellsOnTrack.back().col},
                                                 {"exit_direction", "right"},
                                                 {"probability_of_boats_appearing", chance},
                                                 {"max_amount_of_boats", high},
                                                 {"min_amount_of_boats", low}}};
    return file;
}

// The chain lies in the top row, above the tracks used with this board. The refill after it
// therefore moves nothing further down, and any change of place on the track comes from the track
// itself.
const Rows kBlueTop{"BBB.....", "........", "........", "........", "........", "........", "........", "........"};

TEST(MoveEngineTrack, EscalatorMovesEveryContentOneCellOn) {
    // The eight cells run clockwise around (3,3). The last one, (3,2), leads back to (2,2), which
    // is why the check below takes the next index modulo the size.
    std::vector<Cell> ring = cells({{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}, {4, 3}, {4, 2}, {3, 2}});
    Played game(withTrack(levelJson(kBlueTop, {{"blue", 10}}), false, ring));
    std::vector<ItemId> before;
    // Item ids are compared because neighbours may share a colour, and a ring that had not moved
    // could then look as if it had.
    for (Cell c : ring) before.push_back(game->board().pieces(c.row, c.col).id);
    ASSERT_TRUE(game->resolve(cells({{0, 0}, {0, 1}, {0, 2}})));
    for (std::size_t i = 0; i < ring.size(); ++i) {
        Cell to = ring[(i + 1) % ring.size()];
        EXPECT_EQ(game->board().pieces(to.row, to.col).id, before[i]) << "track index " << i;
    }
    EXPECT_EQ(game.presenter.trackStep.records.size(), ring.size());
    EXPECT_FALSE(game.presenter.trackStep.reentry.has_value());
}

// Pieces taken on the track are carried one cell on before the refill: the holes are where
// they went, so the taken items rise to the top rows as the new pieces, and the piece that moved
// into the chain's first cell stays in the board below.
TEST(MoveEngineTrack, TakenPiecesAreRefilledWhereTheTrackCarriedThem) {
    std::vector<Cell> ring = cells({{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}, {4, 3}, {4, 2}, {3, 2}});
    const Rows rows{"........", "........", "..BBB...", "........", "........", "........", "........", "........"};
    Played game(withTrack(levelJson(rows, {{"blue", 10}}), false, ring));
    const BoardModel& board = game->board();
    std::vector<ItemId> taken;
    for (Cell c : cells({{2, 2}, {2, 3}, {2, 4}})) taken.push_back(board.pieces(c.row, c.col).id);
    const ItemId behind = board.pieces(3, 2).id; // rides into (2, 2)
    ASSERT_TRUE(game->resolve(cells({{2, 2}, {2, 3}, {2, 4}})));
    // The taken items ride from (2,2), (2,3) and (2,4) to (2,3), (2,4) and (3,4). Column 3 then
    // has one hole and column 4 has two, so the items come back in row 0, or in rows 0 and 1. The
    // fallback cell in row 9 makes a lost item fail the check.
    for (ItemId id : taken) EXPECT_LT(board.cellOfItem(id).value_or(Cell{9, 9}).row, 2) << "item " << id;
    EXPECT_GE(board.cellOfItem(behind).value_or(Cell{-1, -1}).row, 2);
    EXPECT_EQ(board.selectedCells(), 0u);
    EXPECT_EQ(board.fallingCells(), 0u);
}

TEST(MoveEngineTrack, RiverBoatReentersUnderTheDraw) {
    std::vector<Cell> row7;
    for (int c = 0; c < 8; ++c) row7.push_back({7, c});
    struct Case {
        const char* name;
        int chance, low, high;
        bool staysActive;
        int boatsAfter;
    };
    // All eight river cells start with a boat. In the first case the boat may go and seven remain;
    // in the second, losing one would fall below the minimum of 8, so the minimum wins over the
    // chance.
    const Case cases[] = {
        {"chance 1 and no minimum: the boat goes", 1, 0, 8, false, 7},
        {"at the minimum: the boat always stays", 1, 8, 8, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Played game(withTrack(levelJson(kBlueTop, {{"blue", 10}}), true, row7, c.chance, c.low, c.high));
        ItemId lastId = game->board().pieces(7, 7).id;
        ASSERT_TRUE(game->resolve(cells({{0, 0}, {0, 1}, {0, 2}})));
        const TrackStep& track = game.presenter.trackStep;
        ASSERT_EQ(track.records.size(), 8u);
        EXPECT_TRUE(track.records.back().transition);
        ASSERT_TRUE(track.reentry.has_value());
        EXPECT_EQ(track.reentry->active, c.staysActive);
        EXPECT_EQ(game->board().boatsCounter, c.boatsAfter);
        // The content of (7,7) comes round to (7,0) whether or not its boat stays. Without the
        // boat the same item is still in the cell, but dead and under a Blocker obstacle, so it
        // must not be counted among the colours.
        EXPECT_EQ(game->board().pieces(7, 0).id, lastId); // the last content came round
        EXPECT_EQ(game->board().obstacles(7, 0), c.staysActive ? Obstacle::Default : Obstacle::Blocker);
        EXPECT_EQ(game->board().pieces(7, 0).isDead(), !c.staysActive);
        EXPECT_EQ(game->board().colorCounts(), game->board().recount());
    }
}

TEST(MoveEngineTrack, TakenPieceLeavingWithItsBoatLeavesOpenWater) {
    // The chain takes the river's last cell; its hole comes round to the first cell just as
    // the boat goes: nothing may fall into the open water there.
    std::vector<Cell> row7;
    for (int c = 0; c < 8; ++c) row7.push_back({7, c});
    const Rows board{"........", "........", "........", "........", "........", "........", "........",
                     ".....BBB"};
    Played game(withTrack(levelJson(board, {{"blue", 10}}), true, row7, 1, 0, 8));
    // The holes of (7,5), (7,6) and (7,7) are carried to (7,6), (7,7) and (7,0). The first two are
    // refilled as usual; the third arrives where the boat has just gone and has to stay empty.
    ASSERT_TRUE(game->resolve(cells({{7, 5}, {7, 6}, {7, 7}})));
    ASSERT_TRUE(game.presenter.trackStep.reentry.has_value());
    EXPECT_FALSE(game.presenter.trackStep.reentry->active);
    EXPECT_EQ(game->board().obstacles(7, 0), Obstacle::Blocker);
    EXPECT_TRUE(game->board().pieces(7, 0).isDead());
    EXPECT_EQ(game->stats().pieces_per_level[1], 3); // the piece still counts for its task
    EXPECT_EQ(game->board().colorCounts(), game->board().recount());
}

TEST(MoveEngineTrack, StuckHoleLeavingWithItsBoatStaysOpenWater) {
    // Holes over the river's right end keep the holes of a chain there stuck; the next move
    // brings one round to the first cell as its boat goes. It is open water now, not a hole
    // for the refill to fill from the open cell above.
    std::vector<Cell> row1;
    for (int c = 0; c < 8; ++c) row1.push_back({1, c});
    const Rows board{".....###", ".....BBB", "........", "........", "........", "........", "........",
                     "BBB....."};
    Played game(withTrack(levelJson(board, {{"blue", 10}}), true, row1, 1, 0, 8));
    // After this move the track carries the holes to (1,6), (1,7) and (1,0). The board's own holes
    // above (1,6) and (1,7) let nothing fall in, so both stay dead, and the next move takes the
    // one at (1,7) round to (1,0).
    ASSERT_TRUE(game->resolve(cells({{1, 5}, {1, 6}, {1, 7}})));
    ASSERT_TRUE(game->board().pieces(1, 7).isDead()); // stuck under the holes
    ASSERT_TRUE(game->resolve(cells({{7, 0}, {7, 1}, {7, 2}})));
    ASSERT_TRUE(game.presenter.trackStep.reentry.has_value());
    EXPECT_FALSE(game.presenter.trackStep.reentry->active);
    const BoardModel& after = game->board();
    EXPECT_EQ(after.obstacles(1, 0), Obstacle::Blocker);
    EXPECT_TRUE(after.pieces(1, 0).isDead());
    ItemId water = after.pieces(1, 0).id;
    // The hole was stuck before it came round, so its id has to leave this list as well. Marking
    // the cell as water alone would not be enough.
    EXPECT_EQ(std::count(after.blockedPieces.begin(), after.blockedPieces.end(), water), 0);
    EXPECT_EQ(after.colorCounts(), after.recount());
}

// ---- Tasks and the win/lose rule -----------------------------------------------------------

TEST(MoveEngineWin, TasksDoneWithMovesLeftAskThePlayer) {
    for (WinAnswer answer : {WinAnswer::Play, WinAnswer::Complete}) {
        Played game(levelJson(kBlueBottom, {{"blue", 3}}, 5));
        ASSERT_TRUE(game->resolve(cells({{7, 0}, {7, 1}, {7, 2}})));
        ASSERT_EQ(game->state(), EngineState::Question);
        EXPECT_FALSE(game->touchOn());
        // The chain scored 150 on the first of five moves: 150 / 5 is 30, and the four moves left
        // make it 120. The bonus is reported with the question, before the player has answered.
        EXPECT_EQ(game.presenter.lastBonus, 150 / 5 * 4);
        EXPECT_EQ(game->stats().stars_per_level, 1u);
        game->answerWinQuestion(answer);
        if (answer == WinAnswer::Complete) {
            EXPECT_EQ(game->state(), EngineState::Won);
            // The bonus goes into the level's total only, so 270 stands beside a `current_score`
            // that stays at 150.
            EXPECT_EQ(game->stats().scores_per_level, 150u + 120u);
            EXPECT_EQ(game->stats().current_score, 150u);
            EXPECT_TRUE(game->newStars());
            continue;
        }
        // PLAY: play goes on, the question never returns, the last move ends it without a bonus.
        EXPECT_TRUE(game->touchOn());
        // The policy plays the four remaining moves. The assertion in the loop also ends it: a
        // refused chain spends no move, so without it the same choice could be refused forever.
        levelbot::GreedyPolicy policy;
        while (game->touchOn()) ASSERT_TRUE(game->resolve(policy.choose(game->board(), game->stats())));
        EXPECT_EQ(game.presenter.questions, 1);
        EXPECT_EQ(game->state(), EngineState::Won);
        EXPECT_EQ(game->stats().moves_left, 0);
        EXPECT_EQ(game->stats().scores_per_level, game->stats().current_score);
    }
}

TEST(MoveEngineWin, NoMovesLeftWithTasksLeftLoses) {
    Played game(levelJson(kBlueBottom, {{"blue", 50}}, 1));
    ASSERT_TRUE(game->resolve(cells({{7, 0}, {7, 1}, {7, 2}})));
    EXPECT_EQ(game->state(), EngineState::Lost);
    EXPECT_EQ(game->outcome(), LevelOutcome::Lost);
    EXPECT_EQ(game.presenter.questions, 0);
    // A level lost for want of moves can be taken up again, unlike the stuck board further up,
    // where added moves change nothing. None were left, so the count is exactly the three added.
    game->addMoves(3); // the failed window's offer
    EXPECT_TRUE(game->touchOn());
    EXPECT_EQ(game->stats().moves_left, 3);
}

TEST(MoveEngineWin, LastMoveWithNothingFallingStillEarnsItsStar) {
    // Glass balls over the whole top row and no blocker damage: the three holes stay stuck,
    // so nothing falls after the move that finishes the level on its last move.
    auto file = levelJson({"........", "BBB.....", "........", "........", "........", "........", "........",
                           "........"},
                          {{"blue", 3}}, 1);
    // The file does not turn `blockers_mechanics` on, so these balls survive the chain directly
    // below them. With it on, a glass ball beside a taken piece breaks, and the holes would no
    // longer be closed off.
    for (int c = 0; c < 8; ++c) setPiece(file, 0, c, "nailed");
    Played game(file);
    ASSERT_TRUE(game->resolve(cells({{1, 0}, {1, 1}, {1, 2}})));
    EXPECT_TRUE(game.presenter.fallStep.steps.empty());
    EXPECT_EQ(game->state(), EngineState::Won);
    // No fall step comes here to set off the count of stars, so the star has to be given on the
    // way to the result itself.
    EXPECT_EQ(game->stats().stars_per_level, 1u);
    EXPECT_TRUE(game->newStars());

    // The same result with a star already saved: no new star, so no reward sequence.
    Played again(file, EngineOptions{0, 1, -1, 1});
    ASSERT_TRUE(again->resolve(cells({{1, 0}, {1, 1}, {1, 2}})));
    EXPECT_EQ(again->state(), EngineState::Won);
    EXPECT_FALSE(again->newStars());
}

TEST(MoveEngineWin, SpoiledChainCountsNothingAndTheNextMoveCountsAgain) {
    auto file = levelJson({"........", "........", "........", "........", "........", "........", "BBB.....",
                           "BBB....."},
                          {{"blue", 10}});
    file["level"]["blockers_mechanics"] = true;
    setPiece(file, 7, 1, "spoiled_sound", 1);
    Played game(file);
    // The chain runs through the spoiled cell and is still accepted. The move goes through all its
    // steps, but none of the three pieces counts for the score, the task or the level's totals.
    ASSERT_TRUE(game->resolve(cells({{7, 0}, {7, 1}, {7, 2}})));
    EXPECT_EQ(game->stats().current_score, 0u);
    EXPECT_EQ(game->stats().left_task[1], 10);
    EXPECT_EQ(piecesTaken(game->stats()), 0);
    EXPECT_TRUE(game.presenter.rebuild.spoiled);
    EXPECT_TRUE(game->board().blockers(7, 1).blocker); // a spoiled cell never breaks
}

TEST(MoveEngine, BoosterMoveEntersAtTheTrackStepAndKeepsTheMoves) {
    Played game(levelJson(kBlueBottom, {{"blue", 10}}));
    // A booster's cells are not held to the chain rules: two cells are enough, and neither is one
    // of the blue pieces placed above. The move count goes up to 1 while the moves left stay at
    // 20.
    ASSERT_TRUE(game->boosterMove(cells({{3, 3}, {3, 4}})));
    EXPECT_EQ(game->stats().moves_left, 20);
    EXPECT_EQ(game->stats().current_move, 1u);
    EXPECT_EQ(piecesTaken(game->stats()), 2);
    EXPECT_TRUE(game->touchOn());
}

TEST(MoveEngine, CloseIgnoresLateCompletions) {
    // This presenter keeps the ticket and does not complete it, so `resolve` returns with the move
    // still open in its first step.
    struct Holding : MovePresenter {
        StepTicket held;
        void travel(const CommitStep&, StepTicket t) override { held = t; }
    } presenter;
    MoveEngine engine(levelOf(levelJson(kBlueBottom, {{"blue", 10}})), presenter);
    engine.start();
    ASSERT_TRUE(engine.resolve(cells({{7, 0}, {7, 1}, {7, 2}})));
    EXPECT_EQ(engine.state(), EngineState::Resolving);
    engine.close();
    // The ticket outlives the closing of the level, as when an animation ends after the player has
    // left. Completing it now must not wake the engine: the state stays Closed and the blue task
    // keeps its 10.
    presenter.held.done();
    EXPECT_EQ(engine.state(), EngineState::Closed);
    EXPECT_EQ(engine.stats().left_task[1], 10); // the move was never counted
}

} // namespace
} // namespace core::test
