#pragma once

#include "bake/Image.h"

namespace bake {

// The game draws pictures scaled, and filtering blends each visible pixel with its transparent
// neighbours, whose colour (black after rasterizing) would darken every edge. Each fully
// transparent pixel next to a visible one takes the average colour of those neighbours; alpha
// stays as it is. Done once here, so the game loads pictures as they are baked.
void bleedIntoTransparentEdges(Image& image);

} // namespace bake
