#pragma once
// Where a timeline part stands at a frame: the keyframe rules of animation.json (README.md), evaluated.
// The baker draws preview strips with it; it is the reference for the game's timeline player.
#include <nlohmann/json_fwd.hpp>

namespace bake {

struct PartPose {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

// keys: the part's "keys" array (frames rising). Values a key leaves out carry over from the key before.
PartPose poseAt(const nlohmann::json& keys, double frame);

}  // namespace bake
