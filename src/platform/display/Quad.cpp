/*
 * Describes a flat rectangle by its size and colour and draws it in local space, leaving transform
 * and alpha to the painter.
 */
#include "platform/display/Quad.h"

#include "platform/display/Painter.h"

namespace platform {

// Only the RGB bits are kept, as in setColor.
Quad::Quad(float width, float height, std::uint32_t color)
    : quadWidth_(width), quadHeight_(height), color_(color & 0xFFFFFF) {}

void Quad::setQuadSize(float width, float height) {
    quadWidth_ = width;
    quadHeight_ = height;
}

Rectangle Quad::boundsIn(const Matrix& toTarget) const {
    // All four corners are mapped, since `toTarget` may rotate or mirror the rectangle.
    Point corners[4] = {toTarget.transform({0, 0}), toTarget.transform({quadWidth_, 0}),
                        toTarget.transform({0, quadHeight_}), toTarget.transform({quadWidth_, quadHeight_})};
    return Rectangle::bounding(corners, 4);
}

void Quad::render(Painter& painter) {
    Vertex corners[4];
    // Top left, top right, bottom left, bottom right: the order drawQuad's two triangles rely on.
    const float xs[4] = {0, quadWidth_, 0, quadWidth_};
    const float ys[4] = {0, 0, quadHeight_, quadHeight_};
    for (int i = 0; i < 4; ++i) {
        corners[i].x = xs[i];
        corners[i].y = ys[i];
        corners[i].color = color_;
    }
    painter.drawQuad(nullptr, corners);
}

} // namespace platform
