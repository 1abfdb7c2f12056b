// One frame (advance and draw) of the busiest level scene: a shipped level with blockers,
// walls and a track, mid-move with its duplicates travelling and bursts flying, on a
// headless stage at half the layout size; and building such a level.

#include <benchmark/benchmark.h>

#include "core/view/LevelScreen.h"
#include "platform/animation/Juggler.h"
#include "platform/assets/AssetStore.h"
#include "platform/sdl/OffscreenTarget.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/TimerQueue.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
// The shipped level with the most on its board (blockers, walls and a river).
constexpr int kBusiestLevel = 50;

struct Scene {
    Scene() {
        const std::string root = std::string(CHAINPAW_BINARY_DIR) + "/assets";
        for (const char* folder : {"/atlases", "/fonts", "/particles"}) assets.enqueueFolder(root + folder);
        assets.loadQueue([](double) {});
        assets.finishLoading();
        std::ifstream in(std::string(CHAINPAW_SOURCE_DIR) + "/assets/locations/location_0/level_" +
                         std::to_string(kBusiestLevel));
        file = nlohmann::json::parse(in);
        layout->setScale(0.5f);
        stage->addChild(layout);
    }
    bool ready() const { return assets.getAtlas("items") != nullptr; }
    core::view::LevelServices services() { return {assets, assets, *juggler, timers, &log}; }
    void frame() {
        clock.advance(kFrame);
        timers.update();
        juggler->advanceTime(kFrame);
        stage->advanceFrame(kFrame);
    }

    platform::Log log;
    platform::Clock clock = platform::Clock::virtualAt(0);
    platform::TimerQueue timers{clock};
    std::shared_ptr<platform::Juggler> juggler = std::make_shared<platform::Juggler>();
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(540.0f, 960.0f, 0x0082DD);
    std::shared_ptr<platform::Sprite> layout = std::make_shared<platform::Sprite>();
    platform::AssetStore assets{log, stage->fontRegistry()};
    nlohmann::json file;
};

std::vector<core::Cell> hintChain(const core::MoveEngine& engine) {
    const auto& hint = engine.analyzer().able_moves;
    if (hint.size() < 3) return {};
    return {hint[1], hint[0], hint[2]};
}

// Moves keep coming: a new chain as soon as the last move has ended. `draw` adds the drawing.
void runMidMove(benchmark::State& state, bool draw) {
    Scene scene;
    if (!scene.ready()) {
        state.SkipWithError("the baked assets are not in the build tree");
        return;
    }
    std::shared_ptr<core::view::Level> level;
    std::uint64_t seed = 3;
    auto rebuild = [&] {
        if (level) {
            level->destroyLevel();
            level->removeFromParent();
        }
        level = core::view::buildLevelScreen(*scene.layout, scene.services(), scene.file, "level_50",
                                             core::EngineOptions{.seed = seed++})
                    .level;
        for (int i = 0; i < 120 && level && !level->engine().touchOn(); ++i) scene.frame();
    };
    rebuild();
    if (!level) {
        state.SkipWithError("level_50 was refused");
        return;
    }
    platform::OffscreenTarget target(540, 960);
    long frames = 0, moves = 0;
    for (auto _ : state) {
        const core::MoveEngine& engine = level->engine();
        if (engine.touchOn()) {
            level->engine().resolve(hintChain(engine));
            ++moves;
        } else if (engine.outcome() || engine.state() == core::EngineState::Question ||
                   engine.state() == core::EngineState::Stuck) {
            // The level is over: a fresh one, outside the measured time.
            state.PauseTiming();
            rebuild();
            state.ResumeTiming();
        }
        scene.frame();
        if (draw) scene.stage->drawFrame(target.painter());
        ++frames;
    }
    state.counters["frames_per_move"] = moves ? double(frames) / double(moves) : 0.0;
}

void BM_BusiestLevelFrameMidMove(benchmark::State& state) { runMidMove(state, true); }
BENCHMARK(BM_BusiestLevelFrameMidMove)->Unit(benchmark::kMillisecond);

// The board's own share of a frame: clocks, tweens, particles and the engine, no drawing.
void BM_BusiestLevelAdvanceMidMove(benchmark::State& state) { runMidMove(state, false); }
BENCHMARK(BM_BusiestLevelAdvanceMidMove)->Unit(benchmark::kMicrosecond);

void BM_BuildBusiestLevel(benchmark::State& state) {
    Scene scene;
    if (!scene.ready()) {
        state.SkipWithError("the baked assets are not in the build tree");
        return;
    }
    for (auto _ : state) {
        auto screen = core::view::buildLevelScreen(*scene.layout, scene.services(), scene.file, "level_50");
        benchmark::DoNotOptimize(screen.level);
        screen.level->destroyLevel();
        screen.level->removeFromParent();
    }
}
BENCHMARK(BM_BuildBusiestLevel)->Unit(benchmark::kMillisecond);

} // namespace
