/*
 * Moves, ages and emits the particles of one effect. Each advance first ages the live particles
 * and drops the dead, then emitDue walks the emission timeline and spawns those whose time has
 * come. Births are numbered slots at fixed intervals, so nextSlot_ and emissionClock_ together say
 * what is due, whatever the frame length. initParticle draws a particle's starting values and
 * turns its end values into per-second rates, which advanceParticle then applies for both newborn
 * and older particles.
 */
#include "platform/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/animation/AnimationTime.h"

namespace platform {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// The result is not clamped: 0.9 with variance 0.2 and a draw of 0.75 gives 1.05.
ParticleColor spreadColor(const ParticleColor& base, const ParticleColor& variance, float r, float g, float b,
                          float a) {
    return {base.red + variance.red * r, base.green + variance.green * g, base.blue + variance.blue * b,
            base.alpha + variance.alpha * a};
}

// The lifespan must be above zero, which initParticle checks first. A channel going from 1 to 0
// over 2 seconds changes by -0.5 a second.
ParticleColor perSecond(const ParticleColor& from, const ParticleColor& to, float lifespan) {
    return {(to.red - from.red) / lifespan, (to.green - from.green) / lifespan, (to.blue - from.blue) / lifespan,
            (to.alpha - from.alpha) / lifespan};
}

void addScaled(ParticleColor& color, const ParticleColor& delta, float seconds) {
    color.red += delta.red * seconds;
    color.green += delta.green * seconds;
    color.blue += delta.blue * seconds;
    color.alpha += delta.alpha * seconds;
}

} // namespace

ParticleSimulation::ParticleSimulation(ParticleConfig config, Random random)
    : config_(std::move(config)), random_(random) {}

void ParticleSimulation::setGravity(float x, float y) {
    config_.gravityX = x;
    config_.gravityY = y;
}

void ParticleSimulation::setEmitterPosition(float x, float y) {
    emitterX_ = x;
    emitterY_ = y;
}

void ParticleSimulation::start(double duration) {
    emitting_ = true;
    // Written as a negated comparison so that NaN also counts as endless, along with negative and
    // infinite durations.
    endless_ = !(duration >= 0.0) || std::isinf(duration);
    emissionDuration_ = endless_ ? 0.0 : duration;
    // Clock and slot index restart together, because a slot's due time is measured on this clock.
    emissionClock_ = 0.0;
    nextSlot_ = 0;
}

void ParticleSimulation::stop() { emitting_ = false; }

void ParticleSimulation::clear() { particles_.clear(); }

void ParticleSimulation::advance(double seconds) {
    // Turns away zero, negative and NaN steps.
    if (!(seconds > 0.0)) return;
    // Ageing comes before emission: it frees room for new births, and newborns get their share of
    // this step from spawn, so ageing them here as well would count it twice.
    ageParticles(seconds);
    if (!emitting_) return;
    emissionClock_ += seconds;
    emitDue();
    // Tested after emitDue, so slots due before the end are still born in the advance that crosses
    // it.
    if (!endless_ && timeReached(emissionClock_, emissionDuration_)) emitting_ = false;
}

void ParticleSimulation::ageParticles(double seconds) {
    std::size_t i = 0;
    while (i < particles_.size()) {
        Particle& p = particles_[i];
        advanceParticle(p, seconds);
        if (timeReached(p.currentTime, p.totalTime)) {
            // Order does not matter for drawing additive sparks, and this keeps removal O(1).
            p = particles_.back();
            // The index stays put, since the particle moved in from the back has not been aged yet
            // in this pass.
            particles_.pop_back();
        } else {
            ++i;
        }
    }
}

// With 100 particles and a lifespan of 2 seconds the rate is 50 and the interval 0.02. A first
// advance of 0.05 reaches slots 0, 1 and 2, born with ages 0.05, 0.03 and 0.01.
void ParticleSimulation::emitDue() {
    const double rate = config_.emissionRate();
    if (!(rate > 0.0)) return;
    const double interval = 1.0 / rate;
    const std::size_t capacity = std::size_t(std::max(config_.maxParticles, 0));
    // Counts spawn calls, including particles that die at once and never fill the list, so one
    // advance makes at most capacity of them.
    std::size_t births = 0;
    for (;;) {
        // Multiplied out from the slot number rather than summed, so rounding errors do not build
        // up over a long emission.
        const double due = double(nextSlot_) * interval;
        if (!timeReached(emissionClock_, due)) return;
        if (!endless_ && timeReached(due, emissionDuration_)) return;  // due at or after the end
        if (particles_.size() >= capacity || births >= capacity) {
            // Every slot due by now falls on a full system (or would die unseen within this
            // advance): jump past them in one step, since a tiny lifespan makes them millions.
            const double reached = std::floor((emissionClock_ + kTimeEpsilon) / interval);
            // With interval 0.02 and the clock at 0.1, slot 5 is the last one due and the next
            // becomes 6. The max moves on by at least one slot even if rounding puts reached too
            // low, so the loop ends.
            nextSlot_ = std::max(nextSlot_ + 1, std::uint64_t(reached) + 1);
            continue;
        }
        ++nextSlot_;
        ++births;
        // A slot counts as due slightly before its time, within the tolerance, which would make
        // the age negative without the max.
        spawn(std::max(0.0, emissionClock_ - due));
    }
}

