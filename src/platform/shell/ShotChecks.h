#pragma once

// What the scripted driver checks at each `shot` under --check-shots, without eyes:
//   outside   a drawn part (DrawnParts.h) that shows on the screen but reaches past its edge
//             (by more than kEdgeSlack layout units): the player sees it cut. A part spanning the
//             whole width (height) is a backdrop and is checked only up and down (sideways);
//   overflow  a text field whose text does not fit its box (lines dropped, or glyphs past its
//             sides by more than kTextSlack);
//   missing   a picture the screen asked for and its asset set lacks. The game logs each such
//             lookup as a warning naming it, "no picture 'NAME'"; the checks read those lines
//             from the log.
// Each problem is one line naming the object (its containers' names, its picture or its text)
// and the numbers. Missing pictures are reported at the first shot after they were asked for.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/display/DrawnParts.h"

namespace platform {

class AssetCatalog;
class DisplayObject;
class Log;

// The screen a game shows, in its layout space.
struct ShotLayout {
    // The scaled root of the layout space; null: the game has none to check.
    const DisplayObject* root = nullptr;
    float width = 0;  // the screen's size in layout units
    float height = 0;
    // The asset sets the screen's pictures come from, to name them in the report.
    std::vector<const AssetCatalog*> pictureSets;
};

// What the checks found on one shot: how many drawn parts they looked at (none means the screen had
// nothing to check, which a test of the checks should not take as a pass) and the problems.
struct ShotReport {
    int partsChecked = 0;
    std::vector<std::string> problems;
};

class ShotChecks {
public:
    static constexpr float kEdgeSlack = 1.0f;
    static constexpr float kTextSlack = 2.0f;

    // Listens to `log` for missing pictures (its lines still reach stderr as before).
    explicit ShotChecks(Log& log);

    // The problems of the screen as it is now, plus the pictures missed since the last call.
    ShotReport check(const ShotLayout& layout);

    // The problems of the display tree under `root`, measured in `space` (its layout root).
    static ShotReport checkLayout(const DisplayObject& root, const ShotLayout& layout, OpaqueAreas& pictures);

private:
    struct Missed {
        std::mutex mutex;
        std::vector<std::string> names;
    };
    std::shared_ptr<Missed> missed_ = std::make_shared<Missed>();
    OpaqueAreas pictures_;
};

} // namespace platform
