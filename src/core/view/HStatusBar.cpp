/*
 * Builds pie gauges and animates them on two separate paths: level timers redraw the percentage
 * step by step, while board-clock tweens change only the alpha. Each new sweep first cancels the
 * timers of the one before and starts from the percentage last drawn. A gauge hidden on its way to
 * 100 is emptied afterwards, by a timer or by the next show, whichever comes first.
 */
#include "core/view/HStatusBar.h"

#include "core/helper/ChargeGauge.h"
#include "core/move/MoveSteps.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/runtime/TimerGroup.h"

#include <algorithm>
#include <utility>

namespace core::view {

namespace {

std::shared_ptr<platform::Image> centred(std::shared_ptr<platform::Texture> texture) {
    auto image = std::make_shared<platform::Image>(std::move(texture));
    image->setPivot(image->quadWidth() / 2, image->quadHeight() / 2);
    image->setTouchable(false);
    return image;
}

} // namespace

Chart::Chart(const BoardContext& context, ColorId color) : context_(context), color_(color) {
    setName(std::string(Utils::intToName(color)));
    background_ = centred(context_.assets.texture("bgr"));
    auto picture = centred(context_.assets.texture("grad"));
    picture->setColor(Utils::intToColor(color));
    filling_ = std::make_shared<platform::Sprite>();
    filling_->addChild(picture);
    // The mask's sweep runs from three o'clock against the clock; mirrored and turned a
    // quarter, the charged share grows clockwise from twelve, as a player reads a dial.
    dial_ = std::make_shared<platform::Sprite>();
    dial_->setScaleX(-1);
    dial_->setRotation(90);
    dial_->addChild(filling_);
    addChild(background_);
    addChild(dial_);
    setAlpha(0);
    draw(0);
}

Chart::~Chart() { cancelSteps(); }

void Chart::draw(int p) {
    current_rate_ = p;
    std::vector<platform::Point> polygon;
    for (const GaugePoint& point : ChargeGauge::maskPolygon(p)) polygon.push_back({float(point.x), float(point.y)});
    filling_->setMask(std::move(polygon));
    // At 0 the mask has no area; a mask of under three points would show everything.
    filling_->setVisible(p > 0);
    filling_->setRotation(float(ChargeGauge::fillingRotation(p)));
}

void Chart::cancelSteps() {
    for (platform::TimerId id : pending_) context_.timers.cancel(id);
    pending_.clear();
}

std::size_t Chart::pendingSteps() const {
    std::size_t n = 0;
    // Ids of steps already drawn stay in the list until the next cancel, so the list's size would
    // count too many.
    for (platform::TimerId id : pending_) n += context_.timers.isPending(id) ? 1 : 0;
    return n;
}

void Chart::show(int rate) {
    cancelSteps();
    // A show during the fade-out has just cancelled the emptying timer, so the gauge is emptied
    // here, before the sweep is worked out from the drawn rate.
    if (std::exchange(emptyNext_, false)) draw(0);
    const std::vector<int> steps = ChargeGauge::sweepSteps(current_rate_, rate);
    std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const int p = steps[k];
        // Step k is due k + 1 intervals from now. The weak pointer keeps a waiting timer from
        // holding the gauge alive.
        pending_.push_back(context_.timers.after(ChargeGauge::STEP_SECONDS * double(k + 1), [weak, p] {
            if (auto self = std::static_pointer_cast<Chart>(weak.lock())) self->draw(p);
        }));
    }
    target_ = std::clamp(rate, 0, 100);
    fade(1);
}

void Chart::hide() {
    fade(0);
    // The target decides, not the drawing: a gauge at 40 on its way to 100 freezes at 40 while
    // fading, then drops to 0. One headed for 60 keeps sweeping unseen and stays there.
    if (target_ < 100) return;
    // The full drawing fades out, then empties, unless a new charge came meanwhile.
    cancelSteps();
    target_ = 0;
    emptyNext_ = true;
    std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
    pending_.push_back(context_.timers.after(VELOCITY, [weak] {
        auto self = std::static_pointer_cast<Chart>(weak.lock());
        if (self && std::exchange(self->emptyNext_, false)) self->draw(0);
    }));
}

void Chart::fade(float alpha) {
    // Removing the old fade first keeps a quick show and hide from pulling the alpha both ways.
    // Shared ownership is needed here, so the constructor sets its alpha directly.
    context_.boardClock.removeTweens(this);
    context_.boardClock.tween(shared_from_this(), VELOCITY, {.to = {{platform::TweenProperty::Alpha, double(alpha)}}});
}

HStatusBar::HStatusBar(const BoardContext& context, bool isMulticolor) {
    for (ColorId c = 1; c <= COLOR_COUNT; ++c) {
        // A helper of one kind gets only the gauge in slot 1; the other slots stay null, and
        // chartOf hands that null on.
        if (!isMulticolor && c != 1) continue;
        charts_[c] = std::make_shared<Chart>(context, c);
        addChild(charts_[c]);
    }
}

Chart* HStatusBar::chartOf(ColorId color) const {
    if (color == NO_COLOR || color > COLOR_COUNT) return nullptr;
    return charts_[color].get();
}

} // namespace core::view
