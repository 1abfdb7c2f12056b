#pragma once

// The game's panel look for toasts, questions and message panels: a cream body with a brown-orange
// border and rounded corners over a soft shadow, with texts in the deep blue of titles.

#include <cstdint>
#include <memory>

namespace platform {
class Sprite;
} // namespace platform

namespace gui {

struct PanelLook {
    static constexpr std::uint32_t kBody = 0xFFF6E0;
    static constexpr std::uint32_t kBorder = 0xB86B25;
    static constexpr std::uint32_t kTitleText = 0x37549B;
    static constexpr std::uint32_t kBodyText = 0x333333;
    static constexpr int kBorderWidth = 8;
    static constexpr int kRadius = 40;
    static constexpr float kShadowDrop = 12.0f;
    static constexpr float kShadowAlpha = 0.25f;

    // A width x height panel with its top-left corner at the origin, named "panel"; its shadow
    // falls below it, outside the box.
    static std::shared_ptr<platform::Sprite> make(int width, int height);
};

} // namespace gui
