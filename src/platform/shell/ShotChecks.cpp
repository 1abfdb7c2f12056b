/*
 * Compares what a display tree draws with the screen and with its text boxes, and words each
 * problem as a line of a report. Geometry is measured afresh on each call, with a reverse map from
 * texture regions to picture names to make the lines readable. Missing pictures take another path:
 * the constructor puts a sink on the log, the sink gathers names in a list shared with the checks,
 * and check() adds them to the report and empties the list.
 */
#include "platform/shell/ShotChecks.h"

#include <cmath>
#include <map>
#include <tuple>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "platform/assets/AssetCatalog.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

constexpr std::string_view kMissingMark = "no picture '";

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
std::string rounded(float value) { return std::to_string(static_cast<long>(std::lround(value))); }

// Pictures by where their pixels are (the page and the region), so that every copy of a region
// finds its name.
class PictureNames {
public:
    explicit PictureNames(const std::vector<const AssetCatalog*>& sets) {
        for (const AssetCatalog* set : sets) {
            if (!set) continue;
            // emplace() keeps the first entry for a key, so when two names share one region the
            // earlier set, or the earlier name within a set, is the one reported.
            for (const auto& name : set->getTextureNames())
                if (auto texture = set->getTexture(name)) names_.emplace(keyOf(*texture), name);
        }
    }
    std::string of(const Texture& texture) const {
        auto found = names_.find(keyOf(texture));
        return found == names_.end() ? std::string() : found->second;
    }

private:
    using Key = std::tuple<const void*, float, float, float, float>;
    // The pixel address serves only for comparison and keeps nothing alive. The region's floats
    // are compared exactly, so a texture cut even slightly differently from the catalogued one
    // finds no name.
    static Key keyOf(const Texture& t) {
        return {t.pixels().get(), t.region().x, t.region().y, t.region().width, t.region().height};
    }
    std::map<Key, std::string> names_;
};

// The first matching type decides the wording. An image goes by its catalogued picture name, then
// by its object name, and by its size only when both are empty.
std::string describe(const DrawnPart& part, const PictureNames& pictures) {
    std::string what;
    const DisplayObject& object = *part.object;
    if (const auto* text = dynamic_cast<const TextField*>(&object)) {
        // Takes at most 40 bytes and turns line breaks into spaces, so the problem stays on one
        // short line.
        std::string shown = text->text().substr(0, 40);
        for (char& c : shown)
            if (c == '\n') c = ' ';
        what = "text '" + shown + "'";
    } else if (const auto* image = dynamic_cast<const Image*>(&object)) {
        std::string name = pictures.of(*image->texture());
        if (name.empty()) name = object.name();
        what = name.empty() ? "image " + rounded(image->quadWidth()) + "x" + rounded(image->quadHeight())
                            : "image '" + name + "'";
    } else if (const auto* quad = dynamic_cast<const Quad*>(&object)) {
        char colour[16];
        // Pads to six hex digits, so colour 255 reads 0x0000FF. Even eight digits with the prefix
        // and the terminator need 11 characters, which fit the buffer.
        std::snprintf(colour, sizeof colour, "0x%06X", static_cast<unsigned>(quad->color()));
        what = "quad " + std::string(colour);
    } else {
        what = "object";
    }
    return part.path.empty() ? what : part.path + " " + what;
}

std::string span(float from, float to) { return rounded(from) + ".." + rounded(to); }

// The part reaches past an edge of the screen while some of it shows. A part that spans the
// whole width (or height) is a backdrop or a band across the screen, made to run past both
// sides: only its other direction is checked.
bool cutByEdge(const Rectangle& bounds, const Rectangle& screen) {
    // A part wholly off the screen is not cut: nothing of it shows.
    if (bounds.intersection(screen).isEmpty()) return false;
    const float slack = ShotChecks::kEdgeSlack;
    // On a screen 1080 wide with a slack of 1, a part from x -200 to 1300 spans the width and is
    // not checked sideways. One from -5 to 300 does not span it, and -5 is below -1, so it counts
    // as cut. One from -0.5 to 300 passes.
    const bool acrossWidth = bounds.left() <= screen.left() + slack && bounds.right() >= screen.right() - slack;
    const bool acrossHeight = bounds.top() <= screen.top() + slack && bounds.bottom() >= screen.bottom() - slack;
    const bool cutSideways =
        !acrossWidth && (bounds.left() < screen.left() - slack || bounds.right() > screen.right() + slack);
    const bool cutUpOrDown =
        !acrossHeight && (bounds.top() < screen.top() - slack || bounds.bottom() > screen.bottom() + slack);
    return cutSideways || cutUpOrDown;
}

