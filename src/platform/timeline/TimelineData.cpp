/*
 * Turns JSON text into AnimationData and works out a part's pose at a given frame. parseAnimation
 * parses the text and hands the root to Reader, which walks down from timelines to labels, parts
 * and keys, passing along a growing description of the place so that a fault can be located. The
 * first fault throws and no partial data comes back. poseAt later relies on what Reader has
 * enforced: keys in rising frame order, each with a full pose.
 */
#include "platform/timeline/TimelineData.h"

#include <nlohmann/json.hpp>

#include "platform/timeline/TimelineError.h"

namespace platform {

namespace {

using nlohmann::json;

// Reads one description, naming where each fault lies.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // Being noreturn lets number() and ease() end in a call to it without returning a value.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw TimelineError(source_ + ": " + where + ": " + what);
    }

    // The reference points into the parsed document, so it is good only while the root lives;
    // parseAnimation holds the root until the reading is done.
    const json& member(const json& object, const char* key, const std::string& where) const {
        const auto it = object.find(key);
        if (it == object.end()) fail(where, std::string("`") + key + "` is missing");
        return *it;
    }
    // The fallback covers an absent key only. A key that is present with null or a text still
    // fails, and nullopt makes the key required.
    double number(const json& object, const char* key, const std::string& where, std::optional<double> fallback) const {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (fallback) return *fallback;
            fail(where, std::string("`") + key + "` is missing");
        }
        if (!it->is_number()) fail(where, std::string("`") + key + "` is not a number");
        return it->get<double>();
    }
    int integer(const json& object, const char* key, const std::string& where) const {
        const auto& value = member(object, key, where);
        // The JSON type decides, not the value: 12 passes, while 12.0 is parsed as floating point
        // and refused.
        if (!value.is_number_integer()) fail(where, std::string("`") + key + "` is not a whole number");
        return value.get<int>();
    }
    std::string text(const json& object, const char* key, const std::string& where) const {
        const auto& value = member(object, key, where);
        if (!value.is_string()) fail(where, std::string("`") + key + "` is not a text");
        return value.get<std::string>();
    }
    const json& array(const json& object, const char* key, const std::string& where) const {
        const auto& value = member(object, key, where);
        if (!value.is_array()) fail(where, std::string("`") + key + "` is not a list");
        return value;
    }

    AnimationData animation(const json& root) const {
        if (!root.is_object()) fail("the description", "is not a JSON object");
        AnimationData data;
        // Required here, although AnimationData has a default of its own for data built in code.
        data.frameRate = number(root, "frameRate", "the description", std::nullopt);
        if (data.frameRate <= 0) fail("the description", "`frameRate` must be above 0");
        data.scale = number(root, "scale", "the description", 1.0);
        if (data.scale <= 0) fail("the description", "`scale` must be above 0");
        // When the key is absent, the struct's default file name stays in place.
        if (root.contains("atlas")) data.atlas = text(root, "atlas", "the description");
        for (const json& timeline : array(root, "timelines", "the description"))
            data.timelines.push_back(readTimeline(timeline));
        return data;
    }

private:
    Timeline readTimeline(const json& object) const {
        if (!object.is_object()) fail("a timeline", "is not an object");
        Timeline timeline;
        // The name is read first so that later messages can carry it. `frames` must be read before
        // the labels and parts, because both are checked against it.
        timeline.name = text(object, "name", "a timeline");
        const std::string where = "timeline \"" + timeline.name + "\"";
        timeline.width = number(object, "width", where, 0.0);
        timeline.height = number(object, "height", where, 0.0);
        timeline.frames = integer(object, "frames", where);
        if (timeline.frames < 1) fail(where, "`frames` must be at least 1");
        if (object.contains("labels"))
            for (const json& label : array(object, "labels", where)) timeline.labels.push_back(readLabel(label, timeline, where));
        for (const json& part : array(object, "parts", where)) timeline.parts.push_back(readPart(part, timeline, where));
        return timeline;
    }

    TimelineLabel readLabel(const json& object, const Timeline& timeline, const std::string& where) const {
        if (!object.is_object()) fail(where, "a label is not an object");
        TimelineLabel label;
        label.name = text(object, "name", where + ", a label");
        const std::string at = where + ", label \"" + label.name + "\"";
        label.from = integer(object, "from", at);
        label.to = integer(object, "to", at);
        if (object.contains("loop")) {
            // The object is const, and operator[] on a const JSON object needs the key to exist,
            // so the contains() test has to come first.
            if (!object["loop"].is_boolean()) fail(at, "`loop` is not true or false");
            label.loop = object["loop"].get<bool>();
        }
        // Both ends are inclusive. With 10 frames the valid range is 0 to 9, so 3 to 3 is a
        // one-frame label, while 5 to 10 is refused.
        if (label.from < 0 || label.to < label.from || label.to >= timeline.frames)
            fail(at, "frames " + std::to_string(label.from) + " to " + std::to_string(label.to) +
                         " are not within 0 to " + std::to_string(timeline.frames - 1));
        return label;
    }

    TimelinePart readPart(const json& object, const Timeline& timeline, const std::string& where) const {
        if (!object.is_object()) fail(where, "a part is not an object");
        TimelinePart part;
        part.name = text(object, "name", where + ", a part");
        const std::string at = where + ", part \"" + part.name + "\"";
        part.texture = text(object, "texture", at);
        if (object.contains("pivot")) {
            const json& pivot = object["pivot"];
            if (!pivot.is_array() || pivot.size() != 2 || !pivot[0].is_number() || !pivot[1].is_number())
                fail(at, "`pivot` is not a pair of numbers");
            part.pivotX = pivot[0].get<double>();
            part.pivotY = pivot[1].get<double>();
        }
        // Holds the previous key's full pose, starting from PartPose's defaults. If the first key
        // sets x to 10 and the second gives only alpha 0.5, the second still gets x 10.
        PartPose carried;
        for (const json& key : array(object, "keys", at)) {
            part.keys.push_back(readKey(key, carried, at));
            carried = part.keys.back().pose;
            const int frame = part.keys.back().frame;
            if (frame < 0 || frame >= timeline.frames)
                fail(at, "a key at frame " + std::to_string(frame) + " is outside the timeline");
            // Equal frames are refused too: 0, 5, 5 fails at the third key. poseAt divides by the
            // distance between neighbouring keys, so that distance must not be zero.
            if (part.keys.size() > 1 && frame <= part.keys[part.keys.size() - 2].frame)
                fail(at, "the key at frame " + std::to_string(frame) + " does not come after the one before");
        }
        if (part.keys.empty()) fail(at, "has no keys");
        return part;
    }

    TimelineKey readKey(const json& object, const PartPose& carried, const std::string& where) const {
        if (!object.is_object()) fail(where, "a key is not an object");
        TimelineKey key;
        key.frame = integer(object, "frame", where + ", a key");
        const std::string at = where + ", key at frame " + std::to_string(key.frame);
        key.pose.x = number(object, "x", at, carried.x);
        key.pose.y = number(object, "y", at, carried.y);
        key.pose.scaleX = number(object, "scaleX", at, carried.scaleX);
        key.pose.scaleY = number(object, "scaleY", at, carried.scaleY);
        key.pose.rotation = number(object, "rotation", at, carried.rotation);
        key.pose.alpha = number(object, "alpha", at, carried.alpha);
        // Unlike the pose, the ease does not carry over: a key without one is linear even after a
        // step key.
        if (object.contains("ease")) key.ease = ease(object["ease"], at);
        return key;
    }

    // A value that is not a string falls through to the same failure as an unknown name. dump()
    // prints it as JSON, so any type can be shown in the message.
    TimelineEase ease(const json& value, const std::string& where) const {
        if (value.is_string()) {
            const std::string name = value.get<std::string>();
            if (name == "linear") return TimelineEase::Linear;
            if (name == "easeIn") return TimelineEase::EaseIn;
            if (name == "easeOut") return TimelineEase::EaseOut;
            if (name == "easeInOut") return TimelineEase::EaseInOut;
            if (name == "step") return TimelineEase::Step;
        }
        fail(where, "unknown ease " + value.dump());
    }

    std::string source_;
};

