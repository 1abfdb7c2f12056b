#pragma once

#include "platform/particles/ParticleConfig.h"

namespace platform {

// One live particle. Positions are in the particle system's own space, sizes in pixels,
// rotation in degrees; colour channels are not clamped here (drawing clamps them).
struct Particle {
    float x = 0.0f, y = 0.0f;
    float size = 0.0f;
    float rotation = 0.0f;
    ParticleColor color;

    // Seconds lived and to live; double, so that frame steps sum to a life without drift.
    double currentTime = 0.0, totalTime = 0.0;

    // Per-second changes over the particle's life.
    float sizeDelta = 0.0f;
    float rotationDelta = 0.0f;
    ParticleColor colorDelta;

    // Gravity emitters: where the emitter stood at birth, the velocity and the accelerations
    // towards (radial) and around (tangential) that point.
    float startX = 0.0f, startY = 0.0f;
    float velocityX = 0.0f, velocityY = 0.0f;
    float radialAcceleration = 0.0f, tangentialAcceleration = 0.0f;

    // Radial emitters: distance from the emitter and angle around it (radians).
    float emitRadius = 0.0f, emitRadiusDelta = 0.0f;
    float emitRotation = 0.0f, emitRotationDelta = 0.0f;
};

} // namespace platform
