// Start-up of the game as a player meets it, each figure from whole runs of the game program:
// launch to the first frame shown, launch to the main menu and the longest frame on the way (in
// real time), and the peak resident memory at the map and in level 1 (scripted runs). Window
// figures need a display (run under xvfb-run on a machine without one); headless figures run
// anywhere. Each figure is the median of five runs after one run that fills the storage folder.

#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <map>

#include "GameRun.h"

namespace {

using startup_bench::RunResult;

enum class Output { Headless, Window };

std::vector<std::string> withOutput(Output output, std::vector<std::string> arguments) {
    if (output == Output::Headless) arguments.insert(arguments.begin(), "--headless");
    return arguments;
}

// The storage folder of one kind of run, filled by a run whose figures are not counted (warm
// start).
std::string warmStorage(const std::vector<std::string>& arguments) {
    static std::map<std::vector<std::string>, std::string> prepared;
    auto found = prepared.find(arguments);
    if (found != prepared.end()) return found->second;
    const std::string storage = startup_bench::scratchFolder("run" + std::to_string(prepared.size()));
    startup_bench::runGame(arguments, storage);
    return prepared[arguments] = storage;
}

std::string scriptFile(const std::string& name, const std::string& text) {
    const std::string path = startup_bench::scratchFolder("scripts") + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// From the start through the story to the map (the layout space's coordinates).
const char* const kToMap = "wait 6\nexpect-screen menu\ntap 540 1517\nwait 3\ntap 540 1662\nwait 1\n"
                           "expect-screen map\n";
const char* const kIntoLevelOne = "tap 1048 1646\nwait 2\nexpect-screen preWin\ntap 540 1560\nwait 4\n"
                                  "expect-screen level\n";

// Runs the game once per iteration; `figure` gives the milliseconds to report, or a negative
// value when the run did not show it.
void measure(benchmark::State& state, Output output, const std::vector<std::string>& arguments,
             const std::function<double(const RunResult&)>& figure, bool memory) {
    if (output == Output::Window && !startup_bench::hasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run for the window figures");
        return;
    }
    const std::vector<std::string> run = withOutput(output, arguments);
    const std::string storage = warmStorage(run);
    for (auto _ : state) {
        const RunResult result = startup_bench::runGame(run, storage);
        const double millis = figure(result);
        if (!result.finished || millis < 0) {
            state.SkipWithError((result.problem.empty() ? "the run did not show the figure" : result.problem).c_str());
            return;
        }
        state.SetIterationTime(millis / 1000.0);
        if (memory) state.counters["peak_MiB"] = result.peakMiB;
    }
}

const std::vector<std::string> kRealTimeToMenu = {"--exit-at-screen", "menu"};

void BM_LaunchToFirstFrame(benchmark::State& state) {
    measure(state, Output::Window, kRealTimeToMenu, [](const RunResult& r) { return r.toFirstShownMillis(); }, false);
}

void BM_LaunchToMenu(benchmark::State& state, Output output) {
    measure(state, output, kRealTimeToMenu,
            [](const RunResult& r) { return r.toScreenMillis("menu"); }, true);
}

// Reported as the frame's milliseconds in the time column; the counter cpu_ms is the most
// processor time the main thread spent in one frame, the steadier figure on a busy machine.
void BM_LongestStartupFrame(benchmark::State& state, Output output) {
    measure(state, output, kRealTimeToMenu,
            [&state](const RunResult& r) {
                if (r.toScreenMillis("menu") < 0) return -1.0;
                state.counters["cpu_ms"] = r.longestFrameCpuMillisUntil("menu");
                return r.longestFrameMillisUntil("menu");
            },
            false);
}

void BM_PeakMemoryAtMap(benchmark::State& state, Output output) {
    const std::vector<std::string> arguments = {"--seed", "4", "--script", scriptFile("to_map.txt", kToMap)};
    measure(state, output, arguments,
            [](const RunResult& r) { return r.frames.empty() ? -1 : r.toScreenMillis("map"); }, true);
}

void BM_PeakMemoryInLevelOne(benchmark::State& state, Output output) {
    std::string toLevel = kToMap;
    toLevel += kIntoLevelOne;
    const std::vector<std::string> arguments = {"--seed", "4", "--script", scriptFile("to_level.txt", toLevel)};
    measure(state, output, arguments,
            [](const RunResult& r) { return r.frames.empty() ? -1 : r.toScreenMillis("level"); }, true);
}

void fiveRuns(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_LaunchToFirstFrame)->Apply(fiveRuns);
BENCHMARK_CAPTURE(BM_LaunchToMenu, window, Output::Window)->Apply(fiveRuns);
BENCHMARK_CAPTURE(BM_LaunchToMenu, headless, Output::Headless)->Apply(fiveRuns);
BENCHMARK_CAPTURE(BM_LongestStartupFrame, window, Output::Window)->Apply(fiveRuns);
BENCHMARK_CAPTURE(BM_LongestStartupFrame, headless, Output::Headless)->Apply(fiveRuns);
BENCHMARK_CAPTURE(BM_PeakMemoryAtMap, window, Output::Window)->Apply(fiveRuns);
BENCHMARK_CAPTURE(BM_PeakMemoryAtMap, headless, Output::Headless)->Apply(fiveRuns);
BENCHMARK_CAPTURE(BM_PeakMemoryInLevelOne, window, Output::Window)->Apply(fiveRuns);
BENCHMARK_CAPTURE(BM_PeakMemoryInLevelOne, headless, Output::Headless)->Apply(fiveRuns);
