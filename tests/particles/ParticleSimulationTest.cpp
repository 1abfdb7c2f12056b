/*
 * Drives the particle simulation with no drawing: a test fills a config, starts the simulation,
 * advances it by fixed steps and reads the particles back. The shared config emits ten particles a
 * second with no variance, so births and deaths fall at times that can be worked out by hand, and
 * the tests then change just the fields they are about. Nothing is born before start; stop ends
 * the births but lets living particles age, while clear removes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/particles/ParticleSimulation.h"

using platform::EmitterType;
using platform::ParticleColor;
using platform::ParticleConfig;
using platform::ParticleSimulation;
using platform::Random;

namespace {

// Step in seconds. Six of these make 0.1 s, so the births of steadyConfig fall on frame
// boundaries.
constexpr double kFrame = 1.0 / 60.0;

// Ten particles a second living one second each, still and plain unless a test says otherwise.
ParticleConfig steadyConfig() {
    ParticleConfig c;
    // Both the cap and, divided by the lifespan, the emission rate: 10 / 1.0 s gives a birth every
    // 0.1 s.
    c.maxParticles = 10;
    c.lifespan = 1.0f;
    c.startSize = 20.0f;
    c.finishSize = 20.0f;
    c.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    c.finishColor = {1.0f, 1.0f, 1.0f, 1.0f};
    return c;
}

// Takes a count of frames, not a time: 30 frames are half a second.
void runFrames(ParticleSimulation& simulation, int frames) {
    for (int i = 0; i < frames; ++i) simulation.advance(kFrame);
}

TEST(ParticleSimulation, EmitsAtTheRateOfMaxParticlesPerLifespan) {
    ParticleSimulation simulation(steadyConfig());
    simulation.start();
    // The k-th particle is due at k / 10 s and born in the frame that reaches it.
    struct Step {
        // Counted from the start, not from the previous row; the loop runs only the difference.
        int frames;
        std::size_t alive;
    };
    // Six frames reach 0.1 s, so the births at 0 and 0.1 s are in. At 53 frames (0.883 s) the
    // births up to 0.8 s make nine, and frame 54 adds the one due at 0.9 s. From frame 60 on a
    // death makes room for each birth, so the count stays at ten.
    const Step steps[] = {{1, 1}, {5, 1}, {6, 2}, {30, 6}, {53, 9}, {54, 10}, {59, 10}, {60, 10}, {600, 10}};
    int done = 0;
    for (const Step& step : steps) {
        runFrames(simulation, step.frames - done);
        done = step.frames;
        EXPECT_EQ(simulation.particleCount(), step.alive) << "after " << step.frames << " frames";
    }
    EXPECT_TRUE(simulation.isEmitting());
}

TEST(ParticleSimulation, NeverHoldsMoreThanMaxParticles) {
    ParticleConfig c = steadyConfig();
    c.lifespanVariance = 0.9f;  // some live almost twice as long, so the cap bites
    ParticleSimulation simulation(c, Random(7));
    simulation.start();
    std::size_t highest = 0;
    for (int i = 0; i < 600; ++i) {
        simulation.advance(kFrame);
        highest = std::max(highest, simulation.particleCount());
    }
    // Equality matters here: a lower peak would mean the cap was never reached and the loop had
    // shown nothing about it.
    EXPECT_EQ(highest, 10u);
    // One huge step is no flood either.
    simulation.advance(30.0);
    EXPECT_LE(simulation.particleCount(), 10u);
}

TEST(ParticleSimulation, ExtremeRatesStayBounded) {
    ParticleConfig c = steadyConfig();
    c.maxParticles = 1000;
    // 1000 / 1e-7 s makes some 167 million births due in a single frame, so creating them one by
    // one would stall the test.
    c.lifespan = 1e-7f;  // ten billion particles a second, each gone at once
    ParticleSimulation simulation(c);
    simulation.start();
    runFrames(simulation, 3);
    EXPECT_LE(simulation.particleCount(), 1000u);

    c.lifespan = 0.0f;  // no lifespan at all: nothing to emit, and no endless loop
    ParticleSimulation idle(c);
    idle.start();
    runFrames(idle, 3);
    EXPECT_EQ(idle.particleCount(), 0u);
}

TEST(ParticleSimulation, BurstEmitsForItsDurationThenPlaysOut) {
    ParticleSimulation simulation(steadyConfig());
    simulation.start(0.3);
    runFrames(simulation, 30);
    EXPECT_EQ(simulation.particleCount(), 3u);  // due at 0, 0.1 and 0.2 s; the one at 0.3 s is too late
    EXPECT_FALSE(simulation.isEmitting());
    // Emission is over but three particles still live, and completion needs both to have ended.
    EXPECT_FALSE(simulation.isComplete());
    runFrames(simulation, 60);  // the last one, born at 0.2 s, dies at 1.2 s
    EXPECT_EQ(simulation.particleCount(), 0u);
    EXPECT_TRUE(simulation.isComplete());
}

TEST(ParticleSimulation, StopLetsParticlesDieAndClearRemovesThem) {
    ParticleSimulation simulation(steadyConfig());
    simulation.start();
    runFrames(simulation, 30);
    simulation.stop();
    // Six at this point, born at 0, 0.1 and so on up to 0.5 s.
    const std::size_t alive = simulation.particleCount();
    // Ends at frame 66, or 1.1 s. With no births after stop, four of the six remain.
    runFrames(simulation, 36);  // the two born at 0 and 0.1 s have lived their second
    EXPECT_EQ(simulation.particleCount(), alive - 2);
    EXPECT_GT(simulation.particleCount(), 0u);
    simulation.clear();
    EXPECT_TRUE(simulation.isComplete());
    simulation.start();  // a stopped system starts again
    runFrames(simulation, 1);
    EXPECT_EQ(simulation.particleCount(), 1u);
}

TEST(ParticleSimulation, SameSeedSameParticlesOtherSeedOthers) {
    ParticleConfig c = steadyConfig();
    c.speed = 100.0f;
    c.speedVariance = 50.0f;
    c.angleVariance = 180.0f;
    c.sourcePositionVarianceX = 30.0f;
    c.lifespanVariance = 0.5f;
    c.startColorVariance = {0.5f, 0.5f, 0.5f, 0.0f};
    const auto run = [&](std::uint64_t seed) {
        ParticleSimulation simulation(c, Random(seed));
        simulation.start();
        runFrames(simulation, 90);
        // Copied out because the simulation is local to the lambda and its particles end with it.
        return std::vector<platform::Particle>(simulation.particles().begin(), simulation.particles().end());
    };
    const auto first = run(42);
    const auto again = run(42);
    const auto other = run(43);
    // Must hold before the loop, which indexes both runs by the size of the first.
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared exactly: the same seed must give the same draws in the same order, and a
        // tolerance could hide a small difference.
        EXPECT_EQ(first[i].x, again[i].x);
        EXPECT_EQ(first[i].y, again[i].y);
        EXPECT_EQ(first[i].color.green, again[i].color.green);
    }
    ASSERT_FALSE(other.empty());
    EXPECT_NE(first[0].x, other[0].x);
}

TEST(ParticleSimulation, GravityEmitterMovesInScreenCoordinates) {
    ParticleConfig c = steadyConfig();
    // One particle per 10 s of life is a rate of 0.1 a second, so no second birth disturbs the
    // count.
    c.maxParticles = 1;
    c.lifespan = 10.0f;
    c.speed = 60.0f;
    c.angle = 90.0f;  // downwards on screen
    ParticleSimulation simulation(c);
    simulation.setEmitterPosition(100.0f, 200.0f);
    simulation.start();
    runFrames(simulation, 60);
    ASSERT_EQ(simulation.particleCount(), 1u);
    const platform::Particle& p = simulation.particles()[0];
    EXPECT_NEAR(p.x, 100.0f, 1e-3f);
    // 60 px/s for one second from y = 200. The tolerance is below the 1 px of a single frame, so
    // the particle has to move in the frame of its birth too.
    EXPECT_NEAR(p.y, 260.0f, 0.01f);

    simulation.clear();
    // Changed through the live config; the particle born after the restart has to pick it up.
    simulation.config().speed = 0.0f;
    simulation.setGravity(-120.0f, 0.0f);  // pulled left
    simulation.start();
    runFrames(simulation, 60);
    ASSERT_EQ(simulation.particleCount(), 1u);
    // Passing 55 px takes about 0.96 s at this pull, so the restart must give birth at once and
    // not wait out the old 10 s interval.
    EXPECT_LT(simulation.particles()[0].x, 100.0f - 55.0f);  // about g t^2 / 2 = 60
}

TEST(ParticleSimulation, RadialEmitterSpiralsInFromMaxToMinRadius) {
    ParticleConfig c = steadyConfig();
    c.emitterType = EmitterType::Radial;
    c.maxParticles = 1;
    c.lifespan = 1.0f;
    c.maxRadius = 100.0f;
    c.minRadius = 20.0f;
    c.rotatePerSecond = 90.0f;
    ParticleSimulation simulation(c);
    simulation.setEmitterPosition(50.0f, 50.0f);
    simulation.start();
    runFrames(simulation, 30);
    ASSERT_EQ(simulation.particleCount(), 1u);
    const platform::Particle& p = simulation.particles()[0];
    const float distance = std::hypot(p.x - 50.0f, p.y - 50.0f);
    EXPECT_NEAR(distance, 60.0f, 0.5f);  // half-way from 100 to 20
    // A quarter turn a second for half a second from angle 0 (the point left of the emitter).
    EXPECT_NEAR(std::atan2(50.0f - p.y, 50.0f - p.x), 3.14159265f / 4.0f, 0.02f);
}

TEST(ParticleSimulation, SizeRotationAndColourRunOverTheLife) {
    ParticleConfig c = steadyConfig();
    c.maxParticles = 1;
    c.startSize = 40.0f;
    c.finishSize = 0.0f;
    c.rotationStart = 0.0f;
    c.rotationEnd = 180.0f;
    c.finishColor = {0.0f, 1.0f, 0.0f, 0.0f};
    ParticleSimulation simulation(c);
    simulation.start();
    // Half of the one-second life in a single step, so each value must lie midway between its
    // start and finish: size 40 to 0 gives 20, rotation 0 to 180 gives 90.
    simulation.advance(0.5);
    ASSERT_EQ(simulation.particleCount(), 1u);
    const platform::Particle& p = simulation.particles()[0];
    EXPECT_NEAR(p.size, 20.0f, 1e-4f);
    EXPECT_NEAR(p.rotation, 90.0f, 1e-3f);
    EXPECT_NEAR(p.color.red, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.green, 1.0f, 1e-5f);
    EXPECT_NEAR(p.color.alpha, 0.5f, 1e-5f);
}

TEST(ParticleSimulation, RunTimeOverridesApplyToNewParticles) {
    ParticleSimulation simulation(steadyConfig());
    const ParticleColor blue{0.0f, 0.0f, 1.0f, 1.0f};
    simulation.setStartColor(blue);
    simulation.setFinishColor(blue);
    simulation.setSourceVarianceX(0.0f);
    simulation.setEmitterPosition(10.0f, 20.0f);
    simulation.start();
    simulation.advance(kFrame);
    ASSERT_EQ(simulation.particleCount(), 1u);
    // Exact, because start and finish colour are equal and have no variance, which leaves nothing
    // to interpolate.
    EXPECT_EQ(simulation.particles()[0].color.blue, 1.0f);
    EXPECT_EQ(simulation.particles()[0].color.red, 0.0f);
    EXPECT_EQ(simulation.particles()[0].x, 10.0f);
    EXPECT_EQ(simulation.emitterY(), 20.0f);
}

} // namespace
