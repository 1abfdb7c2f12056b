#pragma once

// How the developer desk reads a confirmed input: the whole text as a decimal number (blanks
// around it allowed), taken as degrees and turned into radians when the input asks for it.
// Anything else is no number, and the property keeps its value.

#include <cmath>
#include <charconv>
#include <numbers>
#include <optional>
#include <string_view>

namespace core {

inline std::optional<double> deskNumber(std::string_view text, bool useDegtoRad) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return useDegtoRad ? value * std::numbers::pi / 180.0 : value;
}

} // namespace core
