/*
 * Cuts one texture region per visible glyph out of the page pictures when the font is built, and
 * reports a missing page or a bad region as a FontError naming the font. Both load and fromFile
 * end in that constructor. Drawing looks glyphs up by id, and at small scales goes first to the
 * shrunk copies, which are built one level at a time and then kept.
 */
#include "platform/display/BitmapFont.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/display/Texture.h"

namespace platform {

BitmapFont::BitmapFont(FontMetrics metrics, std::vector<std::shared_ptr<Texture>> pages)
    : metrics_(std::move(metrics)), pages_(std::move(pages)) {
    if (pages_.size() < metrics_.pages().size())
        throw FontError("font \"" + metrics_.face() + "\": " + std::to_string(metrics_.pages().size()) +
                        " pages named, " + std::to_string(pages_.size()) + " given");
    for (const auto& [id, glyph] : metrics_.glyphs()) {
        // Glyphs without pixels get no texture, so glyphTexture returns null for them, and a null
        // page matters only when a visible glyph uses it.
        if (glyph.width <= 0 || glyph.height <= 0) continue;
        const auto& page = pages_[static_cast<std::size_t>(glyph.page)];
        if (!page) throw FontError("font \"" + metrics_.face() + "\": page " + std::to_string(glyph.page) + " missing");
        try {
            glyphTextures_[id] = Texture::fromRegion(page, {glyph.x, glyph.y, glyph.width, glyph.height});
        } catch (const TextureError& e) {
            throw FontError("font \"" + metrics_.face() + "\": glyph " + std::to_string(id) + ": " + e.what());
        }
    }
}

std::shared_ptr<BitmapFont> BitmapFont::load(std::string_view descriptor, const PageLoader& loadPage) {
    FontMetrics metrics = FontMetrics::parse(descriptor);
    std::vector<std::shared_ptr<Texture>> pages;
    for (const auto& file : metrics.pages()) {
        auto page = file.empty() ? nullptr : loadPage(file);
        // A page without a file name is stored as null instead of being skipped, because glyphs
        // find their page by its position in the list.
        if (!page && !file.empty()) throw FontError("font page \"" + file + "\" could not be loaded");
        pages.push_back(std::move(page));
    }
    return std::make_shared<BitmapFont>(std::move(metrics), std::move(pages));
}

std::shared_ptr<BitmapFont> BitmapFont::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FontError("cannot open font file " + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    try {
        return load(text, [&](const std::string& file) {
            try {
                return Texture::fromPngFile((folder / file).string());
            } catch (const TextureError& e) {
                // Turned into a FontError so that the outer catch puts the font's path in front of
                // it too.
                throw FontError(e.what());
            }
        });
    } catch (const FontError& e) {
        throw FontError(path + ": " + e.what());
    }
}

// The pointer is borrowed: the font owns the texture, so it must not be used after the font is
// gone.
const Texture* BitmapFont::glyphTexture(char32_t id) const {
    auto it = glyphTextures_.find(id);
    return it == glyphTextures_.end() ? nullptr : it->second.get();
}

const Texture* BitmapFont::glyphTexture(char32_t id, float scale) const {
    const int level = GlyphLevels::levelFor(scale);
    if (level == 0) return glyphTexture(id);
    const auto index = static_cast<std::size_t>(level - 1);
    // Level 0 is the baked glyph and has no slot, so level 1 sits at index 0. The level must be
    // tried before the lookup, or its map would still be empty at the first draw.
    makeLevel(level);
    const auto it = levels_[index].find(id);
    // A glyph without a shrunk copy, or a whole level that failed to build, falls back to the
    // baked one, which may itself be null.
    return it == levels_[index].end() ? glyphTexture(id) : it->second.get();
}

void BitmapFont::prepareLevels() const {
    for (int level = 1; level <= GlyphLevels::kLevels; ++level) makeLevel(level);
}

void BitmapFont::makeLevel(int level) const {
    const auto index = static_cast<std::size_t>(level - 1);
    if (levelsTried_[index]) return;
    // Marked before building, so a level that fails is not built again at every draw; its map
    // stays empty.
    levelsTried_[index] = true;
    try {
        levels_[index] = GlyphLevels::build(metrics_, pages_, level);
    } catch (const TextureError&) {
        // A page that no longer decodes: the baked glyphs still draw (the renderer reports it).
    }
}

} // namespace platform
