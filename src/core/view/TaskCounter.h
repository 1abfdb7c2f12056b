#pragma once

// One task box: the crate or tin of the task's kind, the counter plate under it and the count
// still to collect, which counts down on the frame clock.

#include "core/board/Colors.h"
#include "core/view/BoardContext.h"
#include "core/view/ITAnimation.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <string_view>

namespace platform {
class Image;
class TextField;
class Tween;
} // namespace platform

namespace core::view {

class BoosterEffects;

class TaskCounter : public platform::Sprite {
public:
    // `anim_type` "box" or "tin"; any other kind shows the crate.
    TaskCounter(const BoardContext& context, std::string_view anim_type, ColorId color_type, int value,
                platform::Point target, BoosterEffects* effects);
    // A count still running down on the frame clock stops with the box.
    ~TaskCounter() override;

    ITAnimation& box() const { return *box_; }
    int txt() const { return shown_; }
    // A count of 0 shows as a tick on the plate.
    bool tickShown() const;
    void setTxt(int value);
    // The count runs down to `value`.
    void countTo(int value);

private:
    const BoardContext& context_;
    std::shared_ptr<ITAnimation> box_;
    std::shared_ptr<platform::TextField> text_;
    std::shared_ptr<platform::Image> tick_;
    std::shared_ptr<platform::Tween> tween_;
    int shown_ = 0;
};

} // namespace core::view
