#pragma once

// When a touch on a button is a tap: it must end less than 15 units from where it began on
// both axes, measured in the button's parent's space (so a list that scrolls with the finger
// keeps a tap's two ends together). Where the finger is when it lifts does not matter.

#include <cmath>
#include <optional>

#include "platform/display/Geometry.h"

namespace gui {

class TapRule {
public:
    static constexpr float kSlop = 15.0f;

    static bool isTap(platform::Point start, platform::Point end) {
        return std::fabs(end.x - start.x) < kSlop && std::fabs(end.y - start.y) < kSlop;
    }

    void began(platform::Point at) { start_ = at; }
    // True when the touch that began here ends as a tap. A touch that never began here is none.
    bool ended(platform::Point at) {
        if (!start_) return false;
        const platform::Point start = *start_;
        start_.reset();
        return isTap(start, at);
    }
    bool isDown() const { return start_.has_value(); }

private:
    std::optional<platform::Point> start_;
};

} // namespace gui
