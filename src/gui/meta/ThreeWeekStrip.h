#pragma once

// The three-week strip of the daily rewards, shown at the foot of the shop and in the daily
// rewards window: a panel with the turtle, sun rays, the call to play, three arrows (green once
// a week is done) and the prize, three gold pictures on a badge that pulse and take a tap once
// the three weeks are done and the prize can be claimed.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {
class Sprite;
}

namespace gui {

class GUI_Image;
class GUI_Window;
struct MetaContext;

class ThreeWeekStrip {
public:
    explicit ThreeWeekStrip(MetaContext& context) : context_(context) {}

    // Builds the strip into `window` with its top at y.
    void build(GUI_Window& window, float y);
    // Colours the arrows for `currentDay` and makes the prize afresh, so it carries at most one
    // pulse and one tap: active, pulsing and running `claim` on a tap when `currentDay` is 21 or
    // more and the step is ready; inactive otherwise.
    void draw(int currentDay, bool isReady, std::function<void()> claim);

    std::uint32_t arrowColor(int k) const;
    bool prizeActive() const { return prizeActive_; }
    const std::shared_ptr<platform::Sprite>& prize() const { return prize_; }

private:
    MetaContext& context_;
    GUI_Window* window_ = nullptr;
    std::array<std::shared_ptr<GUI_Image>, 3> arrows_;
    std::shared_ptr<platform::Sprite> prize_;
    bool prizeActive_ = false;
};

} // namespace gui
