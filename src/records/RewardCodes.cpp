/*
 * Cuts a reward text into codes and reads one code into its kind and amount, so a caller with a
 * whole text runs splitCodes first and parseCode on each piece.
 */
#include "records/RewardCodes.h"

#include "records/CountText.h"

namespace records {

std::vector<std::string> splitCodes(const std::string& reward) {
    std::vector<std::string> codes;
    std::size_t from = 0;
    // A text ending in ", " brings from up to the size; the empty last piece is then dropped.
    while (from <= reward.size()) {
        const auto cut = reward.find(", ", from);
        const std::string code = reward.substr(from, cut == std::string::npos ? std::string::npos : cut - from);
        if (!code.empty()) codes.push_back(code);
        if (cut == std::string::npos) break;
        from = cut + 2;
    }
    return codes;
}

std::optional<RewardCode> parseCode(const std::string& code) {
    const auto cut = code.find('_');
    if (cut == std::string::npos) return std::nullopt;
    const auto amount = readCount(std::string_view(code).substr(cut + 1));
    if (!amount) return std::nullopt;
    return RewardCode{code.substr(0, cut), *amount};
}

} // namespace records
