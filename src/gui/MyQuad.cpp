/*
 * Masks a plain quad with a rounded rectangle of its own size when the radius is positive.
 */
#include "gui/MyQuad.h"

#include "platform/display/Shapes.h"

namespace gui {

MyQuad::MyQuad(float width, float height, float radius, std::uint32_t color) : Quad(width, height, color) {
    if (radius > 0.0f) setMask(platform::roundedRectangle(width, height, radius));
}

} // namespace gui
