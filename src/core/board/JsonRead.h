#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace core::json_read {

// Truthiness of a switch as the level files mean it: absent, null, false, 0, NaN and the
// empty text are off; everything else (any other number or text, lists, objects) is on.
bool truthy(const nlohmann::json* value);

// The member `key` of an object, or null when `object` is no object or lacks the key.
const nlohmann::json* member(const nlohmann::json& object, std::string_view key);

// A whole number: an integer, or a real with no fraction that fits an int.
std::optional<int> wholeNumber(const nlohmann::json* value);
// A number, or a text that reads entirely as a finite number.
std::optional<double> numberOrNumericText(const nlohmann::json* value);
std::optional<std::string> text(const nlohmann::json* value);

int wholeOr(const nlohmann::json* value, int fallback);
std::string textOr(const nlohmann::json* value, std::string_view fallback = {});

} // namespace core::json_read
