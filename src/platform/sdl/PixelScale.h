#pragma once

// Pointer positions arrive in window units; the stage is in drawable pixels. On a high-density
// screen the two differ (a 540-unit window may draw 1080 pixels).

#include "platform/display/Geometry.h"

namespace platform {

// Maps a point in a window of windowWidth x windowHeight units onto a drawable of
// pixelWidth x pixelHeight. A window with no size leaves the point as it is.
inline Point windowToPixels(Point window, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return window;
    return {window.x * static_cast<float>(pixelWidth) / static_cast<float>(windowWidth),
            window.y * static_cast<float>(pixelHeight) / static_cast<float>(windowHeight)};
}

} // namespace platform
