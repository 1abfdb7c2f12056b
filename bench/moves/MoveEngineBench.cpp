// Whole moves through the headless move engine, from the commit of a chain to the move
// finder, on the shipped levels with every mechanic in play. The chain is picked by a
// cheap pick over the move finder's hint (not the bot's search), so the figure is the
// engine's own; BM_BotMove adds the bot's bounded greedy search for comparison.
#include "GreedyPolicy.h"

#include "core/board/LevelReader.h"
#include "core/move/MoveEngine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using namespace core;

// A shipped level made endless: more moves and tasks than a run can use.
LevelFile endless(int n) {
    std::ifstream in(std::filesystem::path(CHAINPAW_SOURCE_DIR) / "assets/locations/location_0" /
                     ("level_" + std::to_string(n)));
    std::stringstream text;
    text << in.rdbuf();
    LevelFile level = *loadLevelText(text.str(), "level_" + std::to_string(n)).level;
    level.level.moves = 1 << 30;
    for (auto& task : level.task) task.num = 1 << 30;
    return level;
}

// A chain of three through the hint's middle cell: one neighbour in, another out.
bool playHint(MoveEngine& engine) {
    const auto& hint = engine.analyzer().able_moves;
    for (std::size_t a = 1; a < hint.size(); ++a)
        for (std::size_t b = 1; b < hint.size(); ++b) {
            if (a == b) continue;
            std::array<Cell, 3> chain{hint[a], hint[0], hint[b]};
            if (engine.resolve(chain)) return true;
        }
    return false;
}

void BM_EngineMove(benchmark::State& state) {
    LevelFile level = endless(int(state.range(0)));
    MovePresenter headless;
    auto engine = std::make_unique<MoveEngine>(level, headless, EngineOptions{42, 7, -1, 0});
    engine->start();
    std::uint64_t seed = 42;
    for (auto _ : state) {
        if (!engine->touchOn() || !playHint(*engine)) {
            state.PauseTiming();
            engine = std::make_unique<MoveEngine>(level, headless, EngineOptions{++seed, 7, -1, 0});
            engine->start();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// 41: diagonal escalator; 43: river; 49: escalator, walls, boxes, ice and spoiled cells;
// 50: river, walls, boxes, ice, glass and spoiled cells.
BENCHMARK(BM_EngineMove)->Arg(1)->Arg(41)->Arg(43)->Arg(49)->Arg(50);

// The same with the level's helper acting after every move: activation 1 on every colour, so
// each chain fires it; the dog's balloons and the raccoon's paint items get chained in later
// moves, the turtle shoots at the level's blockers (then scores once they are gone).
void BM_HelperMove(benchmark::State& state) {
    static constexpr const char* kNames[] = {"dog", "raccoon", "turtle"};
    LevelFile level = endless(49);
    level.helpers = {HelperEntry{kNames[state.range(0)], true, {{1, 4}}, {}}};
    MovePresenter headless;
    auto engine = std::make_unique<MoveEngine>(level, headless, EngineOptions{42, 7, 0, 0});
    engine->start();
    std::uint64_t seed = 42;
    for (auto _ : state) {
        if (!engine->touchOn() || !playHint(*engine)) {
            state.PauseTiming();
            engine = std::make_unique<MoveEngine>(level, headless, EngineOptions{++seed, 7, 0, 0});
            engine->start();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
// helper:0 the dog, helper:1 the raccoon, helper:2 the turtle.
BENCHMARK(BM_HelperMove)->ArgName("helper")->Arg(0)->Arg(1)->Arg(2);

void BM_BotMove(benchmark::State& state) {
    LevelFile level = endless(int(state.range(0)));
    MovePresenter headless;
    auto engine = std::make_unique<MoveEngine>(level, headless, EngineOptions{42, 7, -1, 0});
    engine->start();
    levelbot::GreedyPolicy policy;
    for (auto _ : state) {
        if (!engine->touchOn() || !engine->resolve(policy.choose(engine->board(), engine->stats()))) {
            state.SkipWithError("the bot found no chain");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BotMove)->Arg(50);

} // namespace
