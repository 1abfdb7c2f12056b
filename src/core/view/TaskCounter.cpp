/*
 * Stacks a crate or tin, a plate, a number and an optional tick as children of one sprite, each
 * added later drawn above the earlier ones. Every change of the count, whether at construction,
 * set directly or stepped by a countdown, passes through setTxt, which keeps shown_, the text and
 * the tick in step. countTo hands over shown_ as it stands, so a new countdown picks up from the
 * number on screen.
 */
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
    if (auto tick = context.assets.texture("tick_true")) {
        tick_ = std::make_shared<platform::Image>(tick);
        // The tick fits the plate's height, centred on it.
        const float scale = std::min(1.0f, (plate->quadHeight() + 16) / tick_->quadHeight());
        tick_->setPivot(tick_->quadWidth() / 2, tick_->quadHeight() / 2);
        tick_->setScale(scale);
        tick_->setPosition(plate->x() + plate->quadWidth() / 2, plate->y() + plate->quadHeight() / 2);
        tick_->setVisible(false);
        addChild(tick_);
    }
    // Comes last because setTxt writes to text_ and tick_.
    setTxt(value);
}

TaskCounter::~TaskCounter() {
    // The callback given in countTo captures this, so it must not run after destruction.
    if (tween_) context_.frameClock.remove(tween_.get());
}

void TaskCounter::setTxt(int value) {
    // Negative counts become 0, so -2 shows the tick too.
    shown_ = std::max(value, 0);
    text_->setText(std::to_string(shown_));
    if (tick_) {
        tick_->setVisible(shown_ == 0);
        text_->setVisible(shown_ != 0);
    }
}

bool TaskCounter::tickShown() const { return tick_ && tick_->visible(); }

void TaskCounter::countTo(int value) {
    counters_anim(context_.frameClock, tween_, shown_, value, [this](long v) { setTxt(int(v)); });
}

} // namespace core::view
