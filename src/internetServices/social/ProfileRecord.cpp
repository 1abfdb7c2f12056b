/*
 * Parses a profile answer and copies its usable fields into the player record, one field at a
 * time, so a bad field does not stop the others. Social ids pass through socialIdOf, which also
 * serves the reading of invitation rewards.
 */
#include "internetServices/social/ProfileRecord.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "internetServices/social/PhotoAddress.h"

namespace internetServices::social {

using nlohmann::json;

std::optional<int64_t> socialIdOf(const json& value) {
    int64_t id = 0;
    if (value.is_number_unsigned()) {
        const auto raw = value.get<uint64_t>();
        // Unsigned values above the signed maximum would turn negative in the cast below.
        if (raw > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        id = static_cast<int64_t>(raw);
    } else if (value.is_number_integer()) {
        id = value.get<int64_t>();
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // This test is needed before from_chars, which would accept a minus sign or stop quietly
        // at a trailing letter. Leading zeros pass, so "007" gives 7.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (id <= 0) return std::nullopt;
    return id;
}

namespace {

void copyText(json& personal, const json& profile, const char* from, const char* to) {
    const auto found = profile.find(from);
    if (found != profile.end() && found->is_string()) personal[to] = *found;
}

// Returns a pointer into `profile`, valid only while that object lives and is unchanged; null when
// any level is missing or has another type.
const json* pictureUrl(const json& profile) {
    const auto picture = profile.find("picture");
    if (picture == profile.end() || !picture->is_object()) return nullptr;
    const auto data = picture->find("data");
    if (data == picture->end() || !data->is_object()) return nullptr;
    const auto url = data->find("url");
    return url != data->end() && url->is_string() ? &*url : nullptr;
}

} // namespace

ProfileStored storeProfile(json& record, std::string_view answer) {
    ProfileStored result;
    const json profile = json::parse(answer, nullptr, false);
    if (!record.is_object() || !profile.is_object()) return result;
    json& personal = record["personalInfo"];
    if (!personal.is_object()) personal = json::object();
    // The old id has to be read before the new one overwrites it; 0 stands for no usable earlier
    // id.
    if (const auto old = personal.find("facebook"); old != personal.end()) {
        result.previousSocialId = socialIdOf(*old).value_or(0);
    }

    if (const auto id = profile.find("id"); id != profile.end()) {
        if (const auto parsed = socialIdOf(*id)) personal["facebook"] = *parsed;
    }
    copyText(personal, profile, "name", "name");
    copyText(personal, profile, "email", "email");
    copyText(personal, profile, "gender", "gender");
    if (const json* url = pictureUrl(profile)) {
        personal["img"] = normalisePhotoAddress(url->get<std::string>());
    }
    if (const auto zone = profile.find("timezone"); zone != profile.end() && zone->is_number()) {
        const double hours = zone->get<double>();
        // The range is checked before the cast, which is undefined for values too large for the
        // integer. Truncation goes towards zero: 5.5 gives 5 and -3.5 gives -3.
        if (std::isfinite(hours) && std::abs(hours) <= 24) personal["timezone"] = static_cast<int64_t>(std::trunc(hours));
    }
    record["provider"] = "facebook";
    result.stored = true;
    return result;
}

} // namespace internetServices::social
