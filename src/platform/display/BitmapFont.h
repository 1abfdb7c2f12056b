#pragma once

// A bitmap font: BMFont metrics plus the page pictures, with one texture region per glyph.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display/FontMetrics.h"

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

private:
    FontMetrics metrics_;
    std::vector<std::shared_ptr<Texture>> pages_;
    std::unordered_map<char32_t, std::shared_ptr<Texture>> glyphTextures_;
};

} // namespace platform
