/*
 * Splits the backend's JSON string at its first underscore and tests the two halves; a malformed
 * answer gives false.
 */
#include "internetServices/VersionGate.h"

#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

namespace internetServices {

bool versionBlocks(std::string_view answer, long long appVersion) {
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (!parsed.is_string()) return false;
    const std::string& text = parsed.get_ref<const std::string&>();
    const auto underscore = text.find('_');
    if (underscore == std::string::npos || underscore == 0) return false;
    long long newest = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + underscore, newest);
    // from_chars stops at the first character that is no digit, so "12x_c" fails the end test;
    // "12_c" blocks version 11 but not 12.
    if (error != std::errc() || end != text.data() + underscore) return false;
    return newest > appVersion && text.substr(underscore + 1) == "c";
}

} // namespace internetServices
