#pragma once

// A coloured panel with curved corners: an optional border shape behind the body, and an
// optional bevel of a dark strip along the top edge and a bright one along the bottom.

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace gui {

class MyQuad;

class GUI_Quad : public platform::Sprite {
public:
    GUI_Quad(int x, int y, int width, int height, int r = 10, int s = 10, std::uint32_t color = 0xE4C754,
             std::uint32_t bcolor = 0xFDF18D, bool border = true, bool bevel = true, std::uint32_t fdark = 0xA67E18,
             std::uint32_t bright = 0xFFEE99);

    // Lays a body of the new colour over the panel: (width - 2s) x (height - 2s) with the stored
    // radius (0 when bevelled). Callers recolour panels made with r 0 and s 0, which it covers.
    void color(std::uint32_t newColor);

    int panelWidth() const { return width_; }
    int panelHeight() const { return height_; }
    // The body colour, as last set.
    std::uint32_t bodyColor() const { return bodyColor_; }

private:
    int width_;
    int height_;
    int storedRadius_;
    int storedBorder_;
    std::uint32_t bodyColor_;
};

} // namespace gui
