// The board's hot paths, as a headless bot plays them: the move finder, one refill, a
// shuffle and a level set-up.
#include "core/board/Analyzer.h"
#include "core/board/BoardModel.h"
#include "core/board/ItemUpdater.h"
#include "core/board/LevelReader.h"
#include "core/board/MoveFinder.h"
#include "core/board/Shuffle.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

using namespace core;

namespace {

// (2r + c) mod 5 colours: no move anywhere, so the finder scans the whole board.
LevelBlueprint noMoveLevel() {
    LevelBlueprint level;
    level.moves = 20;
    // Colour ids run from 1 to 5: row 0 reads 1 2 3 4 5 1 2 3 and row 1 starts at 3. Neighbours
    // differ by 1 along a row, 2 down a column and 1 or 3 on a diagonal, so no two touching pieces
    // match.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) level.piece.push_back({r, c, ColorId((2 * r + c) % 5 + 1), PieceState::Plain, 0});
    return level;
}

// A busy level: walls, blockers, holes and an escalator.
nlohmann::json busyLevelJson() {
    nlohmann::json file = nlohmann::json::parse(R"({
      "level": {"moves": 25, "blockers_mechanics": true, "walls_mechanic": true, "escalator_mechanics": true,
                "tile": [{"row": 0, "col": 0, "state": "dead"}, {"row": 0, "col": 7, "state": "dead"}],
                "piece": [], "wall": [], "transporter": []},
      "task": [{"name": "red", "num": 30, "a_type": "box"}, {"name": "blue", "num": 20, "a_type": "tin"}],
      "helpers": [{"name": "dog", "grade": [{"activation": 10, "power": 2}]}],
      "header": {"bgr": {"name": "bgr_1"}}
    })");
    auto& level = file["level"];
    // Fills columns 1 to 6 of row 3, frozen on odd columns and blocker on even ones.
    for (int c = 1; c < 7; ++c)
        level["piece"].push_back({{"row", 3}, {"col", c}, {"state", c % 2 ? "frozen" : "blocker"}, {"blocker_counter", 2}});
    for (int c = 0; c < 8; ++c)
        level["wall"].push_back({{"row", 5}, {"col", c}, {"location", "up"}, {"type", "wall_temporary"}});
    // Positions count from 1, so columns 0 to 7 of the bottom row become 1 to 8 along the chain.
    for (int c = 0; c < 8; ++c)
        level["transporter"].push_back({{"row", 7}, {"col", c}, {"position", c + 1}, {"boat", true}, {"chain", "right"}});
    return file;
}

void BM_MoveFinderFullScan(benchmark::State& state) {
    BoardRandom source(1);
    AdvancedRandom random(source);
    BoardModel board;
    board.create(noMoveLevel(), random);
    std::vector<Cell> cells;
    // Reserved before timing, so a result of up to nine cells does not cost an allocation.
    cells.reserve(9);
    for (auto _ : state) benchmark::DoNotOptimize(findMove(board, NO_COLOR, &cells));
}
BENCHMARK(BM_MoveFinderFullScan);

// Unlike the full scan, this goes through the Analyzer, on a board created from an empty
// blueprint. The seed is fixed, so each run begins with the same generator.
void BM_MoveFinderRandomBoard(benchmark::State& state) {
    BoardRandom source(2);
    AdvancedRandom random(source);
    BoardModel board;
    board.create(LevelBlueprint{}, random);
    Analyzer analyzer;
    ShuffleResult shuffle;
    for (auto _ : state) benchmark::DoNotOptimize(analyzer.move_checking(board, random, shuffle));
}
BENCHMARK(BM_MoveFinderRandomBoard);

void BM_GravityAndRefillStep(benchmark::State& state) {
    BoardRandom source(3);
    AdvancedRandom random(source);
    BoardModel board;
    board.create(LevelBlueprint{}, random);
    ItemUpdater updater;
    // The 3 passed to compareItemWithTasks below is the first of these entries.
    updater.tasks = {3, 1};
    std::vector<Cell> holes;
    holes.reserve(16);
    // The board carries over from pass to pass, so each one works on the pieces the last refill
    // left. The list of holes is assigned afresh within its reserved room, and its five cells are
    // marked before the holes are collected and the pieces rebuilt.
    for (auto _ : state) {
        // A chain of five down the middle columns, refilled under the policy.
        holes.assign({{4, 3}, {5, 3}, {5, 4}, {6, 4}, {6, 5}});
        for (Cell c : holes) board.mark_pieces(c.row, c.col);
        updater.compareItemWithTasks(3, board);
        board.collectHoles(holes);
        board.reset_pieces_numbers();
        board.rebuildPiece(holes, updater, random);
        board.clearFalls(); // the fall consumes the steps
        // Undoes the selection on the whole board so the next pass starts without it; i = 37 is
        // row 4, column 5.
        for (int i = 0; i < CELL_COUNT; ++i) board.deselect(i / 8, i % 8);
    }
}
BENCHMARK(BM_GravityAndRefillStep);

void BM_Shuffle(benchmark::State& state) {
    BoardRandom source(4);
    AdvancedRandom random(source);
    BoardModel board;
    board.create(noMoveLevel(), random);
    ShuffleResult shuffle;
    shuffle.stir_anim.reserve(CELL_COUNT);
    // Only the first pass starts from the no-move layout; later ones stir what the previous pass
    // left. The result is cleared each time because the same object is reused.
    for (auto _ : state) {
        shuffle.clear();
        stir_pieces(board, random, shuffle);
        benchmark::DoNotOptimize(shuffle.stir_anim.data());
    }
}
BENCHMARK(BM_Shuffle);

void BM_LevelSetUp(benchmark::State& state) {
    // Reading the level happens once, outside the timing, so only create and the colour counts are
    // measured. A level that fails to load ends the benchmark with the reader's own message.
    LevelLoad load = loadLevel(busyLevelJson(), "level_bench");
    if (!load.ok()) {
        state.SkipWithError(load.problem->message().c_str());
        return;
    }
    BoardRandom source(5);
    AdvancedRandom random(source);
    BoardModel board;
    for (auto _ : state) {
        board.create(load.level->level, random);
        benchmark::DoNotOptimize(board.colorCounts());
    }
}
BENCHMARK(BM_LevelSetUp);

void BM_LevelReadAndValidate(benchmark::State& state) {
    // The JSON is turned into text once beforehand, so the loop times the way back: parsing the
    // text and building the level from it.
    const std::string text = busyLevelJson().dump();
    for (auto _ : state) {
        LevelLoad load = loadLevelText(text, "level_bench");
        benchmark::DoNotOptimize(load.level);
    }
}
BENCHMARK(BM_LevelReadAndValidate);

} // namespace
