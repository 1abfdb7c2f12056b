/*
 * Evaluates a part's keyframes at any frame, fractional ones included. poseAt first has fullPoses
 * complete each key, then finds the span holding the frame and blends its two ends by the eased
 * progress. Outside the keys the nearest end pose holds.
 */
#include "bake/TimelinePose.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace bake {
namespace {

// Maps progress 0..1 through the curve. The two easeInOut halves meet at 0.5: 0.25 gives 0.125 and
// 0.75 gives 0.875. A step stays at 0, so the pose jumps only on reaching the next key.
double eased(const std::string& ease, double t) {
    if (ease == "easeIn") return t * t;
    if (ease == "easeOut") return t * (2 - t);
    if (ease == "easeInOut") return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    if (ease == "step") return 0;
    return t;
}

// Each key's full pose, with the values it leaves out filled from the key before.
std::vector<PartPose> fullPoses(const nlohmann::json& keys) {
    std::vector<PartPose> poses;
    PartPose current;
    for (const nlohmann::json& key : keys) {
        current.x = key.value("x", current.x);
        current.y = key.value("y", current.y);
        current.scaleX = key.value("scaleX", current.scaleX);
        current.scaleY = key.value("scaleY", current.scaleY);
        current.rotation = key.value("rotation", current.rotation);
        current.alpha = key.value("alpha", current.alpha);
        poses.push_back(current);
    }
    return poses;
}

double mix(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

PartPose poseAt(const nlohmann::json& keys, double frame) {
    std::vector<PartPose> poses = fullPoses(keys);
    if (poses.empty()) return {};
    if (frame <= keys.front().at("frame").get<double>()) return poses.front();
    for (std::size_t i = 0; i + 1 < poses.size(); ++i) {
        double from = keys[i].at("frame").get<double>();
        double to = keys[i + 1].at("frame").get<double>();
        if (frame >= to) continue;
        // The ease belongs to the key that starts the span. With easeIn from x 0 at frame 0 to x
        // 100 at frame 10, frame 5 gives t = 0.25 and x = 25.
        double t = eased(keys[i].value("ease", std::string("linear")), (frame - from) / (to - from));
        const PartPose& a = poses[i];
        const PartPose& b = poses[i + 1];
        return {mix(a.x, b.x, t),           mix(a.y, b.y, t),         mix(a.scaleX, b.scaleX, t),
                mix(a.scaleY, b.scaleY, t), mix(a.rotation, b.rotation, t), mix(a.alpha, b.alpha, t)};
    }
    return poses.back();
}

}  // namespace bake
