/*
 * Draws a particle simulation as one batch of textured quads and reports the area they cover. The
 * simulation owns all particle state; render and boundsIn only read it, so nothing moves unless
 * the simulation is advanced. render turns, scales and places one centred copy of the texture's
 * quad per visible particle, reusing the vertex and index buffers between frames.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/display/Painter.h"
#include "platform/display/Texture.h"

namespace platform {
namespace {

// Clamping comes before the conversion to unsigned, since channels may drift outside 0..1. Red 1,
// green 0.5, blue 0 gives 255, 128, 0, packed as 0xFF8000.
std::uint32_t packRgb(const ParticleColor& color) {
    const auto channel = [](float value) {
        return std::uint32_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return (channel(color.red) << 16) | (channel(color.green) << 8) | channel(color.blue);
}

} // namespace

ParticleSystem::ParticleSystem(ParticleConfig config, std::shared_ptr<Texture> texture, Random random)
    : simulation_(std::move(config), random), texture_(std::move(texture)) {
    // Read from the simulation because config has been moved from by now. Changing the blend
    // factors in the simulation's config later does not reach this setting.
    setBlendMode(simulation_.config().blend() == ParticleBlend::Add ? BlendMode::Add : BlendMode::Auto);
    setTouchable(false);
}

Rectangle ParticleSystem::boundsIn(const Matrix& toTarget) const {
    const auto particles = simulation_.particles();
    // With no particles the bounds are an empty rectangle at the system's transformed origin.
    if (particles.empty()) {
        const Point origin = toTarget.transform({0.0f, 0.0f});
        return {origin.x, origin.y, 0.0f, 0.0f};
    }
    // A turned quad stays inside the circle through its corners.
    const float aspect = texture_ && texture_->width() > 0.0f ? texture_->height() / texture_->width() : 1.0f;
    // A particle's size is its drawn width, and its height follows the texture's shape. For a 30
    // by 40 texture reach is about 0.833, so size 30 gives a radius of 25, half the quad's
    // diagonal.
    const float reach = 0.5f * std::sqrt(1.0f + aspect * aspect);
    std::vector<Point> corners;
    corners.reserve(particles.size() * 4);
    for (const Particle& p : particles) {
        const float r = std::abs(p.size) * reach;
        // All four corners are transformed, because the matrix may rotate the box and any of them
        // can become the outermost.
        for (const Point offset : {Point{-r, -r}, Point{r, -r}, Point{-r, r}, Point{r, r}})
            corners.push_back(toTarget.transform({p.x + offset.x, p.y + offset.y}));
    }
    return Rectangle::bounding(corners.data(), int(corners.size()));
}

void ParticleSystem::render(Painter& painter) {
    const auto particles = simulation_.particles();
    if (!texture_ || particles.empty()) return;
    const float width = texture_->width();
    const float height = texture_->height();
    // Also protects the division by width below.
    if (!(width > 0.0f) || !(height > 0.0f)) return;

    // The texture's corners (trim and region honoured) centred on the origin at 1 px per pixel.
    Vertex model[4];
    texture_->fillQuad(model, width, height);
    // Centred so that each particle turns about its own middle and p.x, p.y marks its centre.
    for (Vertex& corner : model) {
        corner.x -= 0.5f * width;
        corner.y -= 0.5f * height;
    }

    vertices_.clear();
    indices_.clear();
    for (const Particle& p : particles) {
        const float alpha = std::clamp(p.color.alpha, 0.0f, 1.0f);
        const float scale = p.size / width;
        // Zero or negative sizes are skipped, as are particles faded out completely.
        if (alpha <= 0.0f || !(scale > 0.0f)) continue;  // nothing to see
        const float radians = p.rotation * (std::numbers::pi_v<float> / 180.0f);
        // Scale is folded into the sine and cosine, so one step both turns and sizes each corner.
        const float cosine = std::cos(radians) * scale;
        const float sine = std::sin(radians) * scale;
        const std::uint32_t rgb = packRgb(p.color);
        // Indices count from this particle's first vertex. Skipped particles add none, so it
        // cannot be worked out from the particle's position in the list.
        const int first = int(vertices_.size());
        for (const Vertex& corner : model) {
            Vertex v = corner;
            v.x = p.x + corner.x * cosine - corner.y * sine;
            v.y = p.y + corner.x * sine + corner.y * cosine;
            v.color = rgb;
            v.alpha = alpha;
            vertices_.push_back(v);
        }
        // Two triangles share the edge between corners 1 and 2; the second quad drawn, with first
        // at 4, gives 4, 5, 6 and 5, 7, 6.
        for (int index : {0, 1, 2, 1, 3, 2}) indices_.push_back(first + index);
    }
    if (!indices_.empty()) painter.drawTriangles(texture_.get(), vertices_, indices_);
}

// Afterwards the simulation counts as complete, and render returns early for want of a texture.
// The base class is disposed last, once this class has let go of its own state.
void ParticleSystem::dispose() {
    simulation_.stop();
    simulation_.clear();
    texture_.reset();
    vertices_ = {};
    indices_ = {};
    DisplayObject::dispose();
}

} // namespace platform
