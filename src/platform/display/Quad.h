#pragma once

// A rectangle of one colour, its top-left corner at the local origin.

#include <cstdint>

#include "platform/display/DisplayObject.h"

namespace platform {

class Quad : public DisplayObject {
public:
    Quad(float width, float height, std::uint32_t color = 0xFFFFFF);

    std::uint32_t color() const override { return color_; }
    void setColor(std::uint32_t value) override { color_ = value & 0xFFFFFF; }
    // The unscaled size of the geometry (width() and height() include the scale).
    float quadWidth() const { return quadWidth_; }
    float quadHeight() const { return quadHeight_; }

    Rectangle boundsIn(const Matrix& toTarget) const override;
    void render(Painter& painter) override;

protected:
    void setQuadSize(float width, float height);

private:
    float quadWidth_;
    float quadHeight_;
    std::uint32_t color_;
};

} // namespace platform
