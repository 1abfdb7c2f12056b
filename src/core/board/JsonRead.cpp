/*
 * Reads loosely typed JSON values without throwing on a missing or mistyped one. member yields a
 * pointer, null when the key is absent, and the readers accept that null, so a lookup can be
 * passed straight into them. They answer with an empty optional, which wholeOr and textOr replace
 * by the caller's fallback.
 */
#include "core/board/JsonRead.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace core::json_read {

bool truthy(const nlohmann::json* value) {
    if (value == nullptr) return false;
    switch (value->type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded: return false;
    case nlohmann::json::value_t::boolean: return value->get<bool>();
    case nlohmann::json::value_t::number_integer: return value->get<long long>() != 0;
    case nlohmann::json::value_t::number_unsigned: return value->get<unsigned long long>() != 0;
    case nlohmann::json::value_t::number_float: {
        double d = value->get<double>();
        return d != 0 && !std::isnan(d);
    }
    case nlohmann::json::value_t::string: return !value->get_ref<const std::string&>().empty();
    // Arrays and objects count as true even when empty.
    default: return true;
    }
}

const nlohmann::json* member(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // The pointer refers into the object itself, so it must not outlive that object or a change to
    // it.
    return it == object.end() ? nullptr : &*it;
}

std::optional<int> wholeNumber(const nlohmann::json* value) {
    if (value == nullptr) return std::nullopt;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (value->is_number_integer() || value->is_number_unsigned()) {
        // The library's integer test also holds for unsigned values, so these are split off here
        // and compared unsigned; read as signed, a huge one could turn negative and pass the range
        // check.
        if (value->is_number_unsigned()) {
            auto u = value->get<unsigned long long>();
            if (u > static_cast<unsigned long long>(hi)) return std::nullopt;
            return int(u);
        }
        auto i = value->get<long long>();
        if (double(i) < lo || double(i) > hi) return std::nullopt;
        return int(i);
    }
    if (value->is_number_float()) {
        double d = value->get<double>();
        // A float passes only when it has no fraction: 3.0 gives 3, while 3.5 gives nothing.
        if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return std::nullopt;
        return int(d);
    }
    return std::nullopt;
}

std::optional<double> numberOrNumericText(const nlohmann::json* value) {
    if (value == nullptr) return std::nullopt;
    if (value->is_number()) {
        double d = value->get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (!value->is_string()) return std::nullopt;
    const std::string& s = value->get_ref<const std::string&>();
    std::size_t begin = s.find_first_not_of(" \t");
    std::size_t end = s.find_last_not_of(" \t");
    if (begin == std::string::npos) return std::nullopt;
    const char* first = s.data() + begin;
    const char* last = s.data() + end + 1;
    // from_chars does not accept a leading plus sign, so it is skipped by hand.
    if (*first == '+') ++first;
    double d = 0;
    auto [ptr, ec] = std::from_chars(first, last, d);
    // The whole trimmed text must be consumed, so " 1.5 " gives 1.5 but "12px" gives nothing. The
    // finite test is needed because from_chars also parses "inf" and "nan".
    if (ec != std::errc() || ptr != last || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<std::string> text(const nlohmann::json* value) {
    if (value == nullptr || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

int wholeOr(const nlohmann::json* value, int fallback) { return wholeNumber(value).value_or(fallback); }

std::string textOr(const nlohmann::json* value, std::string_view fallback) {
    auto t = text(value);
    return t ? *t : std::string(fallback);
}

} // namespace core::json_read
