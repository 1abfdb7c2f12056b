#pragma once

// A filled rectangle of one colour whose corners are cut to quarter circles; a radius of 0 or
// less gives square corners.

#include <cstdint>

#include "platform/display/Quad.h"

namespace gui {

class MyQuad : public platform::Quad {
public:
    MyQuad(float width, float height, float radius, std::uint32_t color);
};

} // namespace gui
