#pragma once

// A bitmap font: BMFont metrics plus the page pictures, with one texture region per glyph.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display/FontMetrics.h"
#include "platform/display/GlyphLevels.h"

namespace platform {

class Texture;

class BitmapFont {
public:
    using PageLoader = std::function<std::shared_ptr<Texture>(const std::string& file)>;

    // `pages` by page id, as the metrics list them. Throws FontError when a page is missing or
    // a glyph lies outside its page.
    BitmapFont(FontMetrics metrics, std::vector<std::shared_ptr<Texture>> pages);
    // Parses a descriptor and loads each page picture through `loadPage` (given the file name
    // the descriptor names).
    static std::shared_ptr<BitmapFont> load(std::string_view descriptor, const PageLoader& loadPage);
    // A .fnt file with its pages (PNG) in the same folder.
    static std::shared_ptr<BitmapFont> fromFile(const std::string& path);

    const FontMetrics& metrics() const { return metrics_; }
    const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }
    // Null for a missing glyph or one with no pixels (a space).
    const Texture* glyphTexture(char32_t id) const;
    // The glyph to draw when one baked pixel covers `scale` screen pixels: the baked one, or at
    // small scales its shrunk copy (GlyphLevels), made at the first such draw.
    const Texture* glyphTexture(char32_t id, float scale) const;
    // Makes every shrunk copy now, from the pages' pixels (decoded again if they were let go): a
    // loader does it where the pages are still decoded, off the main thread, so no draw has to.
    void prepareLevels() const;

private:
    void makeLevel(int level) const;
    FontMetrics metrics_;
    std::vector<std::shared_ptr<Texture>> pages_;
    std::unordered_map<char32_t, std::shared_ptr<Texture>> glyphTextures_;
    // Shrunk glyphs by level - 1; made when first drawn (the cache changes no drawn glyph's look).
    mutable std::array<std::unordered_map<char32_t, std::shared_ptr<Texture>>, GlyphLevels::kLevels> levels_;
    mutable std::array<bool, GlyphLevels::kLevels> levelsTried_{};
};

} // namespace platform
