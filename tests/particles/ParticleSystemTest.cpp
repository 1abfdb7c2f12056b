/*
 * Checks what a particle system hands to the painter once its simulation has run. A painter that
 * records triangle batches stands in for a real one, and a config with a single unchanging
 * particle makes position, size, colour and blend mode predictable. Particles come from start
 * followed by advanceTime, called directly or through a juggler, and rendering between beginFrame
 * and endFrame turns them into batches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/animation/Juggler.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/particles/ParticleSystem.h"

using platform::BlendMode;
using platform::ParticleConfig;
using platform::ParticleSystem;
using platform::Vertex;

namespace {

// Keeps every triangle batch the display layer hands on, in stage space.
class RecordingPainter : public platform::Painter {
public:
    struct Batch {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        BlendMode mode;
    };
    std::vector<Batch> batches;

protected:
    void submitTriangles(const platform::TexturePixels*, std::span<const Vertex> vertices,
                         std::span<const int> indices, BlendMode mode) override {
        // The spans only refer to the caller's storage, so vertices and indices are copied to be
        // readable after the call.
        batches.push_back({{vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, mode});
    }
    void applyClip(const std::optional<platform::Rectangle>&) override {}
    void clear(std::uint32_t) override {}
};

std::shared_ptr<platform::Texture> whiteTexture(int width, int height) {
    // Four bytes a pixel, all 255: opaque white, which leaves the particle's own colour unchanged.
    return platform::Texture::fromPixels(width, height, std::vector<std::uint8_t>(std::size_t(width * height * 4), 255));
}

// Start and finish values match, so the spark looks the same at any age. With source factor 770, a
// destination of 1 gives the Add mode and 771 leaves the system on Auto.
ParticleConfig oneStillSpark(int destinationFactor) {
    ParticleConfig c;
    c.maxParticles = 1;
    c.lifespan = 10.0f;
    c.startSize = 16.0f;
    c.finishSize = 16.0f;
    c.startColor = {1.0f, 0.5f, 0.0f, 0.8f};
    c.finishColor = c.startColor;
    c.rotationStart = 90.0f;
    c.rotationEnd = 90.0f;
    c.blendFuncSource = 770;
    c.blendFuncDestination = destinationFactor;
    return c;
}

TEST(ParticleSystem, DrawsEachParticleAsAQuadCentredOnItAndTurned) {
    auto system = std::make_shared<ParticleSystem>(oneStillSpark(1), whiteTexture(8, 4), platform::Random(1));
    system->setPosition(100.0f, 50.0f);
    // Relative to the system, so the spark's centre lands at (100 + 10, 50 + 20) = (110, 70) on
    // stage.
    system->setEmitterPosition(10.0f, 20.0f);
    system->start();
    system->advanceTime(1.0 / 60.0);

    RecordingPainter painter;
    painter.beginFrame(0);
    system->renderWithState(painter);
    painter.endFrame();

    ASSERT_EQ(painter.batches.size(), 1u);
    const auto& batch = painter.batches[0];
    EXPECT_EQ(batch.mode, BlendMode::Add);  // destination factor ONE
    ASSERT_EQ(batch.vertices.size(), 4u);
    // Two triangles sharing the four corners.
    EXPECT_EQ(batch.indices.size(), 6u);
    // The extent over all corners is measured, so the test does not depend on the order of the
    // vertices.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex& v : batch.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        // Red 1.0 is FF and green 0.5 * 255 = 127.5 rounds up to 80 hex; alpha travels separately
        // and is not multiplied into the colour.
        EXPECT_EQ(v.color, 0xFF8000u);
        EXPECT_FLOAT_EQ(v.alpha, 0.8f);
    }
    // 16 px wide, 8 px high (the texture's 2:1), turned a quarter: 8 wide and 16 high.
    EXPECT_NEAR((minX + maxX) / 2.0f, 110.0f, 1e-3f);
    EXPECT_NEAR((minY + maxY) / 2.0f, 70.0f, 1e-3f);
    EXPECT_NEAR(maxX - minX, 8.0f, 1e-3f);
    EXPECT_NEAR(maxY - minY, 16.0f, 1e-3f);

    const platform::Rectangle bounds = system->bounds(nullptr);
    EXPECT_LE(bounds.left(), minX);
    EXPECT_GE(bounds.right(), maxX);
}

TEST(ParticleSystem, NormalBlendInheritsTheParentsMode) {
    auto parent = std::make_shared<platform::Sprite>();
    parent->setBlendMode(BlendMode::Add);
    auto system = std::make_shared<ParticleSystem>(oneStillSpark(771), whiteTexture(4, 4), platform::Random(1));
    parent->addChild(system);
    // Auto is what lets the parent's mode through; a fixed mode on the system would win over it.
    EXPECT_EQ(system->blendMode(), BlendMode::Auto);
    system->start();
    system->advanceTime(0.1);
    RecordingPainter painter;
    painter.beginFrame(0);
    // Drawn from the parent, since the inherited mode is only known on the way down from it.
    parent->renderWithState(painter);
    ASSERT_EQ(painter.batches.size(), 1u);
    EXPECT_EQ(painter.batches[0].mode, BlendMode::Add);
}

TEST(ParticleSystem, RunsOnAJugglerAndDrawsNothingWhenEmptyOrDisposed) {
    platform::Juggler juggler;
    auto system = std::make_shared<ParticleSystem>(oneStillSpark(1), whiteTexture(4, 4), platform::Random(1));
    juggler.add(system);
    RecordingPainter painter;
    painter.beginFrame(0);
    // Not started yet, so there is no particle and no batch may be submitted, not even an empty
    // one.
    system->renderWithState(painter);
    EXPECT_TRUE(painter.batches.empty());

    system->start(0.5);
    juggler.advanceTime(0.25);
    EXPECT_EQ(system->simulation().particleCount(), 1u);
    EXPECT_FALSE(system->touchable());

    system->dispose();
    EXPECT_EQ(system->simulation().particleCount(), 0u);
    EXPECT_EQ(system->texture(), nullptr);
    system->renderWithState(painter);
    // Nothing was rendered while the spark lived, so a batch found here could only come from the
    // disposed system.
    EXPECT_TRUE(painter.batches.empty());
    juggler.advanceTime(0.25);  // still on the clock: harmless
}

} // namespace
