#pragma once

// The virtual layout space: 1920 units high, scaled once at the root to the screen's height, as
// wide as the screen's shape gives (1080 on a 9:16 screen). Everything the game places is in
// these units.

namespace app {

struct LayoutSpace {
    static constexpr int layoutHeight = 1920;

    double layoutScale = 1.0; // screen pixels per layout unit
    int realWidth = 1080;     // the layout width, truncated to whole units
    int realHeight = layoutHeight;
};

// The layout space of a screen of that many pixels. Throws std::invalid_argument for a screen
// without a height or with a negative width, which has no layout space.
LayoutSpace layoutSpaceFor(int screenWidth, int screenHeight);

} // namespace app
