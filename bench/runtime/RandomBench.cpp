#include "platform/runtime/Random.h"

#include <benchmark/benchmark.h>

namespace {

// Colour draws as the refill makes them: a value below 5.
void BM_RandomNextBelow(benchmark::State& state) {
    platform::Random random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.nextBelow(5));
}
BENCHMARK(BM_RandomNextBelow);

void BM_RandomNextDouble(benchmark::State& state) {
    platform::Random random(1);
    for (auto _ : state) benchmark::DoNotOptimize(random.nextDouble());
}
BENCHMARK(BM_RandomNextDouble);

} // namespace
