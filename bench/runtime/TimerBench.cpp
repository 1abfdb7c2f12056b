#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerGroup.h"
#include "platform/runtime/TimerQueue.h"

#include <benchmark/benchmark.h>

using platform::Clock;
using platform::TimerGroup;
using platform::TimerQueue;

namespace {

// Schedules n one-shot timers over a spread of deadlines, then runs frames of
// 1/60 s until every one has fired.
void BM_ScheduleAndFireTimers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Clock clock = Clock::virtualAt(0);
        TimerQueue timers(clock);
        int fired = 0;
        for (int i = 0; i < n; ++i) timers.after(0.001 * (i * 7919 % 2000), [&fired] { ++fired; });
        while (timers.pendingCount() > 0) {
            clock.advance(1.0 / 60);
            timers.update();
        }
        benchmark::DoNotOptimize(fired);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ScheduleAndFireTimers)->Arg(10'000);

// Repeating timers firing over 600 frames (ten seconds of play).
void BM_RepeatingTimersOverTenSeconds(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Clock clock = Clock::virtualAt(0);
        TimerQueue timers(clock);
        int fired = 0;
        for (int i = 0; i < n; ++i) timers.every(0.1 + 0.01 * (i % 50), [&fired] { ++fired; });
        for (int frame = 0; frame < 600; ++frame) {
            clock.advance(1.0 / 60);
            timers.update();
        }
        benchmark::DoNotOptimize(fired);
    }
}
BENCHMARK(BM_RepeatingTimersOverTenSeconds)->Arg(1'000);

// A level's group scheduling and cancelling timers at tear-down, many times.
void BM_GroupScheduleAndCancel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Clock clock = Clock::virtualAt(0);
    TimerQueue timers(clock);
    for (auto _ : state) {
        TimerGroup level(timers);
        for (int i = 0; i < n; ++i) level.after(1.0 + i, [] {});
        level.cancelAll();
        timers.update(); // lets the queue drop the cancelled entries
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_GroupScheduleAndCancel)->Arg(10'000);

} // namespace
