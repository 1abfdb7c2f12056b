#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/animation/Animatable.h"
#include "platform/particles/Particle.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/runtime/Random.h"

namespace platform {

// The particles of one effect over time, with no display: emission at the configured rate up to
// maxParticles alive at once, motion, growth, turning and colour change over each life.
//
// Emission runs on its own timeline from start(): the k-th particle is due at k / rate seconds
// and is born in the advance that reaches that time (within kTimeEpsilon), already aged by the
// part of the advance after it. Only particles due before the end of the emission time are born,
// so a burst of t seconds gives rate * t particles. A particle due while maxParticles are alive
// is skipped, not held back. Random draws come from the simulation's own stream, so a seed
// gives the same particles every run (the default seed suits tests and tools; the game seeds
// each effect from its effects stream).
class ParticleSimulation : public Animatable {
public:
    explicit ParticleSimulation(ParticleConfig config, Random random = Random(0));

    // The settings in use; changes apply to the next particles born (and, for gravity and the
    // emitter type, to every particle from the next advance).
    const ParticleConfig& config() const { return config_; }
    ParticleConfig& config() { return config_; }
    // The run-time adjustments effects make to a loaded configuration.
    void setGravity(float x, float y);
    void setSourceVarianceX(float variance) { config_.sourcePositionVarianceX = variance; }
    void setStartColor(ParticleColor color) { config_.startColor = color; }
    void setFinishColor(ParticleColor color) { config_.finishColor = color; }

    // Where new particles are born, in the system's space. Radial particles follow it.
    void setEmitterPosition(float x, float y);
    float emitterX() const { return emitterX_; }
    float emitterY() const { return emitterY_; }

    // Emits for `duration` seconds; negative (or infinite) emits until stop(). Restarts the
    // emission timeline; live particles carry on.
    void start(double duration = -1.0);
    // No more particles are born; the live ones play out their lives.
    void stop();
    // Removes every live particle at once (emission carries on if running).
    void clear();

    void advance(double seconds);
    void advanceTime(double seconds) override { advance(seconds); }

    std::span<const Particle> particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    bool isEmitting() const { return emitting_; }
    // Not emitting and nothing alive: the effect has played out.
    bool isComplete() const { return !emitting_ && particles_.empty(); }

private:
    void ageParticles(double seconds);
    void emitDue();
    void spawn(double age);
    void initParticle(Particle& p);
    void advanceParticle(Particle& p, double seconds) const;
    float spread();  // uniform in [-1, 1)

    ParticleConfig config_;
    Random random_;
    std::vector<Particle> particles_;
    float emitterX_ = 0.0f, emitterY_ = 0.0f;

    bool emitting_ = false;
    bool endless_ = false;
    double emissionDuration_ = 0.0;
    double emissionClock_ = 0.0;     // seconds since start()
    std::uint64_t nextSlot_ = 0;     // index of the next particle due
};

} // namespace platform
