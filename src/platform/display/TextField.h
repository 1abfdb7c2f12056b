#pragma once

// A text box drawn with a bitmap font found by name: box size, font size, colour, bold,
// alignment, auto-scale and word wrap. Its bounds (and touch area) are the box.
//
// Bold: a font registered as "<name>_Bold" is used when present; otherwise bold is faked by
// drawing the glyphs a second time, shifted right by 1/20 of the size (at least 1 unit).
//
// The font comes from the registry given with setFontRegistry, else from the stage's. A font
// nobody registered draws nothing and is reported once; so is each character a font lacks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/TextLayout.h"

namespace platform {

class BitmapFont;
class FontRegistry;

class TextField : public DisplayObject {
public:
    TextField(float boxWidth, float boxHeight, std::string text = {}, std::string fontName = {}, float fontSize = 12,
              std::uint32_t color = 0xFFFFFF);

    const std::string& text() const { return text_; }
    void setText(std::string value);
    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string value);
    float fontSize() const { return format_.size; }
    void setFontSize(float value);
    std::uint32_t color() const override { return color_; }
    void setColor(std::uint32_t value) override { color_ = value & 0xFFFFFF; }
    bool bold() const { return bold_; }
    void setBold(bool value);
    HAlign hAlign() const { return format_.hAlign; }
    void setHAlign(HAlign value);
    VAlign vAlign() const { return format_.vAlign; }
    void setVAlign(VAlign value);
    bool autoScale() const { return format_.autoScale; }
    void setAutoScale(bool value);
    bool wordWrap() const { return format_.wordWrap; }
    void setWordWrap(bool value);
    float boxWidth() const { return format_.boxWidth; }
    float boxHeight() const { return format_.boxHeight; }
    void setBoxSize(float width, float height);

    void setFontRegistry(std::shared_ptr<const FontRegistry> registry);

    // The current layout; null while no font can be found.
    const TextLayout* layout();
    // The area the glyphs cover, in local space (empty without a font).
    Rectangle textBounds();

    Rectangle boundsIn(const Matrix& toTarget) const override;
    void render(Painter& painter) override;
    void dispose() override;

private:
    const FontRegistry* registry() const;
    void invalidate() { cached_.reset(); }

    std::string text_;
    std::string fontName_;
    TextFormat format_;
    std::uint32_t color_;
    bool bold_ = false;
    std::shared_ptr<const FontRegistry> ownRegistry_;

    struct Cache {
        std::shared_ptr<BitmapFont> font;
        bool fakeBold = false;
        const FontRegistry* registry = nullptr;
        std::uint64_t generation = 0;
        TextLayout layout;
    };
    std::optional<Cache> cached_;
};

} // namespace platform
