// One frame of a busy effect: 2,000 live particles advanced (and drawn into a painter that
// only counts) by 1/60 s.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/display/Painter.h"
#include "platform/display/Texture.h"
#include "platform/particles/ParticleSystem.h"

namespace {

// Endless, at a steady 2,000 particles: 2,000 a second living one second each.
platform::ParticleConfig busyConfig(platform::EmitterType type) {
    // One config carries the settings for both emitter types, so the two cases of
    // BM_ParticleAdvance differ only in emitterType.
    platform::ParticleConfig c;
    c.emitterType = type;
    c.maxParticles = 2000;
    c.lifespan = 1.0f;
    c.speed = 150.0f;
    c.speedVariance = 50.0f;
    c.angleVariance = 180.0f;
    c.gravityY = 200.0f;
    c.radialAcceleration = 20.0f;
    c.tangentialAcceleration = 30.0f;
    c.maxRadius = 200.0f;
    c.rotatePerSecond = 90.0f;
    c.startSize = 24.0f;
    c.finishSize = 4.0f;
    c.rotationEnd = 360.0f;
    c.startColor = {1.0f, 0.8f, 0.2f, 1.0f};
    c.finishColor = {1.0f, 0.1f, 0.0f, 0.0f};
    return c;
}

platform::ParticleSimulation warmedUp(platform::EmitterType type) {
    platform::ParticleSimulation simulation(busyConfig(type), platform::Random(1));
    simulation.start();
    // 120 steps of 1/60 s make two seconds, twice the one-second lifespan, so the ramp-up is over
    // and births balance deaths before any timing starts.
    for (int i = 0; i < 120; ++i) simulation.advance(1.0 / 60.0);
    return simulation;
}

void BM_ParticleAdvance(benchmark::State& state) {
    // Benchmark arguments are integers, so the emitter type travels as an int and is cast back
    // here.
    auto simulation = warmedUp(platform::EmitterType(state.range(0)));
    for (auto _ : state) {
        simulation.advance(1.0 / 60.0);
        benchmark::DoNotOptimize(simulation.particles().data());
    }
    state.counters["particles"] = double(simulation.particleCount());
    // The count after the last step stands for every iteration, which holds because the population
    // is steady by then.
    state.SetItemsProcessed(state.iterations() * std::int64_t(simulation.particleCount()));
}
BENCHMARK(BM_ParticleAdvance)->Arg(int(platform::EmitterType::Gravity))->Arg(int(platform::EmitterType::Radial));

// Stands in for a real drawing target, so the render figure holds no rasterising. The vertex total
// grows over all frames and is never reset; it serves only as a visible result of the drawing.
class CountingPainter : public platform::Painter {
public:
    std::size_t vertices = 0;

protected:
    void submitTriangles(const platform::TexturePixels*, std::span<const platform::Vertex> v, std::span<const int>,
                         platform::BlendMode) override {
        vertices += v.size();
    }
    void applyClip(const std::optional<platform::Rectangle>&) override {}
    void clear(std::uint32_t) override {}
};

void BM_ParticleSystemRender(benchmark::State& state) {
    // Four bytes per pixel, all 255: an opaque white square.
    auto texture = platform::Texture::fromPixels(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 255));
    platform::ParticleSystem system(busyConfig(platform::EmitterType::Gravity), texture, platform::Random(1));
    system.start();
    for (int i = 0; i < 120; ++i) system.advanceTime(1.0 / 60.0);
    CountingPainter painter;
    // The system is not advanced here, so each iteration draws the same particles. Beginning and
    // ending the frame inside the loop counts the painter's per-frame work too.
    for (auto _ : state) {
        painter.beginFrame(0);
        system.render(painter);
        painter.endFrame();
    }
    benchmark::DoNotOptimize(painter.vertices);
    state.counters["particles"] = double(system.simulation().particleCount());
}
BENCHMARK(BM_ParticleSystemRender);

} // namespace
