#pragma once

// Reward codes "<kind>_<amount>" as the daily table, the mystery boxes and the store's product
// list give them; read here so that the store's list check and the shop's windows agree.

#include <optional>
#include <string>
#include <vector>

namespace records {

struct RewardCode {
    std::string kind;
    int amount = 0;
};

// A pack's reward text: codes joined by ", ".
std::vector<std::string> splitCodes(const std::string& reward);
// "<kind>_<amount>"; nothing when the amount is no whole number.
std::optional<RewardCode> parseCode(const std::string& code);

} // namespace records
