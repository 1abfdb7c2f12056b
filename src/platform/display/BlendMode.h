#pragma once

// How a display object's pixels combine with what is already drawn.

namespace platform {

enum class BlendMode {
    Auto,     // inherit the parent's mode (the stage draws Normal)
    Normal,   // alpha blending
    Add,      // additive: glows, sun rays
    Multiply, // darkens by the source colour
};

} // namespace platform
