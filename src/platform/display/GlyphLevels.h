#pragma once

// Smaller copies of a bitmap font's glyphs, for text drawn far below the size it was baked at.
//
// A renderer samples a texture only at the pixels it draws: the software renderer (headless runs
// and shots) takes the nearest texel, SDL's GL renderer blends four but has no mipmaps. A glyph
// drawn at a sixth of its baked size so keeps one texel column in six, and its thin strokes break
// up into jagged letters. Level k holds every glyph shrunk 2^k times by averaging blocks of
// 2^k x 2^k texels, so a text is drawn from the level whose texels come closest to one a pixel.
// Each glyph is shrunk on its own and packed with a clear border on a page of the level, so no
// neighbour on the baked page bleeds into it.

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class FontMetrics;
class Texture;

namespace GlyphLevels {

// Levels above the baked glyphs: down to an eighth of the baked size.
constexpr int kLevels = 3;

// The level to draw from when one baked texel covers `scale` screen pixels: 0 (the baked glyphs)
// from 1/sqrt(2) up, else the level whose texels are nearest one a pixel, at most kLevels.
int levelFor(float scale);

// The glyphs of `metrics` on `pages` shrunk for `level` (1 to kLevels), by glyph id; each texture
// is as many level texels as the glyph's baked area is baked pixels over 2^level, so it draws in
// the same quad as the baked glyph.
std::unordered_map<char32_t, std::shared_ptr<Texture>> build(const FontMetrics& metrics,
                                                             const std::vector<std::shared_ptr<Texture>>& pages,
                                                             int level);

} // namespace GlyphLevels

} // namespace platform
