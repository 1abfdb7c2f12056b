#pragma once

// One corner of a drawn triangle: position, texture coordinates over the whole texture page
// (0..1), and a colour (0xRRGGBB) with alpha that multiply the texture (or fill, untextured).

#include <cstdint>

namespace platform {

struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    std::uint32_t color = 0xFFFFFF;
    float alpha = 1.0f;
};

} // namespace platform