// Text out of its box: lines dropped, or glyphs past its sides. Accents and the round parts of
// letters may rise over or hang under a box a line high; the layout's fit covers the height.
bool overflows(TextField& text, Rectangle& glyphs) {
    const TextLayout* laid = text.layout();
    // Without a layout there is nothing to measure; the result is false and `glyphs` is left as it
    // was.
    if (!laid) return false;
    glyphs = laid->bounds;
    const float slack = ShotChecks::kTextSlack;
    // Glyph bounds are compared with a box whose left edge is at 0. With a slack of 2 and a box
    // 200 wide, glyphs ending at 202 pass and at 203 overflow.
    return !laid->fits || glyphs.left() < -slack || glyphs.right() > text.boxWidth() + slack;
}

} // namespace

ShotChecks::ShotChecks(Log& log) {
    // The sink stays with the log and may be called after this object is gone. Holding the list
    // weakly lets it notice that: lines still go to stderr, but no name is stored.
    std::weak_ptr<Missed> missed = missed_;
    log.setSink([missed](LogLevel level, const std::string& line) {
        std::fprintf(stderr, "[%s] %s\n", Log::levelName(level), line.c_str());
        const auto at = line.find(kMissingMark);
        if (at == std::string::npos) return;
        // The name runs from after the mark to the next quote, so "no picture 'cat'" yields cat.
        // If no closing quote follows, the rest of the line is taken.
        const auto start = at + kMissingMark.size();
        const auto end = line.find('\'', start);
        if (auto list = missed.lock()) {
            std::lock_guard lock(list->mutex);
            list->names.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        }
    });
}

ShotReport ShotChecks::check(const ShotLayout& layout) {
    ShotReport report;
    // With no root the count of parts stays 0, yet missing pictures are still reported below.
    if (layout.root) report = checkLayout(*layout.root->root(), layout, pictures_);
    // Reading and clearing happen under one lock, so a name logged meanwhile waits for the next
    // call instead of being lost. A picture asked for twice is listed twice.
    std::lock_guard lock(missed_->mutex);
    for (const auto& name : missed_->names) report.problems.push_back("missing picture '" + name + "'");
    missed_->names.clear();
    return report;
}

// Dereferences `layout.root`, so it must not be null here; check() tests it before calling. `tree`
// is what gets walked, while `layout.root` gives the space the bounds are measured in.
ShotReport ShotChecks::checkLayout(const DisplayObject& tree, const ShotLayout& layout, OpaqueAreas& pictures) {
    ShotReport report;
    std::vector<std::string>& problems = report.problems;
    const Rectangle screen{0, 0, layout.width, layout.height};
    const PictureNames names(layout.pictureSets);
    for (const DrawnPart& part : drawnParts(tree, *layout.root, pictures)) {
        // Counted before either test, since one part can yield no problem, one, or both an outside
        // and an overflow line.
        ++report.partsChecked;
        if (cutByEdge(part.bounds, screen)) {
            problems.push_back("outside " + describe(part, names) + " covers x " +
                               span(part.bounds.left(), part.bounds.right()) + " y " +
                               span(part.bounds.top(), part.bounds.bottom()) + " of a " + rounded(layout.width) +
                               " x " + rounded(layout.height) + " screen");
        }
        // overflows() takes a field it may call non-const methods on, hence the cast. Parts that
        // are not text give null and skip the second test.
        auto* text = dynamic_cast<TextField*>(const_cast<DisplayObject*>(part.object));
        Rectangle glyphs;
        if (text && overflows(*text, glyphs)) {
            // layout() can be dereferenced here because overflows() returns true only when there
            // is one. The glyph range is given only when the layout fits, as then the sides are
            // what failed.
            problems.push_back("overflow " + describe(part, names) + " at size " + rounded(text->layout()->size) +
                               (text->layout()->fits ? " has glyphs at x " + span(glyphs.left(), glyphs.right()) +
                                                           " y " + span(glyphs.top(), glyphs.bottom()) + " of"
                                                     : " does not fit") +
                               " its " + rounded(text->boxWidth()) + " x " + rounded(text->boxHeight()) + " box");
        }
    }
    return report;
}

} // namespace platform
