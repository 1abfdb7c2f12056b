/*
 * Turns draw calls made in local space into stage-space triangles for the backend. Transform,
 * alpha, blend mode and colour override share one state stack; clips and masks have stacks of
 * their own, so popState does not undo a pushed clip or mask. drawQuad goes through drawTriangles,
 * which submits its vertices directly or, while a mask is active, by way of submitMasked. Clip
 * rectangles are not cut here but handed to the backend through applyClip.
 */
#include "platform/display/Painter.h"

#include "platform/display/PolygonClip.h"
#include "platform/display/Texture.h"

namespace platform {

// The stack holds at least one state from here on, since state() reads the top without a check.
Painter::Painter() { states_.push_back({}); }

Painter::~Painter() = default;

// Drops states, clips and masks left over from the last frame. The clip is lifted before clear, so
// no old rectangle is in force when the backend clears.
void Painter::beginFrame(std::uint32_t clearColor) {
    states_.assign(1, State{});
    clips_.clear();
    masks_.clear();
    applyClip(std::nullopt);
    clear(clearColor & 0xFFFFFF);
}

void Painter::endFrame() { flush(); }

void Painter::pushState() { states_.push_back(states_.back()); }

void Painter::popState() {
    // The bottom state stays, so a pop too many is ignored.
    if (states_.size() > 1) states_.pop_back();
}

// Points pass through `local` first and the outer transform second: a shift by 10 inside a scale
// by 2 takes x = 1 to 11, then to 22.
void Painter::concatTransform(const Matrix& local) { state().transform = local.then(state().transform); }

void Painter::multiplyAlpha(float alpha) { state().alpha *= alpha; }

void Painter::setBlendMode(BlendMode mode) {
    if (mode != BlendMode::Auto) state().blendMode = mode;
}

void Painter::pushClipRect(const Rectangle& local) {
    const Matrix& m = transform();
    // All four corners are needed because a rotation can make any of them the outermost. Under a
    // rotation the clip is the box around the turned rectangle, larger than the rectangle itself.
    Point corners[4] = {m.transform({local.left(), local.top()}), m.transform({local.right(), local.top()}),
                        m.transform({local.left(), local.bottom()}), m.transform({local.right(), local.bottom()})};
    Rectangle onStage = Rectangle::bounding(corners, 4);
    // Each entry is already cut by the one below it, so popClipRect only has to restore the new
    // top.
    if (!clips_.empty() && clips_.back()) onStage = onStage.intersection(*clips_.back());
    clips_.push_back(onStage);
    applyClip(onStage);
}

void Painter::popClipRect() {
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip(clips_.empty() ? std::nullopt : clips_.back());
}

void Painter::pushMask(std::span<const Point> localPolygon) {
    std::vector<Point> onStage;
    onStage.reserve(localPolygon.size());
    // The polygon is fixed in stage space here, so later transform changes do not move the mask.
    for (Point p : localPolygon) onStage.push_back(transform().transform(p));
    // A degenerate polygon has no pieces, but its entry is still pushed: it hides all drawing, and
    // popMask stays paired.
    masks_.push_back(convexPieces(onStage));
}

void Painter::popMask() {
    if (!masks_.empty()) masks_.pop_back();
}

void Painter::drawQuad(const Texture* texture, const Vertex (&corners)[4]) {
    // Two triangles sharing the diagonal between corners 1 and 2 (top right and bottom left).
    static constexpr int indices[6] = {0, 1, 2, 1, 3, 2};
    drawTriangles(texture, corners, indices);
}

void Painter::drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.size() < 3) return;
    const Matrix& m = transform();
    float alphaFactor = alpha();
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Works on a copy, since the caller's vertices must stay in local space.
        Vertex v = vertices[i];
        Point p = m.transform({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
        v.alpha *= alphaFactor;
        if (state().colorOverride) v.color = *state().colorOverride;
        scratch_[i] = v;
    }
    const TexturePixels* pixels = texture ? texture->pixels().get() : nullptr;
    if (masks_.empty()) {
        submitTriangles(pixels, scratch_, indices, blendMode());
        return;
    }
    submitMasked(pixels, scratch_, indices);
}

// Each triangle is cut against every mask in turn; a concave mask is a set of convex pieces
// that share no area, so the cut parts of one triangle against its pieces never overlap.
void Painter::submitMasked(const TexturePixels* pixels, std::span<const Vertex> vertices, std::span<const int> indices) {
    std::vector<Vertex> out;
    std::vector<int> outIndices;
    std::vector<std::vector<Vertex>> current, next;
    // One or two indices left over at the end are ignored, and a triangle with an index outside
    // the vertices is skipped.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] < 0 || indices[t + 1] < 0 || indices[t + 2] < 0) continue;
        auto at = [&](std::size_t k) { return static_cast<std::size_t>(indices[t + k]); };
        if (at(0) >= vertices.size() || at(1) >= vertices.size() || at(2) >= vertices.size()) continue;
        // `current` starts as the whole triangle and after each mask holds the parts that survived
        // all masks so far. A triangle lying across two pieces of one mask becomes two polygons.
        current.assign(1, {vertices[at(0)], vertices[at(1)], vertices[at(2)]});
        for (const auto& mask : masks_) {
            next.clear();
            for (const auto& polygon : current) {
                for (const auto& piece : mask) {
                    auto clipped = clipConvex(polygon, piece);
                    if (!clipped.empty()) next.push_back(std::move(clipped));
                }
            }
            current.swap(next);
            if (current.empty()) break;
        }
        for (const auto& polygon : current) {
            int base = static_cast<int>(out.size());
            out.insert(out.end(), polygon.begin(), polygon.end());
            // A cut triangle is still convex, so a fan from its first corner covers it: five
            // corners give (0,1,2), (0,2,3) and (0,3,4), each offset by `base`.
            for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k) {
                outIndices.push_back(base);
                outIndices.push_back(base + k);
                outIndices.push_back(base + k + 1);
            }
        }
    }
    if (!outIndices.empty()) submitTriangles(pixels, out, outIndices, blendMode());
}

} // namespace platform
