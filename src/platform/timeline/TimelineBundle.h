#pragma once

// A timeline-animation bundle, unpacked: the animation description and the atlas of the parts'
// pictures. It makes clips by timeline name.
//
// Unpacking reads a zip (animation.json, the atlas XML it names and that atlas's picture) and
// decodes the picture: slow enough to keep off the main thread (see TimelineConverter), and
// touching nothing but its own data, so it may run on any thread.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/timeline/TimelineData.h"

namespace platform {

class TextureAtlas;
class TimelineClip;

class TimelineBundle {
public:
    // `label` names the bundle in error messages. Throws TimelineError.
    static std::shared_ptr<TimelineBundle> fromZip(std::span<const std::uint8_t> bytes, const std::string& label);

    TimelineBundle(std::shared_ptr<const AnimationData> data, std::shared_ptr<TextureAtlas> atlas);

    std::vector<std::string> timelineNames() const;
    bool hasTimeline(std::string_view name) const;
    const AnimationData& data() const { return *data_; }

    // A new clip of the timeline, showing its first frame, not playing; null for a name the
    // bundle lacks, or once the bundle is disposed. Parts whose picture the atlas lacks draw
    // nothing.
    std::shared_ptr<TimelineClip> createClip(std::string_view timelineName) const;

    // Lets go of the description and the atlas; clips made before keep what they show.
    void dispose();
    bool disposed() const { return !data_; }

private:
    std::shared_ptr<const AnimationData> data_;
    std::shared_ptr<TextureAtlas> atlas_;
};

} // namespace platform
