#pragma once
// Rasterizes one SVG file at its intended size: its viewBox in layout units times a scale.
#include "bake/Image.h"

#include <string>

namespace bake {

// Throws BakeError naming the file when it is missing, not SVG, or has no size.
Image rasterizeSvg(const std::string& path, double scale);

}  // namespace bake
