/*
 * Poses one image per timeline part and steps the frame as time is fed in. play() picks a label's
 * frame range, advanceTime() spends the time frame by frame within it, and each frame change goes
 * through show(), which sets every image from its part's pose. A label end handler can change the
 * playing state in the middle of a step, so advanceTime() checks that state again after each call.
 */
#include "platform/timeline/TimelineClip.h"

#include <algorithm>

#include "platform/animation/AnimationTime.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace platform {

TimelineClip::TimelineClip(std::shared_ptr<const AnimationData> data, const Timeline& timeline,
                           std::vector<std::shared_ptr<Texture>> pictures)
    : data_(std::move(data)), timeline_(&timeline) {
    for (std::size_t i = 0; i < timeline_->parts.size(); ++i) {
        std::shared_ptr<Texture> picture = i < pictures.size() ? pictures[i] : nullptr;
        if (!picture) {
            // The empty slot keeps parts_ in step with the timeline's parts, which show() relies
            // on when it pairs them by index.
            parts_.push_back(nullptr);
            continue;
        }
        auto image = std::make_shared<Image>(picture);
        image->setName(timeline_->parts[i].name);
        // The pivot is converted from layout units to picture pixels: 10 at a scale of 2 becomes
        // 20. show() shrinks the image by the same factor.
        image->setPivot(static_cast<float>(timeline_->parts[i].pivotX * data_->scale),
                        static_cast<float>(timeline_->parts[i].pivotY * data_->scale));
        addChild(image);
        parts_.push_back(std::move(image));
    }
    show(0);
}

bool TimelineClip::play(std::string_view label) {
    const TimelineLabel* found = timeline_->label(label);
    if (!found) return false;
    label_ = found->name;
    from_ = found->from;
    to_ = found->to;
    loop_ = found->loop;
    // Playing the label that is already running restarts it, dropping the time spent on the
    // current frame.
    elapsed_ = 0;
    playing_ = true;
    show(from_);
    return true;
}

void TimelineClip::gotoAndStop(int frame) {
    playing_ = false;
    elapsed_ = 0;
    // The timeline needs at least one frame, since std::clamp requires an upper bound no lower
    // than its lower one.
    show(std::clamp(frame, 0, timeline_->frames - 1));
}

void TimelineClip::advanceTime(double seconds) {
    if (disposed() || !playing_) return;
    const double frameTime = 1.0 / data_->frameRate;
    elapsed_ += seconds;
    // One call may cross several frames. At 25 frames a second a frame lasts 0.04 s, so 0.1 s
    // moves on two frames and carries 0.02 s over.
    while (playing_ && timeReached(elapsed_, frameTime)) {
        elapsed_ -= frameTime;
        if (frame_ < to_) {
            show(frame_ + 1);
            continue;
        }
        // The last frame of the label has had its time: the pass ends.
        const std::string ended = label_;
        // The state is settled before the handler runs, so a play or stop made there is not
        // overwritten. A looping label keeps its surplus time for the next pass.
        if (loop_) show(from_);
        else playing_ = false;
        if (onLabelEnd_) {
            // The handler may play, stop or dispose; a copy keeps it alive while it runs.
            const LabelEndHandler handler = onLabelEnd_;
            // If the handler plays a label, elapsed_ returns to 0, so the rest of this step's time
            // is not spent on the new label.
            handler(ended);
            if (disposed()) return;
        }
    }
    if (!playing_) elapsed_ = 0;
}

void TimelineClip::show(int frame) {
    frame_ = frame;
    // At a scale of 2 the unit is 0.5, so a picture 100 pixels wide covers 50 layout units at pose
    // scale 1.
    const float unit = static_cast<float>(1.0 / data_->scale);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const auto& image = parts_[i];
        if (!image) continue;
        const PartPose pose = poseAt(timeline_->parts[i], frame);
        image->setPosition(static_cast<float>(pose.x), static_cast<float>(pose.y));
        image->setScaleX(static_cast<float>(pose.scaleX) * unit);
        image->setScaleY(static_cast<float>(pose.scaleY) * unit);
        image->setRotation(static_cast<float>(pose.rotation));
        image->setAlpha(static_cast<float>(pose.alpha));
    }
}

void TimelineClip::dispose() {
    playing_ = false;
    onLabelEnd_ = nullptr;
    // With no parts left, a later show() changes only the frame number. The description is kept,
    // so the timeline's name and frame count can still be read.
    parts_.clear();
    Sprite::dispose();
}

} // namespace platform
