#pragma once

// When a touch on a button is a tap: it must end less than 15 units from where it began on
// both axes, measured in the button's parent's space (so a list that scrolls with the finger
// keeps a tap's two ends together), and also in stage coordinates: a drag that carried the
// parent along with the finger (a scrolled list, the map) is a drag, not a tap. Where the finger
// is when it lifts does not matter otherwise.

#include <cmath>
#include <optional>

#include "platform/display/Geometry.h"

namespace gui {

class TapRule {
public:
    static constexpr float kSlop = 15.0f;
    // The most a touch may move on the stage and still be a tap, whatever the parent's slop.
    static constexpr float kStageSlop = 15.0f;

    static bool isTap(platform::Point start, platform::Point end, float slop = kSlop) {
        return std::fabs(end.x - start.x) < slop && std::fabs(end.y - start.y) < slop;
    }

    // `at` in the parent's space, `global` in stage coordinates.
    void began(platform::Point at, platform::Point global) { start_ = Ends{at, global}; }
    // True when the touch that began here ends as a tap. A touch that never began here is none.
    bool ended(platform::Point at, platform::Point global, float slop = kSlop) {
        if (!start_) return false;
        const Ends start = *start_;
        start_.reset();
        return isTap(start.local, at, slop) && isTap(start.global, global, kStageSlop);
    }
    bool isDown() const { return start_.has_value(); }

private:
    struct Ends {
        platform::Point local;
        platform::Point global;
    };
    std::optional<Ends> start_;
};

} // namespace gui
