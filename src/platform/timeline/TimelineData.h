#pragma once

// The animation description of a bundle (animation.json), read into plain data:
//   {"frameRate": 24, "atlas": "atlas.xml", "scale": 1,
//    "timelines": [{"name", "width", "height", "frames",
//                   "labels": [{"name", "from", "to", "loop"}],
//                   "parts": [{"name", "texture", "pivot": [x, y],
//                              "keys": [{"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "ease"}]}]}]}
// Positions are layout units from the timeline box's top-left corner; rotation is in degrees,
// clockwise. A value a key leaves out carries over from the key before it (x 0, y 0, scales 1,
// rotation 0, alpha 1 before the first); the reader fills every key in, so a pose needs no
// look-back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TimelineEase { Linear, EaseIn, EaseOut, EaseInOut, Step };

struct PartPose {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

struct TimelineKey {
    int frame = 0;
    PartPose pose;                             // every value, carried over where the key left it out
    TimelineEase ease = TimelineEase::Linear;  // towards the next key
};

struct TimelinePart {
    std::string name;
    std::string texture;
    double pivotX = 0, pivotY = 0;
    std::vector<TimelineKey> keys; // frames rising, at least one
};

struct TimelineLabel {
    std::string name;
    int from = 0;
    int to = 0; // included
    bool loop = false;
};

struct Timeline {
    std::string name;
    double width = 0, height = 0;
    int frames = 1;
    std::vector<TimelineLabel> labels;
    std::vector<TimelinePart> parts; // drawn in order, the first at the bottom

    const TimelineLabel* label(std::string_view labelName) const;
};

struct AnimationData {
    double frameRate = 24;
    double scale = 1;               // atlas pixels per layout unit
    std::string atlas = "atlas.xml";
    std::vector<Timeline> timelines;

    const Timeline* timeline(std::string_view timelineName) const;
};

// Throws TimelineError naming `source` and the fault (bad JSON, a missing or mistyped field,
// labels or keys outside the timeline's frames, keys not rising, an unknown ease).
AnimationData parseAnimation(std::string_view json, const std::string& source);

// Where a part stands at a frame (fractions allowed): between two keys every value moves by the
// earlier key's ease (quadratic in, out and in-out; step holds until the next key); before the
// first key and after the last, the part holds that key's pose.
PartPose poseAt(const TimelinePart& part, double frame);

} // namespace platform
