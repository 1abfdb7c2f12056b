/*
 * Creates particle systems that clean up after themselves. Each burst looks up its configuration,
 * joins a display container and the board clock, and leaves both through a timer on that same
 * clock. The blocker and wall bursts only choose a configuration and texture and pass them to
 * burst().
 */
#include "core/view/Bursts.h"

#include "platform/animation/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/particles/ParticleSystem.h"

namespace core::view {

std::shared_ptr<platform::ParticleSystem> Bursts::burst(std::string_view config, std::string_view texture, float x,
                                                        float y, double seconds, float ex, float ey,
                                                        platform::Sprite* into) {
    auto settings = context_.assets.particles(config);
    if (!settings) return nullptr;
    const double lifetime = double(settings->lifespan + settings->lifespanVariance);
    auto system = std::make_shared<platform::ParticleSystem>(*settings, context_.assets.texture(texture),
                                                             platform::Random(context_.effects.nextU64()));
    // The two offsets add up: a burst at (300, 150) with the default emitter (75, 75) emits around
    // (375, 225).
    system->setPosition(x, y);
    system->setEmitterPosition(ex, ey);
    (into != nullptr ? *into : layer_).addChild(system);
    platform::Juggler& clock = context_.boardClock;
    clock.add(system);
    system->start(seconds);
    // Once the last particle has died the burst has nothing more to show.
    std::weak_ptr<platform::ParticleSystem> weak = system;
    // The wait covers the longest possible particle life: emitting for 0.3 s with a lifespan of 1
    // and a variance of 0.2 gives 0.3 + 1.2 + 0.05 = 1.55 s. The weak pointer keeps the timer from
    // holding the system alive.
    clock.delayCall(
        [weak, &clock] {
            if (auto done = weak.lock()) {
                clock.remove(done.get());
                done->removeFromParent(true);
            }
        },
        seconds + lifetime + 0.05);
    return system;
}

std::string_view Bursts::breakConfigOf(BlockerKind kind) {
    switch (kind) {
    case BlockerKind::Spoiled: return "particleSpoiledConfig";
    // Box and Frozen share this configuration and differ only in their texture.
    case BlockerKind::Box:
    case BlockerKind::Frozen: return "woodConfig";
    case BlockerKind::Nailed: return "glassConfig";
    case BlockerKind::Default: break;
    }
    return "sparkleConfig";
}

std::string_view Bursts::breakTextureOf(BlockerKind kind) {
    switch (kind) {
    case BlockerKind::Spoiled: return "gloss";
    case BlockerKind::Box: return "wood";
    case BlockerKind::Nailed: return "glass";
    case BlockerKind::Frozen: return "ice_sound";
    case BlockerKind::Default: break;
    }
    return "gloss";
}

void Bursts::breakPS(float x, float y, BlockerKind kind) { burst(breakConfigOf(kind), breakTextureOf(kind), x, y, 0.3); }

void Bursts::wall_particle(float x, float y) { burst("wallConfig", "wood", x, y, 0.3); }

} // namespace core::view
