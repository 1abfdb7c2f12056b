#pragma once

// One score star of the heads-up bar: the grey star with the lit star over it, the lit one
// seen through a mask whose top edge falls from 64 (nothing lit) to 0 (all lit) as the star
// is earned. A full star bursts with little stars on the board clock.

#include "core/view/BoardContext.h"
#include "core/view/Bursts.h"
#include "platform/display/Sprite.h"

#include <memory>

namespace core::view {

class ProgressBarStar : public platform::Sprite {
public:
    static constexpr float WIDTH = 62;
    static constexpr float HEIGHT = 64;

    explicit ProgressBarStar(const BoardContext& context);

    // The mask's top edge for a remaining fraction from 1 (nothing earned) to 0 (earned).
    static float maskTopFor(double percent);
    void fillStar(double percent);
    float maskTop() const { return maskTop_; }

private:
    void setMaskTop(float top);

    Bursts bursts_;
    std::shared_ptr<platform::Sprite> lit_;
    float maskTop_ = HEIGHT;
};

} // namespace core::view
