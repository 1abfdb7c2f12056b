/*
 * Lists what a display tree shows and where, by walking it depth first from a given root.
 * Walk::visit carries two things down: the area left by the clips and masks passed so far, already
 * in the target space, and the path of container labels. At a leaf, coveredArea measures the
 * covered box in local space, which is then mapped, cut and appended, so the list follows the
 * order of children. For pictures the box comes from OpaqueAreas, which scans the pixels and
 * remembers the result; passing the same object to later calls saves the scans.
 */
#include "platform/display/DrawnParts.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <optional>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/display/Vertex.h"

namespace platform {

namespace {

// All four corners are mapped, since under rotation any of them may be the outermost. The result
// is an upright box, so a 10 by 10 square turned by 45 degrees gives one about 14.1 wide.
Rectangle boundsOf(const Rectangle& local, const Matrix& toSpace) {
    const Point corners[4] = {toSpace.transform({local.left(), local.top()}),
                              toSpace.transform({local.right(), local.top()}),
                              toSpace.transform({local.left(), local.bottom()}),
                              toSpace.transform({local.right(), local.bottom()})};
    return Rectangle::bounding(corners, 4);
}

constexpr std::uint8_t kSeenAlpha = 16;

// What a leaf covers in its own space; nothing for objects that draw no pixels of their own.
std::optional<Rectangle> coveredArea(DisplayObject& object, OpaqueAreas& pictures) {
    // Text and images are tested before the plain quad: an object that also passes as a Quad would
    // otherwise be reported at full size instead of by its visible content.
    if (auto* text = dynamic_cast<TextField*>(&object)) {
        if (text->text().empty() || !text->layout()) return std::nullopt;
        const Rectangle glyphs = text->textBounds();
        // A text of which not even one line fits shows nothing, yet it is there: its box stands in.
        if (glyphs.isEmpty()) return Rectangle{0, 0, text->boxWidth(), text->boxHeight()};
        return glyphs;
    }
    if (auto* image = dynamic_cast<Image*>(&object)) {
        if (!image->texture()) return std::nullopt;
        // The trimmed region inside the picture's frame, where its pixels are, narrowed to the
        // pixels that show.
        Vertex corners[4];
        image->texture()->fillQuad(corners, image->quadWidth(), image->quadHeight());
        const Rectangle seen = pictures.of(*image->texture());
        if (seen.isEmpty()) return std::nullopt;
        // Corners 0 and 3 are used as opposite ends of the quad, and the fractions are laid
        // between them. If they are at x 10 and 50 and the seen part runs from 0.25 to 0.75, the
        // result runs from 20 to 40.
        const float width = corners[3].x - corners[0].x;
        const float height = corners[3].y - corners[0].y;
        const Point points[2] = {{corners[0].x + seen.left() * width, corners[0].y + seen.top() * height},
                                 {corners[0].x + seen.right() * width, corners[0].y + seen.bottom() * height}};
        return Rectangle::bounding(points, 2);
    }
    if (auto* quad = dynamic_cast<Quad*>(&object)) return Rectangle{0, 0, quad->quadWidth(), quad->quadHeight()};
    return std::nullopt;
}

class Walk {
public:
    Walk(const DisplayObject& root, const DisplayObject& space, OpaqueAreas& pictures, std::vector<DrawnPart>& out)
        : root_(&root), space_(space), pictures_(pictures), out_(out) {}

