#pragma once

// Counts that reach the wallets as texts (the counts shown on an exchange row, a backend
// answer): a decimal whole number, with blanks allowed around it. Anything else is no count.

#include <optional>
#include <string_view>

namespace records {

std::optional<int> readCount(std::string_view text);

// The whole number before the first blank of a text such as "1 ч." (hours of unlimited energy).
std::optional<int> leadingCount(std::string_view text);

} // namespace records
