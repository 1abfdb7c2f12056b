#pragma once
// Timeline-animation bundles: a keyframed source (animation.json naming SVG parts) baked into a zip holding
// animation.json and one atlas of the parts. Format: tools/bake/README.md.
#include "bake/AtlasBaker.h"

#include <string>

namespace bake {

struct BakedTimeline {
    std::string animationJson;  // the source with "atlas" and "scale" filled in, checked
    BakedAtlas atlas;
};

// Reads <folder>/animation.json and rasterizes <folder>/parts/<texture>.svg for every texture it names.
// Throws BakeError naming the file and what is wrong (unknown texture, label outside the frames, ...).
BakedTimeline bakeTimeline(const std::string& sourcePath, double scale);

// Writes animation.json, atlas.png and atlas.xml into one zip.
void writeTimelineZip(const BakedTimeline& timeline, const std::string& zipPath);

}  // namespace bake
