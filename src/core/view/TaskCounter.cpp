#include "core/view/TaskCounter.h"

#include "core/view/CounterTween.h"
#include "platform/animation/Juggler.h"
#include "core/view/TAbox.h"
#include "core/view/TAtin.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

#include <algorithm>

namespace core::view {

TaskCounter::TaskCounter(const BoardContext& context, std::string_view anim_type, ColorId color_type, int value,
                         platform::Point target, BoosterEffects* effects)
    : context_(context) {
    setTouchable(false);
    if (anim_type == "tin") {
        box_ = std::make_shared<TAtin>(context, color_type, target, effects);
    } else {
        box_ = std::make_shared<TAbox>(context, color_type);
    }
    addChild(box_);
    auto plate = std::make_shared<platform::Image>(context.assets.texture("task"));
    plate->setPosition(15, 120);
    addChild(plate);
    text_ = std::make_shared<platform::TextField>(plate->quadWidth(), plate->quadHeight(), "", "WiGuru_2", 45.0f,
                                                  0xB29555);
    text_->setHAlign(platform::HAlign::Center);
    text_->setVAlign(platform::VAlign::Center);
    text_->setAutoScale(true);
    text_->setPosition(plate->x(), plate->y());
    addChild(text_);
    setTxt(value);
}

TaskCounter::~TaskCounter() {
    if (tween_) context_.frameClock.remove(tween_.get());
}

void TaskCounter::setTxt(int value) {
    shown_ = std::max(value, 0);
    text_->setText(std::to_string(shown_));
}

void TaskCounter::countTo(int value) {
    counters_anim(context_.frameClock, tween_, shown_, value, [this](long v) { setTxt(int(v)); });
}

} // namespace core::view
