#include "internetServices/location/MapPosition.h"

#include <charconv>

namespace internetServices {

namespace {

// The number written by the digits at the start of `text`, if any.
std::optional<int> leadingNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

} // namespace

std::optional<MapPosition> parsePosition(std::string_view text) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const std::string_view xPart = text.substr(0, cross);
    const std::string_view yPart = text.substr(cross + 1);
    // A sign is not a digit: "-5x3" is no position.
    if (xPart.empty() || xPart.front() == '-' || yPart.empty() || yPart.front() == '-') return std::nullopt;
    const auto x = leadingNumber(xPart);
    const auto y = leadingNumber(yPart);
    if (!x || !y) return std::nullopt;
    return MapPosition{*x, *y};
}

std::optional<NamedPosition> parseNamedPosition(std::string_view text) {
    const auto underscore = text.find('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const auto position = parsePosition(text.substr(underscore + 1));
    if (!position) return std::nullopt;
    return NamedPosition{std::string(text.substr(0, underscore)), *position};
}

} // namespace internetServices
