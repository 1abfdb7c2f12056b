#pragma once

// One timeline of a bundle on the display: a container of one image per part, posed at the
// current frame. It is Animatable: add it to a juggler and play a label; a label runs from its
// first frame to its last at the bundle's frame rate, then stops there, or, when it loops, starts
// again from its first frame. The end of each pass of a label is reported.
//
// The clip holds what it shows (the description and the part pictures), so it outlives the
// bundle it came from. dispose() takes the parts off, forgets the handler and lets the juggler
// let go of the clip.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animatable.h"
#include "platform/display/Sprite.h"
#include "platform/timeline/TimelineData.h"

namespace platform {

class Image;
class Texture;

class TimelineClip : public Sprite, public Animatable {
public:
    using LabelEndHandler = std::function<void(const std::string& label)>;

    // `pictures` holds one texture per part (null draws nothing); `scale` is the pictures'
    // pixels per layout unit.
    TimelineClip(std::shared_ptr<const AnimationData> data, const Timeline& timeline,
                 std::vector<std::shared_ptr<Texture>> pictures);

    const std::string& timelineName() const { return timeline_->name; }
    int numFrames() const { return timeline_->frames; }
    int currentFrame() const { return frame_; }
    double frameRate() const { return data_->frameRate; }
    bool hasLabel(std::string_view label) const { return timeline_->label(label) != nullptr; }
    // The label playing or last played; empty before the first play.
    const std::string& currentLabel() const { return label_; }
    bool isPlaying() const { return playing_; }

    // Plays `label` from its first frame. False, changing nothing, for a label the timeline lacks.
    bool play(std::string_view label);
    // Shows a frame (clamped into the timeline) and holds there.
    void gotoAndStop(int frame);
    // Holds on the current frame.
    void stop() { playing_ = false; }

    // Called at the end of every pass of a label (once for one that does not loop). The handler
    // may play another label, stop or dispose of the clip.
    void setLabelEndHandler(LabelEndHandler handler) { onLabelEnd_ = std::move(handler); }

    void advanceTime(double seconds) override;
    bool isExpired() const override { return disposed(); }
    void dispose() override;

private:
    void show(int frame);

    std::shared_ptr<const AnimationData> data_;
    const Timeline* timeline_;
    std::vector<std::shared_ptr<Image>> parts_; // in the timeline's order; null where a picture is missing
    std::string label_;
    int from_ = 0, to_ = 0;
    bool loop_ = false;
    int frame_ = 0;
    double elapsed_ = 0; // time spent on the current frame
    bool playing_ = false;
    LabelEndHandler onLabelEnd_;
};

} // namespace platform
