#pragma once

// Particle bursts of the board, on the particles layer and the board clock: broken blockers
// and walls, sparkles and coins of travelling duplicates, and any named effect. A burst is
// taken off the layer and the clock once it has stopped emitting and its last particle is
// gone, so a long level does not pile up idle systems.

#include "core/board/Blocker.h"
#include "core/view/BoardContext.h"

#include <memory>
#include <string_view>

namespace platform {
class ParticleSystem;
class Sprite;
} // namespace platform

namespace core::view {

class Bursts {
public:
    Bursts(const BoardContext& context, platform::Sprite& layer) : context_(context), layer_(layer) {}

    // A system of `config` drawn with `texture`, at (x, y) in `into` (the particles layer when
    // null), its emitter at (ex, ey), emitting for `seconds`. Null when the configuration is
    // missing.
    std::shared_ptr<platform::ParticleSystem> burst(std::string_view config, std::string_view texture, float x,
                                                    float y, double seconds, float ex = 75, float ey = 75,
                                                    platform::Sprite* into = nullptr);

    // The configuration and texture by blocker kind.
    static std::string_view breakConfigOf(BlockerKind kind);
    static std::string_view breakTextureOf(BlockerKind kind);
    // A broken blocker's burst at (x, y), for 0.3 s.
    void breakPS(float x, float y, BlockerKind kind);
    // A broken wall's burst of wood at (x, y), for 0.3 s.
    void wall_particle(float x, float y);

private:
    const BoardContext& context_;
    platform::Sprite& layer_;
};

} // namespace core::view
