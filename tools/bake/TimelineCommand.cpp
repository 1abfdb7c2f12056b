// bake timeline --source DIR/animation.json [--scale S] --out FILE.zip [--preview STRIP.png]
#include "bake/BakeError.h"
#include "bake/Commands.h"
#include "bake/TimelineBundle.h"
#include "bake/TimelinePreview.h"

namespace bake {

void runTimeline(const Args& args) {
    const std::string source = args.required("source");
    const std::string out = args.required("out");
    const double scale = args.number("scale", 1.0);
    if (scale <= 0) throw BakeError("timeline: --scale must be positive");
    BakedTimeline timeline = bakeTimeline(source, scale);
    writeTimelineZip(timeline, out);
    // Step 4 draws frames 0, 4, 8 and so on. The strip comes after the zip, so a failure while
    // drawing it leaves the finished zip in place.
    if (args.has("preview")) writePng(drawPreview(timeline, 4), args.required("preview"));
}

}  // namespace bake
