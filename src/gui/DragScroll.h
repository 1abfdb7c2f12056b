#pragma once

// The arithmetic of vertical drag scrolling with a glide, apart from any display: where the
// content stands after each touch step and each glide frame.
//
// The content may stand between its lower bound, -(content height - (band top + band height)),
// and the band's top: y = min(top, max(y, lower)). When the content is shorter than the band
// the lower bound lies below the top and the top wins, so a short list stays at the top.

#include <deque>

namespace gui {

class DragScroll {
public:
    static constexpr int kHeldSteps = 3;
    // A lift with a mean step of more than this many units starts a glide.
    static constexpr int kGlideThreshold = 5;

    DragScroll(float bandTop, float bandHeight) : top_(bandTop), bandHeight_(bandHeight) {}

    void setBand(float bandTop, float bandHeight) {
        top_ = bandTop;
        bandHeight_ = bandHeight;
    }
    float lowerBound(float contentHeight) const { return -(contentHeight - (top_ + bandHeight_)); }
    float clamp(float y, float contentHeight) const;

    // Touch begins at layout y: any glide stops.
    void begin(float touchY);
    // Touch moves to layout y: returns the content's new y.
    float move(float touchY, float contentY, float contentHeight);
    // Touch ends: true when a glide starts.
    bool end();
    // One glide frame: returns the content's new y (the glide may stop in it).
    float glide(float contentY, float contentHeight);
    // How far a glide at `speed` units a frame carries the content before it stops (when no
    // bound stops it first): it slows by one unit a frame, so speed + (speed - 1) + ... + 1.
    static float glideReach(float speed);

    bool gliding() const { return gliding_; }
    int speed() const { return speed_; }
    const std::deque<int>& heldSteps() const { return steps_; }

private:
    float top_;
    float bandHeight_;
    int last_ = 0;
    int speed_ = 0;
    bool gliding_ = false;
    std::deque<int> steps_;
};

} // namespace gui
