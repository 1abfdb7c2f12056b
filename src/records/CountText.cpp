/*
 * Reads whole numbers strictly from text, giving nullopt instead of a partial or clamped value.
 */
#include "records/CountText.h"

#include <charconv>

namespace records {

namespace {
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}
} // namespace

std::optional<int> readCount(std::string_view text) {
    text = trimmed(text);
    // from_chars does not accept a leading plus, so "+5" needs it removed.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12a" stops early and an int overflow sets the error; both are refused.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<int> leadingCount(std::string_view text) {
    text = trimmed(text);
    // Without a blank, find gives npos and substr takes the whole text.
    return readCount(text.substr(0, text.find(' ')));
}

} // namespace records