// Maps progress t between two keys, from 0 up to 1, to the share of the change already made. At t
// 0.25, ease-in gives 0.0625, ease-out 0.4375 and ease-in-out 0.125. Step gives 0, which keeps the
// earlier key's pose until the next key takes over.
double eased(TimelineEase ease, double t) {
    switch (ease) {
    case TimelineEase::Linear: return t;
    case TimelineEase::EaseIn: return t * t;
    case TimelineEase::EaseOut: return 1 - (1 - t) * (1 - t);
    case TimelineEase::EaseInOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case TimelineEase::Step: return 0;
    }
    // Reached only by a value that is none of the enumerators; it is treated as linear.
    return t;
}

double between(double a, double b, double ratio) { return a + (b - a) * ratio; }

} // namespace

// The first match wins when names repeat, since the reader does not refuse duplicates. The pointer
// leads into `labels` and dangles once that vector reallocates or the timeline goes away.
const TimelineLabel* Timeline::label(std::string_view labelName) const {
    for (const auto& l : labels)
        if (l.name == labelName) return &l;
    return nullptr;
}

// Same terms as Timeline::label: first match, nullptr when there is none, and a pointer that lasts
// only as long as the `timelines` storage.
const Timeline* AnimationData::timeline(std::string_view timelineName) const {
    for (const auto& t : timelines)
        if (t.name == timelineName) return &t;
    return nullptr;
}

AnimationData parseAnimation(std::string_view text, const std::string& source) {
    // Passing false turns parse exceptions off; bad text gives a discarded value instead, which
    // becomes a TimelineError like the other faults.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) throw TimelineError(source + ": the description is not valid JSON");
    return Reader(source).animation(root);
}

PartPose poseAt(const TimelinePart& part, double frame) {
    const auto& keys = part.keys;
    // The reader refuses a part without keys, but one built in code may have none and then gets
    // the default pose.
    if (keys.empty()) return {};
    if (frame <= keys.front().frame) return keys.front().pose;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const TimelineKey& from = keys[i];
        const TimelineKey& to = keys[i + 1];
        // The frame is already past the first key and the keys rise, so the first pair whose later
        // key lies beyond the frame encloses it. A frame exactly on a key skips on and starts the
        // next pair with ratio 0.
        if (frame >= to.frame) continue;
        // With keys at 10 and 20, frame 15 gives t 0.5. If x goes from 0 to 100, linear yields 50
        // and ease-in 25. `frame` is a double, so the division keeps its fraction.
        const double ratio = eased(from.ease, (frame - from.frame) / (to.frame - from.frame));
        // Rotation is blended as a plain number, not along the shorter arc: from 350 to 10 it
        // turns back through 180.
        return {between(from.pose.x, to.pose.x, ratio),           between(from.pose.y, to.pose.y, ratio),
                between(from.pose.scaleX, to.pose.scaleX, ratio), between(from.pose.scaleY, to.pose.scaleY, ratio),
                between(from.pose.rotation, to.pose.rotation, ratio), between(from.pose.alpha, to.pose.alpha, ratio)};
    }
    return keys.back().pose;
}

} // namespace platform
