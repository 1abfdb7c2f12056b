#pragma once

// The parts of a display tree that put pixels on the screen, with where they land: for checks
// that need no eyes (nothing cut by the screen's edge, no text out of its box).
//
// A drawn part is a visible picture, quad or text field whose own alpha and every container's
// above it are above zero. Its bounds are what it covers: the box around a picture's pixels that
// are not (nearly) transparent, a text field's glyphs (not its box), each cut to the clip
// rectangles and masks of the containers above it. Particle systems are left out: their particles fly where the effect
// sends them and fade.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;
class Texture;

// The box around a picture's pixels of alpha 16 (of 255) or more, as fractions of its region
// (0..1 each way); a picture with no such pixel gives an empty box. Worked out once a picture and
// kept, since it reads every pixel.
class OpaqueAreas {
public:
    Rectangle of(const Texture& texture);

private:
    using Key = std::tuple<std::uint64_t, float, float, float, float>;
    std::map<Key, Rectangle> known_;
};

struct DrawnPart {
    const DisplayObject* object = nullptr;
    // In the space of the object given to drawnParts.
    Rectangle bounds;
    // The containers from the root down to the part's parent, joined by "/": each by its name,
    // an unnamed one by its class (plain containers left out).
    std::string path;
};

// Every drawn part under `root`, in drawing order, with bounds in `space`'s coordinates.
// Parts cut away entirely by a clip rectangle or a mask are left out.
std::vector<DrawnPart> drawnParts(const DisplayObject& root, const DisplayObject& space, OpaqueAreas& pictures);

} // namespace platform
