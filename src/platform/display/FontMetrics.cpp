/*
 * Reads a BMFont text descriptor into tables of pages, glyphs and kerning pairs, and answers
 * lookups from them. parse takes the text line by line: splitLine breaks a line into a tag and raw
 * strings, and LineReader turns those into checked numbers, throwing a FontError that names the
 * line. Checks that need the whole descriptor wait until the last line is read. A font is
 * therefore returned complete or not at all, while glyph and kerning report a missing entry by
 * null or zero.
 */
#include "platform/display/FontMetrics.h"

#include <charconv>
#include <cmath>

namespace platform {

namespace {

// One descriptor line: its tag and its key=value pairs (values may be quoted and hold blanks).
struct Line {
    std::string tag;
    // The transparent comparison lets find and count take a string_view key without building a
    // string.
    std::map<std::string, std::string, std::less<>> values;
};

// Never fails: "char id=65 x=2" gives the tag "char" with id "65" and x "2", and whether the
// values make sense is decided by the reader. A carriage return counts as a blank, so Windows line
// ends do no harm.
Line splitLine(std::string_view text) {
    Line line;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    };
    skipBlanks();
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') line.tag.push_back(text[i++]);
    while (true) {
        skipBlanks();
        if (i >= text.size()) break;
        std::string key;
        while (i < text.size() && text[i] != '=' && text[i] != ' ' && text[i] != '\t') key.push_back(text[i++]);
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            // Inside quotes blanks belong to the value, as in a face name of two words. There are
            // no escapes, and a missing closing quote takes the rest of the line.
            if (i < text.size() && text[i] == '"') {
                ++i;
                while (i < text.size() && text[i] != '"') value.push_back(text[i++]);
                if (i < text.size()) ++i;
            } else {
                while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r')
                    value.push_back(text[i++]);
            }
        }
        // A key without "=" is stored with an empty value, and a repeated key keeps its last one.
        line.values[key] = value;
    }
    return line;
}

// Holds a reference to the line, which must outlive it; in parse both last for one round of the
// loop.
class LineReader {
public:
    LineReader(const Line& line, int number) : line_(line), number_(number) {}

    // from_chars ignores the locale, so the decimal point is a point everywhere. It stops at the
    // first character it can't use, so the end is compared as well: "12px" fails instead of
    // reading as 12. It also accepts "inf" and "nan", which isfinite turns away.
    float number(std::string_view key) const {
        auto it = line_.values.find(key);
        if (it == line_.values.end()) fail("missing " + std::string(key));
        const std::string& text = it->second;
        float value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            fail("'" + std::string(key) + "' is not a number: \"" + text + "\"");
        return value;
    }
    // The fallback stands in for a missing key only; a value that is present but malformed still
    // fails.
    float numberOr(std::string_view key, float fallback) const {
        return line_.values.count(key) ? number(key) : fallback;
    }
    std::string text(std::string_view key) const {
        auto it = line_.values.find(key);
        return it == line_.values.end() ? std::string() : it->second;
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw FontError("font descriptor line " + std::to_string(number_) + " (" + line_.tag + "): " + what);
    }

private:
    const Line& line_;
    int number_;
};

// Going through float loses nothing, since it holds whole numbers exactly up to 16777216, well
// above the limit of 1114111. A fraction such as 65.5 is refused.
char32_t codePoint(const LineReader& reader, std::string_view key) {
    float value = reader.number(key);
    if (value < 0 || value > 0x10FFFF || value != std::floor(value)) reader.fail("bad character id");
    return static_cast<char32_t>(value);
}

} // namespace

FontMetrics FontMetrics::parse(std::string_view descriptor) {
    FontMetrics font;
    bool sawInfo = false, sawCommon = false;
    int number = 0;
    std::size_t start = 0;
    while (start < descriptor.size()) {
        std::size_t end = descriptor.find('\n', start);
        if (end == std::string_view::npos) end = descriptor.size();
        // Counts from 1 and includes blank lines, so the number in an error matches the one a text
        // editor shows.
        ++number;
        Line line = splitLine(descriptor.substr(start, end - start));
        // Steps over the newline. For a last line without one this goes past the end, which
        // finishes the loop.
        start = end + 1;
        LineReader reader(line, number);
        if (line.tag == "info") {
            sawInfo = true;
            font.face_ = reader.text("face");
            font.size_ = std::fabs(reader.number("size")); // negative sizes mean "match character height"
        } else if (line.tag == "common") {
            sawCommon = true;
            font.lineHeight_ = reader.number("lineHeight");
            // Must come after lineHeight is read, as that is the fallback.
            font.base_ = reader.numberOr("base", font.lineHeight_);
            if (font.lineHeight_ <= 0) reader.fail("lineHeight must be positive");
        } else if (line.tag == "page") {
            float id = reader.number("id");
            if (id < 0 || id > 255 || id != std::floor(id)) reader.fail("bad page id");
            auto index = static_cast<std::size_t>(id);
            // Pages may come in any order: naming page 2 first leaves 0 and 1 as empty names, to
            // be filled by later lines.
            if (font.pages_.size() <= index) font.pages_.resize(index + 1);
            font.pages_[index] = reader.text("file");
            if (font.pages_[index].empty()) reader.fail("page without a file");
        } else if (line.tag == "char") {
            Glyph g;
            g.id = codePoint(reader, "id");
            g.x = reader.number("x");
            g.y = reader.number("y");
            g.width = reader.number("width");
            g.height = reader.number("height");
            g.xOffset = reader.numberOr("xoffset", 0);
            g.yOffset = reader.numberOr("yoffset", 0);
            g.xAdvance = reader.number("xadvance");
            g.page = static_cast<int>(reader.numberOr("page", 0));
            if (g.width < 0 || g.height < 0) reader.fail("negative glyph size");
            // A second line for the same character replaces the first.
            font.glyphs_[g.id] = g;
        } else if (line.tag == "kerning") {
            // The pair is ordered, so "AV" and "VA" are separate entries.
            font.kernings_[{codePoint(reader, "first"), codePoint(reader, "second")}] = reader.number("amount");
        } else if (line.tag.empty() || line.tag == "chars" || line.tag == "kernings") {
            // counts only; the lines themselves are what counts
        } else {
            reader.fail("unknown line; is this a BMFont text descriptor?");
        }
    }
    if (!sawInfo || !sawCommon) throw FontError("font descriptor lacks its info or common line");
    if (font.size_ <= 0) throw FontError("font descriptor: size must be positive");
    if (font.pages_.empty()) throw FontError("font descriptor names no page");
    // Done after the loop because a page line may follow the glyphs that use it. An unfilled page
    // number is an error only if a glyph refers to it. The range is tested first, so the name
    // lookup stays within the list.
    for (const auto& [id, g] : font.glyphs_) {
        if (g.page < 0 || static_cast<std::size_t>(g.page) >= font.pages_.size() || font.pages_[g.page].empty())
            throw FontError("font descriptor: glyph " + std::to_string(id) + " is on a page that is not listed");
    }
    return font;
}

// The pointer leads into this font's own table, so it must not be kept longer than the font.
const Glyph* FontMetrics::glyph(char32_t id) const {
    auto it = glyphs_.find(id);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// Zero means no adjustment, so a caller can add the result without asking whether the pair is
// listed.
float FontMetrics::kerning(char32_t first, char32_t second) const {
    if (kernings_.empty()) return 0.0f;
    auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0.0f : it->second;
}

} // namespace platform
