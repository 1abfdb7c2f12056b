/*
 * Turns touch steps into content positions and, after the lift, into a slowing glide. A drag runs
 * begin(), move() for each step and end(), then glide() once a frame while gliding() holds; the
 * caller keeps the content's y and passes it in each time.
 */
#include "gui/DragScroll.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gui {

float DragScroll::clamp(float y, float contentHeight) const {
    return std::min(top_, std::max(y, lowerBound(contentHeight)));
}

void DragScroll::begin(float touchY) {
    gliding_ = false;
    speed_ = 0;
    last_ = static_cast<int>(touchY);
}

float DragScroll::move(float touchY, float contentY, float contentHeight) {
    const int position = static_cast<int>(touchY);
    // Steps run against the finger: from 100 to 90 stores 10, which is why glide() subtracts the
    // speed.
    steps_.push_back(last_ - position);
    while (static_cast<int>(steps_.size()) > kHeldSteps) steps_.pop_front();
    const float moved = contentY + static_cast<float>(position - last_);
    last_ = position;
    return clamp(moved, contentHeight);
}

bool DragScroll::end() {
    int sum = 0;
    for (int step : steps_) sum += step;
    // Integer division cuts toward zero.
    speed_ = steps_.empty() ? 0 : sum / static_cast<int>(steps_.size());
    // Steps 6, 6 and 5 average to 5 after the cut, which starts no glide.
    gliding_ = std::abs(speed_) > kGlideThreshold;
    return gliding_;
}

float DragScroll::glide(float contentY, float contentHeight) {
    if (!gliding_) return contentY;
    float y = contentY - static_cast<float>(speed_);
    speed_ += speed_ > 0 ? -1 : 1;
    if (speed_ == 0) {
        gliding_ = false;
        steps_.clear();
    }
    const float lower = lowerBound(contentHeight);
    if (y < lower || y > top_) {
        y = clamp(y, contentHeight);
        steps_.clear();
        gliding_ = false;
        speed_ = 0;
    }
    return y;
}

float DragScroll::glideReach(float speed) {
    const float whole = std::floor(std::abs(speed));
    return whole * (whole + 1.0f) / 2.0f;
}

} // namespace gui
