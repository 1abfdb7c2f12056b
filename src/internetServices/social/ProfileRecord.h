#pragma once

// The social profile answer ("me" with id, name, picture, email, gender, timezone) stored into the
// player record. Only the fields present and of a usable type are taken; a missing one leaves its
// record member as it was.

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace internetServices::social {

struct ProfileStored {
    bool stored = false;           // false: the answer was not a JSON object; the record is unchanged
    int64_t previousSocialId = 0;  // `facebook` of `personalInfo` before the answer
};

// Stores the profile into `record` (its `personalInfo` and `provider`). The social id, sent as
// digits text or a number, becomes a 64-bit whole number; a fractional time zone is cut to its
// whole hours; the picture's address is normalised for the photo cache.
ProfileStored storeProfile(nlohmann::json& record, std::string_view answer);

// A social id given as a whole number or as digits text; none for anything else (signs, letters,
// a value beyond 64 bits, 0).
std::optional<int64_t> socialIdOf(const nlohmann::json& value);

} // namespace internetServices::social
