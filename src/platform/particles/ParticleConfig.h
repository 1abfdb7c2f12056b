#pragma once

#include <string>

namespace platform {

// Red, green, blue and alpha, each nominally 0..1 (variances and deltas may go outside).
struct ParticleColor {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
};

enum class EmitterType {
    Gravity = 0,  // particles fly off with a speed and angle, pulled by gravity and accelerations
    Radial = 1,   // particles circle the emitter, their radius running from maxRadius to minRadius
};

// How the particles combine with what is below them.
enum class ParticleBlend { Normal, Add };

// The settings of one particle effect, as a particle-designer (.pex) file gives them.
// Coordinates are screen coordinates (y grows downwards); an angle of 90 degrees points down.
// Angles and rotations are in degrees, sizes in pixels, times in seconds. Every "Variance" is a
// symmetric spread: each particle draws value + variance * r with r uniform in [-1, 1).
struct ParticleConfig {
    EmitterType emitterType = EmitterType::Gravity;
    int maxParticles = 0;
    // Emission time the file suggests; negative means endless. start() takes its own duration.
    double duration = -1.0;
    std::string textureName;

    float sourcePositionVarianceX = 0.0f, sourcePositionVarianceY = 0.0f;
    float lifespan = 0.0f, lifespanVariance = 0.0f;
    float startSize = 0.0f, startSizeVariance = 0.0f;
    float finishSize = 0.0f, finishSizeVariance = 0.0f;
    float rotationStart = 0.0f, rotationStartVariance = 0.0f;
    float rotationEnd = 0.0f, rotationEndVariance = 0.0f;
    ParticleColor startColor, startColorVariance;
    ParticleColor finishColor, finishColorVariance;

    // Gravity emitters.
    float speed = 0.0f, speedVariance = 0.0f;
    float angle = 0.0f, angleVariance = 0.0f;
    float gravityX = 0.0f, gravityY = 0.0f;
    float radialAcceleration = 0.0f, radialAccelerationVariance = 0.0f;
    float tangentialAcceleration = 0.0f, tangentialAccelerationVariance = 0.0f;

    // Radial emitters.
    float maxRadius = 0.0f, maxRadiusVariance = 0.0f;
    float minRadius = 0.0f, minRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;

    // OpenGL blend factors as the file stores them (1 = ONE, 770 = SRC_ALPHA,
    // 771 = ONE_MINUS_SRC_ALPHA).
    int blendFuncSource = 1;
    int blendFuncDestination = 771;

    // A destination factor of ONE adds light; every other pair draws as normal alpha blending.
    ParticleBlend blend() const { return blendFuncDestination == 1 ? ParticleBlend::Add : ParticleBlend::Normal; }

    // Particles a second: enough to keep maxParticles alive over one lifespan. Zero when the
    // lifespan is not positive, since such particles would never be seen.
    double emissionRate() const { return lifespan > 0.0f ? double(maxParticles) / double(lifespan) : 0.0; }
};

} // namespace platform
