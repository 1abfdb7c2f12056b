#pragma once

// Bitmap fonts by name ("WiGuru_2", "Calibri", ...), for text fields to find at layout time.
// The stage owns one; a text field may also be given its own. It also reports, once each,
// the characters a font lacks and the font names nobody registered.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace platform {

class BitmapFont;

class FontRegistry {
public:
    using LogSink = std::function<void(const std::string& message)>;

    FontRegistry();

    // Replaces a font of the same name.
    void registerFont(const std::string& name, std::shared_ptr<BitmapFont> font);
    void unregisterFont(const std::string& name);
    std::shared_ptr<BitmapFont> find(std::string_view name) const;
    // Grows at every change, so text fields know to lay out again.
    std::uint64_t generation() const { return generation_; }

    // Where the reports go; the default writes to stderr.
    void setLogSink(LogSink sink) { sink_ = std::move(sink); }
    void reportMissingGlyph(const std::string& fontName, char32_t character) const;
    void reportMissingFont(const std::string& fontName) const;

private:
    std::unordered_map<std::string, std::shared_ptr<BitmapFont>> fonts_;
    std::uint64_t generation_ = 0;
    LogSink sink_;
    mutable std::set<std::pair<std::string, char32_t>> reportedGlyphs_;
    mutable std::set<std::string> reportedFonts_;
};

} // namespace platform
