#pragma once

// The plain rules of configurators: when a stored or listed version wins, and what a downloaded
// table must look like before it may replace the one in force.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace records {

// The `v` of a table as a number; nothing when it has none or it is not a number.
std::optional<double> tableVersion(const nlohmann::json& table);

// True when the version node's answer text is a number greater than `current`. "null" (no node),
// an equal or lower number and anything that is not a number all say no.
bool isListedVersionNewer(double current, std::string_view answer);

// Why `table` cannot serve as a configurator, or "" when it can: it must be a JSON object with a
// numeric `v`.
std::string configuratorProblem(const nlohmann::json& table);

// True when a stored object at `name` stands back for the default: `name` lies under
// "configurators/", the stored object has a `v`, and that `v` is not greater than the default's.
// The player record (no `v`) and the version files under "map/" always load as stored.
bool defaultWinsOverStored(const nlohmann::json& stored, const nlohmann::json& defaultData, std::string_view name);

} // namespace records
