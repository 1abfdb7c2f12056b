/*
 * Draws text in a box from a layout that is built on demand and kept in cached_. Setters that
 * change the text, font or format drop the cache; layout() rebuilds it on the next use, and also
 * when the registry or its generation differs. render() takes positions from that layout and glyph
 * pictures from the cached font, then sends one batch of triangles per page. Colour is applied
 * while drawing, so changing it needs no new layout.
 */
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

namespace platform {

TextField::TextField(float boxWidth, float boxHeight, std::string text, std::string fontName, float fontSize,
                     std::uint32_t color)
    : text_(std::move(text)), fontName_(std::move(fontName)), color_(color & 0xFFFFFF) {
    format_.boxWidth = boxWidth;
    format_.boxHeight = boxHeight;
    format_.size = fontSize;
}

void TextField::setText(std::string value) {
    // Equal text keeps the layout, so setting the same text repeatedly costs only a comparison.
    if (value == text_) return;
    text_ = std::move(value);
    invalidate();
}

void TextField::setFontName(std::string value) {
    fontName_ = std::move(value);
    invalidate();
}

void TextField::setFontSize(float value) {
    format_.size = value;
    invalidate();
}

void TextField::setBold(bool value) {
    bold_ = value;
    invalidate();
}

void TextField::setHAlign(HAlign value) {
    format_.hAlign = value;
    invalidate();
}

void TextField::setVAlign(VAlign value) {
    format_.vAlign = value;
    invalidate();
}

void TextField::setAutoScale(bool value) {
    format_.autoScale = value;
    invalidate();
}

void TextField::setWordWrap(bool value) {
    format_.wordWrap = value;
    invalidate();
}

void TextField::setBoxSize(float width, float height) {
    format_.boxWidth = width;
    format_.boxHeight = height;
    invalidate();
}

void TextField::setFontRegistry(std::shared_ptr<const FontRegistry> registry) {
    ownRegistry_ = std::move(registry);
    invalidate();
}

// The field's own registry wins over the stage's. With neither, layout() returns null and render()
// draws nothing.
const FontRegistry* TextField::registry() const {
    if (ownRegistry_) return ownRegistry_.get();
    if (Stage* s = stage()) return &s->fonts();
    return nullptr;
}

const TextLayout* TextField::layout() {
    const FontRegistry* fonts = registry();
    if (!fonts) return nullptr;
    // Both tests are needed: the pointer differs after a move to a stage with another registry,
    // the generation when the same registry has moved on.
    if (cached_ && cached_->registry == fonts && cached_->generation == fonts->generation()) return &cached_->layout;

    std::shared_ptr<BitmapFont> font;
    bool fakeBold = false;
    if (bold_) font = fonts->find(fontName_ + "_Bold");
    if (!font) {
        font = fonts->find(fontName_);
        // Faking applies only on this fallback; glyphs of a real bold font are drawn once.
        fakeBold = bold_;
    }
    if (!font) {
        fonts->reportMissingFont(fontName_);
        // A failed search is not cached, so each later call looks again and can find a font
        // registered meanwhile.
        cached_.reset();
        return nullptr;
    }
    // The cache shares ownership of the font, so render() can use it without another lookup.
    Cache cache{font, fakeBold, fonts, fonts->generation(), layoutText(font->metrics(), text_, format_)};
    for (char32_t c : cache.layout.missing) fonts->reportMissingGlyph(fontName_, c);
    cached_ = std::move(cache);
    return &cached_->layout;
}

Rectangle TextField::textBounds() {
    const TextLayout* l = layout();
    return l ? l->bounds : Rectangle{};
}

Rectangle TextField::boundsIn(const Matrix& toTarget) const {
    // All four corners are needed, because under rotation any of them can be the outermost.
    Point corners[4] = {toTarget.transform({0, 0}), toTarget.transform({format_.boxWidth, 0}),
                        toTarget.transform({0, format_.boxHeight}),
                        toTarget.transform({format_.boxWidth, format_.boxHeight})};
    return Rectangle::bounding(corners, 4);
}

void TextField::render(Painter& painter) {
    const TextLayout* l = layout();
    if (!l || l->glyphs.empty()) return;
    const BitmapFont& font = *cached_->font;
    // Size 60 shifts the second pass by 3 units; size 12 would give 0.6 and is raised to 1.
    float boldShift = cached_->fakeBold ? std::max(1.0f, l->size / 20.0f) : 0.0f;
    int passes = cached_->fakeBold ? 2 : 1;
    // Screen pixels per baked glyph pixel: far below one, the glyphs come from a shrunk copy.
    const float fontSize = font.metrics().size();
    // The root of the determinant turns area scale into length scale: drawn at 2 by 2 the
    // determinant is 4, so 2; with text size 20 and font size 40 the result is 1.
    const float drawnScale = fontSize > 0 ? std::sqrt(std::abs(painter.transform().determinant())) * l->size / fontSize
                                          : 1.0f;

    // One batch per page: glyphs of a page share its texture.
    struct Batch {
        const Texture* page = nullptr;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    // Compares pixels rather than Texture objects, as separate textures can be regions of one
    // page. The returned reference holds until the next batch is added.
    auto batchFor = [&](const Texture* texture) -> Batch& {
        for (auto& b : batches)
            if (b.page->pixels() == texture->pixels()) return b;
        batches.push_back({texture, {}, {}});
        return batches.back();
    };
    for (int pass = 0; pass < passes; ++pass) {
        float shift = pass * boldShift;
        for (const PlacedGlyph& g : l->glyphs) {
            const Texture* texture = font.glyphTexture(g.id, drawnScale);
            if (!texture) continue;
            Batch& batch = batchFor(texture);
            Vertex corners[4];
            texture->fillQuad(corners, g.width, g.height);
            // Indices count within the batch: its third quad has base 8 and adds 8, 9, 10, 9, 11,
            // 10.
            int base = static_cast<int>(batch.vertices.size());
            for (auto& corner : corners) {
                corner.x += g.x + shift;
                corner.y += g.y;
                corner.color = color_;
                batch.vertices.push_back(corner);
            }
            for (int k : {0, 1, 2, 1, 3, 2}) batch.indices.push_back(base + k);
        }
    }
    for (auto& batch : batches) painter.drawTriangles(batch.page, batch.vertices, batch.indices);
}

void TextField::dispose() {
    cached_.reset();
    ownRegistry_.reset();
    DisplayObject::dispose();
}

} // namespace platform
