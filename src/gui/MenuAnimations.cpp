/*
 * Runs the menu motions as tweens on the kit's juggler and does the clean-up in their completion
 * callbacks. Each callback carries the lock tokens of its motion, so a lock ends on completion or,
 * when the tween is stopped early, with the last copy of its token. Slides hold the stage's touch;
 * fades hold the scene change that turns the back key away. The dark panel is made at the first
 * fade and reused by later ones.
 */
#include "gui/MenuAnimations.h"

#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/KitServices.h"
#include "gui/NativeFunctions.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace gui {

using platform::TweenProperty;

MenuAnimations::~MenuAnimations() {
    if (dark_) kit_.juggler.removeTweens(dark_.get());
}

void MenuAnimations::move(const std::shared_ptr<platform::DisplayObject>& obj, float x, float y,
                          std::string_view transition, std::function<void()> after, LockHold hold) {
    if (!obj) return;
    // The `after` of a slide stopped here is dropped with its tween, so a caller must not count on
    // it once another slide of the same object begins.
    kit_.juggler.removeTweens(obj.get());
    LockHold touch = kit_.holdTouch();
    kit_.juggler.tween(obj, kSlideSeconds,
                       {.to = {{TweenProperty::X, x}, {TweenProperty::Y, y}},
                        .transition = transition == "open" ? "easeOutBack" : "easeInBack",
                        .onComplete = [touch, hold, after = std::move(after)] {
                            // Both holds go before `after` runs, so whatever it opens or slides
                            // next starts without the locks of this slide.
                            touch->release();
                            if (hold) hold->release();
                            if (after) after();
                        }});
}

void MenuAnimations::getReward(std::string_view texture, platform::Point point, int count) {
    auto group = std::make_shared<platform::Sprite>();
    auto picture = std::make_shared<GUI_Image>(kit_, 0.0f, 0.0f, texture);
    group->addChild(picture);
    const std::string digits = std::to_string(count);
    auto label = std::make_shared<GUI_Text>(0, 0, 50.0f * static_cast<float>(digits.size()), 100.0f, digits, 100,
                                            0xFFFFFF, true);
    // The box is sized by digit count, 50 units each, so "120" gets 150; without wrapping the
    // count stays on one line.
    label->setWordWrap(false);
    label->setPosition(picture->width() + 10.0f, (picture->height() - 100.0f) / 2);
    group->addChild(label);
    group->setPosition(point.x, point.y);
    group->setTouchable(false);
    kit_.mainStage.addChild(group);
    kit_.juggler.tween(group, 1.0,
                       {.to = {{TweenProperty::Alpha, 0.5}, {TweenProperty::Y, point.y - 300.0f}},
                        .onComplete = [weak = std::weak_ptr<platform::Sprite>(group)] {
                            if (auto done = weak.lock()) done->removeFromParent(true);
                        }});
}

void MenuAnimations::getDark(bool isToDark, std::function<void()> after) {
    if (!dark_) dark_ = std::make_shared<platform::Quad>(kit_.realWidth, kit_.realHeight, 0x000000);
    // A reused panel still has the size of its first use, so it is fitted to the screen's present
    // size at every fade.
    dark_->setWidth(kit_.realWidth);
    dark_->setHeight(kit_.realHeight);
    // Stopping an earlier fade also drops its `after` and its scene-change hold; the panel then
    // starts again from the alpha set below, not from where it was.
    kit_.juggler.removeTweens(dark_.get());
    kit_.mainStage.addChild(dark_);
    dark_->setAlpha(isToDark ? 0.0f : kDarkAlpha);
    LockHold scene = kit_.native.locks().holdSceneChange();
    kit_.juggler.tween(dark_, isToDark ? kToDarkSeconds : kFromDarkSeconds,
                       {.to = {{TweenProperty::Alpha, isToDark ? kDarkAlpha : 0.0}},
                        .onComplete = [this, scene, after = std::move(after)] {
                            dark_->removeFromParent();
                            scene->release();
                            if (after) after();
                        }});
}

} // namespace gui
