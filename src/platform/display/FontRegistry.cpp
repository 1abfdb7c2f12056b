/*
 * Keeps shared fonts in a map by name and counts changes to it, so a cached layout can be checked
 * against the generation. Two sets remember what was already reported, so a repeated layout does
 * not flood the sink.
 */
#include "platform/display/FontRegistry.h"

#include <cstdio>

#include "platform/display/BitmapFont.h"
#include "platform/display/Utf8.h"

namespace platform {

FontRegistry::FontRegistry()
    : sink_([](const std::string& message) { std::fprintf(stderr, "[display] %s\n", message.c_str()); }) {}

void FontRegistry::registerFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
    fonts_[name] = std::move(font);
    ++generation_;
}

void FontRegistry::unregisterFont(const std::string& name) {
    // Erasing an unknown name leaves the generation alone, so it forces no new layout.
    if (fonts_.erase(name)) ++generation_;
}

std::shared_ptr<BitmapFont> FontRegistry::find(std::string_view name) const {
    auto it = fonts_.find(std::string(name));
    return it == fonts_.end() ? nullptr : it->second;
}

void FontRegistry::reportMissingGlyph(const std::string& fontName, char32_t character) const {
    // The pair is recorded before the sink is checked, so a report made while no sink is set is
    // used up.
    if (!reportedGlyphs_.insert({fontName, character}).second) return;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    if (sink_) sink_("font \"" + fontName + "\" has no glyph for " + code + " \"" + encodeUtf8(character) + "\"");
}

void FontRegistry::reportMissingFont(const std::string& fontName) const {
    if (!reportedFonts_.insert(fontName).second) return;
    if (sink_) sink_("no bitmap font registered as \"" + fontName + "\"");
}

} // namespace platform
