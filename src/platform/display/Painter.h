#pragma once

// The drawing interface the display tree renders into, and what other drawers (particle
// systems, timeline clips) use directly. Callers draw in their local space; the painter keeps
// the current transform, alpha, blend mode, clip rectangles and polygon masks, brings vertices
// into stage space, cuts them against the masks on the CPU and hands plain triangles to a
// backend (SdlPainter, or a recording painter in tests).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Geometry.h"
#include "platform/display/Vertex.h"

namespace platform {

class Texture;
class TexturePixels;

class Painter {
public:
    Painter();
    virtual ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Starts a frame: clears to an RGB colour and resets the state to identity, alpha 1, Normal.
    void beginFrame(std::uint32_t clearColor);
    // Ends a frame: everything batched is drawn.
    void endFrame();

    // State is a stack: push, change, draw, pop.
    void pushState();
    void popState();
    // `local` maps the coming drawing space into the current one.
    void concatTransform(const Matrix& local);
    void multiplyAlpha(float alpha);
    // Auto keeps the current mode.
    void setBlendMode(BlendMode mode);
    // While set, every vertex takes this colour (0xRRGGBB) in place of its own; textures still
    // give their alpha. Drop shadows draw an object's silhouette so.
    void setColorOverride(std::optional<std::uint32_t> color) { state().colorOverride = color; }
    const std::optional<std::uint32_t>& colorOverride() const { return state().colorOverride; }
    const Matrix& transform() const { return state().transform; }
    float alpha() const { return state().alpha; }
    BlendMode blendMode() const { return state().blendMode; }

    // Limits drawing to a rectangle given in the current space (its axis-aligned bounds in stage
    // space, within the clip already active). Pair with popClipRect.
    void pushClipRect(const Rectangle& local);
    void popClipRect();
    // Limits drawing to a simple polygon (convex or concave, either winding) in the current space.
    // Masks nest: drawing shows only where all active masks overlap. Pair with popMask.
    void pushMask(std::span<const Point> localPolygon);
    void popMask();

    // Triangles in the current space. `texture` may be null for flat colour; its texture
    // coordinates are over the texture's page (see Texture::fillQuad). Vertex alpha is
    // multiplied by the current alpha.
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // Four corners in Texture::fillQuad order.
    void drawQuad(const Texture* texture, const Vertex (&corners)[4]);

    // Hands a picture to the backend ahead of its first draw (a renderer uploads it), so that
    // draw has nothing left to do; the default does nothing.
    virtual void prepare(const TexturePixels& pixels) { (void)pixels; }
    // Lets go of the backend's copy of a picture the screen no longer shows, and of its decoded
    // pixels; a later draw of it still draws it right (uploaded again, decoded again if need be).
    // The default does nothing.
    virtual void evict(const TexturePixels& pixels) { (void)pixels; }

protected:
    // Triangles in stage space, already masked, in submission order.
    virtual void submitTriangles(const TexturePixels* pixels, std::span<const Vertex> vertices,
                                 std::span<const int> indices, BlendMode mode) = 0;
    // The stage-space clip for the following submissions; nullopt: none.
    virtual void applyClip(const std::optional<Rectangle>& clip) = 0;
    virtual void clear(std::uint32_t color) = 0;
    // Draws anything the backend still holds.
    virtual void flush() {}

private:
    struct State {
        Matrix transform;
        float alpha = 1.0f;
        BlendMode blendMode = BlendMode::Normal;
        std::optional<std::uint32_t> colorOverride;
    };
    const State& state() const { return states_.back(); }
    State& state() { return states_.back(); }
    void submitMasked(const TexturePixels* pixels, std::span<const Vertex> vertices, std::span<const int> indices);

    std::vector<State> states_;
    std::vector<std::optional<Rectangle>> clips_;
    std::vector<std::vector<std::vector<Point>>> masks_; // each mask as convex pieces in stage space
    std::vector<Vertex> scratch_;
    std::vector<int> scratchIndices_;
};

} // namespace platform
