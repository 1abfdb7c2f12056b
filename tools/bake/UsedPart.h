#pragma once
// A page is written only as far as anything on it reaches: the game uploads each page from its
// top-left corner to its last non-zero byte or region, with a margin for the linear filter, so
// pixels beyond that would be decoded and never shown.
#include "bake/Image.h"
#include "bake/Packer.h"

namespace bake {

// Transparent pixels beyond what a page holds that the game's renderer keeps (SdlPainter's
// filter margin): a region's edge filters against the same neighbours as on the whole page.
inline constexpr int kFilterMargin = 2;

// The size from the top-left corner that covers every non-zero byte of `page` and reaches at
// least `reach` (the regions' right and bottom edges), plus the filter margin, within the page.
Size usedPartOf(const Image& page, Size reach);

// The page with its transparent edges bled, as writePng writes it, cut to usedPartOf: the same
// bytes as the bled whole page over that part, and nothing beyond it.
Image cropToUsedPart(const Image& page, Size reach);

}  // namespace bake
