// What a level start costs in sound: the level's effects decoded from the baked Ogg files all at
// once (the first level of a run, had nothing been prepared), loaded again over the same bytes
// (every later level start), and one prepare step of the level set's load (two effects). Played
// through the default device (SDL_AUDIODRIVER=dummy discards the sound but decodes the same).

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "gui/Sound_Manager.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/assets/SoundData.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SoundPlayer.h"
#include "platform/sdl/MixerOutput.h"

namespace {

using gui::Sound_Manager;

// The level set's sounds as a level start loads them: new objects, the baked bytes.
bool addLevelSounds(platform::AssetCatalog& level) {
    const std::string folder = std::string(CHAINPAW_BINARY_DIR) + "/assets/sounds/";
    for (const auto& effect : Sound_Manager::levelEffects()) {
        std::string path = folder;
        path.append(effect.asset).append(".ogg");
        std::ifstream in(path, std::ios::binary);
        auto data = std::make_shared<platform::SoundData>();
        data->format = platform::SoundFormat::Ogg;
        data->bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (data->bytes.empty()) return false;
        level.addSound(std::string(effect.asset), data);
    }
    return true;
}

// A sound device and the level set with its baked sounds; `ready` is false (and the benchmark
// skipped) when the build tree has no baked sounds.
struct SoundWorld {
    explicit SoundWorld(benchmark::State& state) {
        log.setMinimumLevel(platform::LogLevel::Error);
        ready = addLevelSounds(level);
        if (!ready) state.SkipWithError("no baked sounds in the build tree");
    }
    platform::Log log;
    platform::SoundPlayer player{platform::openAudioOutput(log), log};
    platform::AssetCatalog level;
    bool ready = false;
};

void BM_LevelSoundsDecodedAtOnce(benchmark::State& state) {
    SoundWorld world(state);
    if (!world.ready) return;
    for (auto _ : state) {
        Sound_Manager sound(world.player, world.log);
        sound.load_sounds(world.level);
    }
}
BENCHMARK(BM_LevelSoundsDecodedAtOnce)->Unit(benchmark::kMillisecond);

void BM_LevelSoundsLoadedAgain(benchmark::State& state) {
    SoundWorld world(state);
    if (!world.ready) return;
    Sound_Manager sound(world.player, world.log);
    sound.load_sounds(world.level);
    for (auto _ : state) {
        state.PauseTiming();
        addLevelSounds(world.level);
        state.ResumeTiming();
        sound.load_sounds(world.level);
    }
}
BENCHMARK(BM_LevelSoundsLoadedAgain)->Unit(benchmark::kMillisecond);

// The most a frame of the level set's load spends on sounds: two effects decoded.
void BM_LevelSoundsPrepareStep(benchmark::State& state) {
    SoundWorld world(state);
    if (!world.ready) return;
    for (auto _ : state) {
        state.PauseTiming();
        auto sound = std::make_unique<Sound_Manager>(world.player, world.log);
        state.ResumeTiming();
        benchmark::DoNotOptimize(sound->prepare_sounds(world.level, 2));
        state.PauseTiming();
        sound.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelSoundsPrepareStep)->Unit(benchmark::kMillisecond);

} // namespace
