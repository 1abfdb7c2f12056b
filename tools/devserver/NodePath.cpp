/*
 * Turns raw request text into checked database paths and decoded query values. parseTarget cuts a
 * target at its first "?" and runs query keys and values through percentDecode, while the path
 * stays encoded. parseNodePath expects decoded text and has isNodeComponent judge the parts
 * between slashes. Malformed input gives an empty optional, and no state is kept between calls.
 */
#include "NodePath.h"

namespace devserver {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text: "%4" at the end is refused, "%41" (size 3, i =
            // 0) passes.
            if (i + 2 >= text.size()) return std::nullopt;
            int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            // Decoded output is not scanned again, so "%2541" becomes "%41", not "A".
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

bool isNodeComponent(std::string_view component) {
    if (component.empty()) return false;
    for (char c : component) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<NodePath> parseNodePath(std::string_view path) {
    NodePath components;
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Empty parts are refused too, so "", "/a", "a//b" and "a/b/" all fail; in the last, start
        // equals the size and substr gives an empty part.
        if (!isNodeComponent(part)) return std::nullopt;
        components.emplace_back(part);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return components;
}

std::string joinNodePath(const NodePath& path) {
    std::string out;
    for (const auto& part : path) {
        if (!out.empty()) out += '/';
        out += part;
    }
    return out;
}

std::optional<Target> parseTarget(std::string_view target) {
    Target out;
    std::size_t question = target.find('?');
    out.path = std::string(target.substr(0, question));
    if (question == std::string_view::npos) return out;
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        // Pairs are split before decoding, so an encoded "%26" or "%3D" stays inside its key or
        // value.
        std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (pair.empty()) continue;
        std::size_t equals = pair.find('=');
        auto key = percentDecode(pair.substr(0, equals), true);
        auto value = percentDecode(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1), true);
        if (!key || !value) return std::nullopt;
        out.query[*key] = *value;
    }
    return out;
}

} // namespace devserver
