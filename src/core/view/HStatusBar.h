#pragma once

// The helper's charge gauges: one pie gauge (`Chart`) per colour the helper charges on, all at
// one place and invisible until a chain of their colour is drawn. A gauge sweeps one percentage
// point every 10 ms toward the charge it is given (one-shot timers of the level, so they end
// with it), turning its tinted filling under a diamond mask; it fades in and out on the board
// clock. The charge itself is the move engine's; a gauge only shows it.

#include "core/board/Colors.h"
#include "core/view/BoardContext.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/TimerQueue.h"

#include <array>
#include <memory>
#include <vector>

namespace platform {
class Image;
}

namespace core::view {

class Chart : public platform::Sprite {
public:
    static constexpr float radius = 100;

    Chart(const BoardContext& context, ColorId color);
    ~Chart() override;

    ColorId colorId() const { return color_; }
    // Sweeps to `rate` percent from where the last sweep left the drawing, and fades in.
    void show(int rate);
    // Fades out; a gauge charged to 100 starts from empty next time, even when its sweep had
    // not got there yet (a quick release), so a fresh charge never sweeps down from full.
    void hide();

    // The percentage drawn last, and the one the sweep is on its way to.
    int current_rate() const { return current_rate_; }
    int target_rate() const { return target_; }
    // Steps of the sweep still to be drawn.
    std::size_t pendingSteps() const;
    const platform::Sprite& filling() const { return *filling_; }

private:
    void draw(int p);
    void cancelSteps();
    void fade(float alpha);

    const BoardContext& context_;
    ColorId color_;
    std::shared_ptr<platform::Image> background_;
    std::shared_ptr<platform::Sprite> dial_;
    std::shared_ptr<platform::Sprite> filling_;
    int current_rate_ = 0;
    int target_ = 0;
    bool emptyNext_ = false; // charged full and hidden: the next show starts from empty
    std::vector<platform::TimerId> pending_;
};

class HStatusBar : public platform::Sprite {
public:
    HStatusBar(const BoardContext& context, bool isMulticolor);

    // The gauge of a colour; null for a colour without one.
    Chart* chartOf(ColorId color) const;
    Chart* blueProgress() const { return chartOf(1); }
    Chart* greenProgress() const { return chartOf(2); }
    Chart* redProgress() const { return chartOf(3); }
    Chart* yellowProgress() const { return chartOf(4); }
    Chart* purpleProgress() const { return chartOf(5); }

private:
    std::array<std::shared_ptr<Chart>, COLOR_COUNT + 1> charts_{};
};

} // namespace core::view
