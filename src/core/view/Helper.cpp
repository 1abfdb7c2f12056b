/*
 * Joins a helper's clip, gauges and touch area in one sprite. The gauges and touch area exist as
 * soon as it is built, while the clip is added whenever the converter delivers its bundle, so code
 * using the clip checks for null. Gauge levels are read from the engine's charge record at the
 * moment of showing.
 */
#include "core/view/Helper.h"

#include "core/helper/ChargeGauge.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Touch.h"
#include "platform/runtime/Log.h"
#include "platform/timeline/TimelineBundle.h"
#include "platform/timeline/TimelineClip.h"

namespace core::view {

// The charge is kept by reference: it must outlive the helper, and its later changes are seen
// without being passed in again.
Helper::Helper(const BoardContext& context, const HelperCharge& charge, BundleConverter convert)
    : context_(context), charge_(charge) {
    helperName = std::string(core::helperName(charge.kind));
    isMulticolor = charge.isMulticolor;
    setName("helper");
    statusBar = std::make_shared<HStatusBar>(context_, isMulticolor);
    statusBar->setPosition(GAUGE_X, GAUGE_Y);
    statusBar->setScale(GAUGE_SCALE);
    addChild(statusBar);
    // The helper takes touches over its clip's box from the start: the clip arrives from the
    // animation player later, or not at all when its bundle is missing.
    auto touchArea = std::make_shared<platform::Quad>(CLIP_BOX_WIDTH * CLIP_SCALE, CLIP_BOX_HEIGHT * CLIP_SCALE, 0);
    touchArea->setPosition(CLIP_X, CLIP_Y);
    touchArea->setAlpha(0);
    // Index 0 puts the area at the very back; placeClip later inserts the clip at 1, between this
    // area and the gauges.
    addChildAt(touchArea, 0);

    if (!convert) convert = convertAtOnce();
    const std::string asset = helperName + "HBZip";
    if (auto bytes = context_.assets.bytes(asset)) {
        // Expires with the helper, so a conversion that finishes afterwards leaves `this` alone.
        std::weak_ptr<bool> alive = alive_;
        convert(*bytes, asset, [this, alive](const std::shared_ptr<platform::TimelineBundle>& bundle) {
            if (alive.expired()) return;
            // A helper without its clip still charges, acts and plays its sound.
            if (bundle) placeClip(bundle);
        });
    }

    addTouchHandler([this](platform::TouchEvent& event) {
        if (event.phase() == platform::TouchPhase::Began && onTouch) onTouch();
    });
}

Helper::~Helper() { *alive_ = false; }

void Helper::placeClip(const std::shared_ptr<platform::TimelineBundle>& bundle) {
    clip_ = bundle->createClip(helperName);
    if (!clip_) return;
    clip_->setPosition(CLIP_X, CLIP_Y);
    clip_->setScale(CLIP_SCALE);
    // The clip stands behind its gauges.
    addChildAt(clip_, 1);
    context_.frameClock.add(clip_);
    clip_->play("idle");
    // The clip keeps this handler, so a shared pointer to itself would stop it from ever being
    // freed.
    std::weak_ptr<platform::DisplayObject> weak = clip_;
    clip_->setLabelEndHandler([weak](const std::string& label) {
        auto clip = std::static_pointer_cast<platform::TimelineClip>(weak.lock());
        if (clip && label == "act") clip->play("idle");
    });
}

void Helper::showStatusBar(ColorId color) {
    Chart* chart = statusBar->chartOf(color);
    // Both tests come before the countdown is looked up by colour: the first turns away colours
    // outside the table or without a gauge, the second those this helper does not charge on.
    if (chart == nullptr || !charge_.charges(color)) return;
    // Call this after the engine has updated the countdown, as the gauge is not told of later
    // changes.
    chart->show(ChargeGauge::chargeRate(charge_.activationNumber, charge_.activation[color], 0));
}

void Helper::hideStatusBar() {
    // Which gauge was shown is not tracked, so all are asked to hide; one that was headed for 100
    // also empties itself.
    for (ColorId c = 1; c <= COLOR_COUNT; ++c)
        if (Chart* chart = statusBar->chartOf(c)) chart->hide();
}

void Helper::doAction() {
    context_.play(helperName + "_sound");
    if (clip_) clip_->play("act");
}

void Helper::clean() {
    *alive_ = false;
    if (clip_) {
        // The clip leaves the clock before it is disposed, so the clock does not advance a
        // disposed clip.
        context_.frameClock.remove(clip_.get());
        clip_->dispose();
        clip_.reset();
    }
    removeTouchHandlers();
}

} // namespace core::view
