#pragma once

// White captions and numbers over pictures read on every ground, light ones too, with a dark
// ring around their letters and a little drop below them.

#include <cstdint>

namespace platform {
class DisplayObject;
} // namespace platform

namespace gui {

struct TextLook {
    static constexpr std::uint32_t kOutline = 0x23304D;
    // The ring of white texts on the red of badges and window ribbons.
    static constexpr std::uint32_t kOnRed = 0x7A1410;
    static constexpr float kOutlineWidth = 3.0f;
    static constexpr float kDrop = 3.0f;

    // Rings `text` (a text field, or a container of texts) with the outline colour.
    static void outline(platform::DisplayObject& text, std::uint32_t colour = kOutline);
};

} // namespace gui
