// One frame of a busy scene: many tweens on one juggler advanced by 1/60 s.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/animation/Juggler.h"

namespace {

// The property's enum value is the index into values, so a tween may only use properties numbered
// below 8.
struct PlainTarget : platform::TweenTarget {
    double tweenGet(platform::TweenProperty property) const override { return values[size_t(property)]; }
    void tweenSet(platform::TweenProperty property, double value) override { values[size_t(property)] = value; }
    std::array<double, 8> values{};
};

void BM_JugglerAdvanceTweens(benchmark::State& state) {
    const int count = int(state.range(0));
    platform::Juggler juggler;
    std::vector<std::shared_ptr<PlainTarget>> targets;
    const char* curves[] = {"linear", "easeOutBack", "easeInOut", "easeInBounce"};
    // Durations run from 0.5 to 0.99 s and the curve changes with every tween, so the set does not
    // turn round on one frame: i = 53 gives 0.53 s with easeOutBack.
    for (int i = 0; i < count; ++i) {
        auto target = std::make_shared<PlainTarget>();
        // Holds a share of each target for the whole run, whatever the juggler itself keeps.
        targets.push_back(target);
        // Repeating back and forth forever, so the set stays the same size however long it runs.
        auto tween = juggler.tween(target, 0.5 + 0.01 * (i % 50),
                                   {.to = {{platform::TweenProperty::X, 100.0}, {platform::TweenProperty::Alpha, 0.0}},
                                    .transition = curves[i % 4],
                                    .repeatCount = 0,
                                    .reverse = true});
        benchmark::DoNotOptimize(tween);
    }
    for (auto _ : state) {
        juggler.advanceTime(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    // Counts one item per tween per frame, so the reported rate is tweens advanced per second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_JugglerAdvanceTweens)->Arg(10000);

// Times adding and advancing together: each pass queues 1000 calls with no delay, then moves the
// clock on by one frame. The juggler is kept between passes.
void BM_JugglerAddAndExpireDelayedCalls(benchmark::State& state) {
    platform::Juggler juggler;
    int fired = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) juggler.delayCall([&fired] { ++fired; }, 0.0);
        juggler.advanceTime(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_JugglerAddAndExpireDelayedCalls);

} // namespace