    // An invisible or fully transparent container ends the walk here for its whole subtree. An
    // absent cut means nothing limits the drawing yet, unlike an empty rectangle, which hides
    // everything below.
    void visit(DisplayObject& object, const std::optional<Rectangle>& cut, const std::string& path) {
        if (!object.visible() || object.alpha() <= 0.0f) return;
        const Matrix toSpace = object.transformationMatrixTo(&space_);
        std::optional<Rectangle> within = cut;
        // A mask counts by the box around its polygon, so a part inside that box but outside the
        // polygon is still listed.
        if (object.hasMask()) within = narrowed(within, Rectangle::bounding(object.mask().data(),
                                                                         static_cast<int>(object.mask().size())),
                                                toSpace);
        if (auto* container = dynamic_cast<Sprite*>(&object)) {
            if (container->clipRect()) within = narrowed(within, *container->clipRect(), toSpace);
            // The root adds no label, so paths begin with the containers below it; a container
            // without a label passes its parent's path on unchanged.
            const std::string label = &object == root_ ? std::string() : labelOf(*container);
            const std::string below = label.empty() ? path : join(path, label);
            // A copy: nothing is added or removed while the walk runs, but the list stays safe.
            const auto children = container->children();
            for (const auto& child : children) visit(*child, within, below);
            return;
        }
        const auto area = coveredArea(object, pictures_);
        if (!area) return;
        Rectangle bounds = boundsOf(*area, toSpace);
        if (within) bounds = bounds.intersection(*within);
        if (bounds.isEmpty()) return;
        // The entry keeps a plain pointer, valid only as long as the object itself lives.
        out_.push_back({&object, bounds, path});
    }

private:
    // A container's name, else its class when it is more than a plain container.
    static std::string labelOf(const Sprite& container) {
        if (!container.name().empty()) return container.name();
        // typeid on a reference gives the object's real class, so a class derived from Sprite does
        // not match here and gets its name as label.
        if (typeid(container) == typeid(Sprite)) return {};
        std::string type = typeid(container).name();
        int status = 0;
        // The readable name is allocated with malloc and must be released with free. If demangling
        // fails, the raw type name stays.
        if (char* readable = abi::__cxa_demangle(type.c_str(), nullptr, nullptr, &status)) {
            if (status == 0) type = readable;
            std::free(readable);
        }
        // Drops the namespaces: "game::ui::Panel" becomes "Panel".
        if (auto colons = type.rfind("::"); colons != std::string::npos) type = type.substr(colons + 2);
        return type;
    }

    static std::string join(const std::string& path, const std::string& name) {
        return path.empty() ? name : path + "/" + name;
    }

    static std::optional<Rectangle> narrowed(const std::optional<Rectangle>& cut, const Rectangle& local,
                                             const Matrix& toSpace) {
        const Rectangle area = boundsOf(local, toSpace);
        return cut ? cut->intersection(area) : area;
    }

    const DisplayObject* root_;
    const DisplayObject& space_;
    OpaqueAreas& pictures_;
    std::vector<DrawnPart>& out_;
};

} // namespace

Rectangle OpaqueAreas::of(const Texture& texture) {
    const Rectangle& region = texture.region();
    // With no pixels to read, or with a region stored rotated, the whole region counts as seen.
    // This answer is not stored.
    if (!texture.pixels() || texture.rotated()) return {0, 0, 1, 1};
    // Keyed by the page's id and the region, so two Texture objects showing the same part of one
    // page share a single scan.
    const Key key{texture.pixels()->id(), region.x, region.y, region.width, region.height};
    if (auto found = known_.find(key); found != known_.end()) return found->second;
    const TexturePixels& page = *texture.pixels();
    const auto rgba = page.rgba();
    // The region is limited to the page, so the loops do not read outside its pixels.
    const int left = std::max(0, static_cast<int>(region.x)), top = std::max(0, static_cast<int>(region.y));
    const int right = std::min(page.width(), static_cast<int>(region.right()));
    const int bottom = std::min(page.height(), static_cast<int>(region.bottom()));
    // The limits start inside out, so that the first seen pixel sets all four.
    int minX = right, minY = bottom, maxX = left - 1, maxY = top - 1;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            // Four bytes a pixel with alpha last: on a page 100 wide, pixel (3, 2) has its alpha
            // at (2 * 100 + 3) * 4 + 3 = 815. The cast makes the sum in size_t, so a large page
            // does not overflow int.
            if (rgba[(static_cast<std::size_t>(y) * page.width() + x) * 4 + 3] < kSeenAlpha) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    Rectangle seen{};
    // The largest positions are inclusive, hence the + 1. In a region at x 10 and 20 wide, seen
    // pixels 15 to 24 give a left of 5 / 20 = 0.25 and a width of 10 / 20 = 0.5.
    if (maxX >= minX && region.width > 0 && region.height > 0)
        seen = {(minX - region.x) / region.width, (minY - region.y) / region.height,
                (maxX + 1 - minX) / region.width, (maxY + 1 - minY) / region.height};
    known_.emplace(key, seen);
    return seen;
}

// The root's own visibility, clip and mask count, but those of containers above it do not, as the
// walk starts at the root. The cast is there because the walk takes objects as non-const; `space`
// only sets the coordinates.
std::vector<DrawnPart> drawnParts(const DisplayObject& root, const DisplayObject& space, OpaqueAreas& pictures) {
    std::vector<DrawnPart> parts;
    Walk(root, space, pictures, parts).visit(const_cast<DisplayObject&>(root), std::nullopt, std::string());
    return parts;
}

} // namespace platform
