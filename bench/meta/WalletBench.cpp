// What a wallet costs: a split counter credits small amounts unit by unit with one draw each and
// larger ones with a bounded number of draws, so loading a big stored balance or crediting a big
// backend grant costs no more than a thousand units. And one energy recount over a full queue of
// due times.

#include <benchmark/benchmark.h>

#include "gui/meta/EnergyRules.h"
#include "gui/meta/SplitCounter.h"
#include "platform/runtime/Random.h"

namespace {

void BM_SplitCounterCredit(benchmark::State& state) {
    platform::Random random(1);
    const int units = static_cast<int>(state.range(0));
    for (auto _ : state) {
        gui::SplitCounter counter;
        counter.credit(units, random);
        benchmark::DoNotOptimize(counter.balance());
    }
    state.SetItemsProcessed(state.iterations() * units);
}
BENCHMARK(BM_SplitCounterCredit)->Arg(10)->Arg(1000)->Arg(1000000)->Arg(2147483647);

void BM_EnergyRecount(benchmark::State& state) {
    gui::energy::DueTimes full;
    for (int i = 0; i < gui::energy::maxEnergy; ++i) gui::energy::queueSpent(full, 0);
    for (auto _ : state) {
        gui::energy::DueTimes due = full;
        benchmark::DoNotOptimize(gui::energy::dropDue(due, 2 * gui::energy::energyRegenerationInterval));
        benchmark::DoNotOptimize(gui::energy::countdownText(due.front()));
    }
}
BENCHMARK(BM_EnergyRecount);

} // namespace
