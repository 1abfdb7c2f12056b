#pragma once

#include <memory>
#include <vector>

#include "platform/animation/Animatable.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Vertex.h"
#include "platform/particles/ParticleSimulation.h"

namespace platform {

class Texture;

// A particle effect on the display: the simulation's particles drawn as textured quads in this
// object's space, one texture for all, each quad centred on its particle, `size` pixels wide,
// turned by its rotation and tinted by its colour. It is Animatable: hang it on the juggler
// (clock) that should run it. Additive configurations draw with the Add blend mode; the others
// inherit their parent's mode. Particles never take touches, so an effect does not swallow taps
// meant for what lies beneath it.
//
// The random stream is the caller's to give: seed each system from the game's effects stream
// (e.g. Random(effects.nextU64())), or every burst of one configuration looks the same.
class ParticleSystem : public DisplayObject, public Animatable {
public:
    ParticleSystem(ParticleConfig config, std::shared_ptr<Texture> texture, Random random);

    ParticleSimulation& simulation() { return simulation_; }
    const ParticleSimulation& simulation() const { return simulation_; }
    ParticleConfig& config() { return simulation_.config(); }

    // The simulation's controls, for the common calls.
    void start(double duration = -1.0) { simulation_.start(duration); }
    void stop() { simulation_.stop(); }
    void clear() { simulation_.clear(); }
    void setEmitterPosition(float x, float y) { simulation_.setEmitterPosition(x, y); }
    float emitterX() const { return simulation_.emitterX(); }
    float emitterY() const { return simulation_.emitterY(); }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

    void advanceTime(double seconds) override { simulation_.advance(seconds); }

    Rectangle boundsIn(const Matrix& toTarget) const override;
    void render(Painter& painter) override;
    // Drops the particles and releases the texture.
    void dispose() override;

private:
    ParticleSimulation simulation_;
    std::shared_ptr<Texture> texture_;
    // Reused from frame to frame: one quad (four corners, six indices) per particle.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace platform