void ParticleSimulation::spawn(double age) {
    Particle p;
    initParticle(p);
    if (!(p.totalTime > 0.0)) return;  // born dead: nothing to show
    advanceParticle(p, age);
    if (timeReached(p.currentTime, p.totalTime)) return;
    particles_.push_back(p);
}

float ParticleSimulation::spread() { return float(random_.nextDouble() * 2.0 - 1.0); }

// The order of the draws is part of the result for a given seed: adding, removing or moving one
// changes every later value. Both emitter types take the same draws, so switching type does not
// shift the random stream.
void ParticleSimulation::initParticle(Particle& p) {
    const ParticleConfig& c = config_;
    const float lifespan = c.lifespan + c.lifespanVariance * spread();
    p.currentTime = 0.0;
    p.totalTime = std::max(0.0, double(lifespan));
    // Leaves before the divisions by lifespan below; spawn then discards the particle.
    if (!(lifespan > 0.0f)) return;

    p.x = emitterX_ + c.sourcePositionVarianceX * spread();
    p.y = emitterY_ + c.sourcePositionVarianceY * spread();
    p.startX = emitterX_;
    p.startY = emitterY_;

    // Serves as the launch direction for gravity emitters and as the starting angle for radial
    // ones.
    const float angle = (c.angle + c.angleVariance * spread()) * kDegreesToRadians;
    const float speed = c.speed + c.speedVariance * spread();
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);

    const float startRadius = c.maxRadius + c.maxRadiusVariance * spread();
    const float endRadius = c.minRadius + c.minRadiusVariance * spread();
    p.emitRadius = startRadius;
    // A radius going from 100 to 20 over 2 seconds shrinks by 40 pixels a second.
    p.emitRadiusDelta = (endRadius - startRadius) / lifespan;
    p.emitRotation = angle;
    p.emitRotationDelta = (c.rotatePerSecond + c.rotatePerSecondVariance * spread()) * kDegreesToRadians;

    p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * spread();
    p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * spread();

    // Both ends are clamped before the rate is taken, so the size runs between non-negative
    // values.
    const float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * spread());
    const float finishSize = std::max(0.0f, c.finishSize + c.finishSizeVariance * spread());
    p.size = startSize;
    p.sizeDelta = (finishSize - startSize) / lifespan;

    // Four draws each, in channel order, so that a seed fixes every colour.
    const float r0 = spread(), g0 = spread(), b0 = spread(), a0 = spread();
    const float r1 = spread(), g1 = spread(), b1 = spread(), a1 = spread();
    // The draws are named beforehand because C++ does not fix the order in which function
    // arguments are evaluated.
    p.color = spreadColor(c.startColor, c.startColorVariance, r0, g0, b0, a0);
    const ParticleColor finish = spreadColor(c.finishColor, c.finishColorVariance, r1, g1, b1, a1);
    p.colorDelta = perSecond(p.color, finish, lifespan);

    const float startRotation = c.rotationStart + c.rotationStartVariance * spread();
    const float endRotation = c.rotationEnd + c.rotationEndVariance * spread();
    p.rotation = startRotation;
    // The plain difference, not the shortest turn: 0 to 720 degrees makes two full turns.
    p.rotationDelta = (endRotation - startRotation) / lifespan;
}

void ParticleSimulation::advanceParticle(Particle& p, double seconds) const {
    // Cut to the life that is left, so a long frame cannot carry size, colour or position past the
    // end values.
    const double lived = std::min(seconds, p.totalTime - p.currentTime);
    if (!(lived > 0.0)) return;
    p.currentTime += lived;
    const float step = float(lived);

    if (config_.emitterType == EmitterType::Radial) {
        p.emitRotation += p.emitRotationDelta * step;
        p.emitRadius += p.emitRadiusDelta * step;
        // Computed afresh from the current emitter position, so the particle follows a moving
        // emitter. The offset is subtracted: angle 0 and radius 10 around (50, 50) gives (40, 50).
        p.x = emitterX_ - std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY_ - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        const float dx = p.x - p.startX;
        const float dy = p.y - p.startY;
        // The floor avoids dividing by zero at the birth point, where the direction becomes zero
        // and only gravity acts.
        const float distance = std::max(std::sqrt(dx * dx + dy * dy), 0.01f);
        const float radialX = dx / distance;
        const float radialY = dy / distance;
        // Radial pushes away from the birth point, tangential turns at right angles to it.
        const float ax = config_.gravityX + radialX * p.radialAcceleration - radialY * p.tangentialAcceleration;
        const float ay = config_.gravityY + radialY * p.radialAcceleration + radialX * p.tangentialAcceleration;
        // Velocity changes first and the new value moves the particle: from rest, gravity 100 over
        // 0.1 seconds gives speed 10 and a move of 1 pixel. The path therefore depends slightly on
        // the step length.
        p.velocityX += ax * step;
        p.velocityY += ay * step;
        p.x += p.velocityX * step;
        p.y += p.velocityY * step;
    }

    p.size += p.sizeDelta * step;
    p.rotation += p.rotationDelta * step;
    addScaled(p.color, p.colorDelta, step);
}

} // namespace platform
