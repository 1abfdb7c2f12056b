/*
 * Draws a reward code by weight. drawTable gives the checked lists, drawBounds turns the chances
 * into a running sum, and entryAt finds the interval of a random number. choiceRandomReward joins
 * them and repeats the draw while isRedrawn refuses the code. Position ties everything together:
 * interval i belongs to chance i and name i.
 */
#include "gui/meta/LotteryDraw.h"

#include <cmath>

#include "records/TableChecks.h"

namespace gui::lottery {

std::vector<double> drawBounds(const std::vector<double>& chances) {
    std::vector<double> bounds{0.0};
    if (chances.empty()) return bounds;
    bounds.push_back(chances[0]);
    for (std::size_t i = 1; i < chances.size(); ++i) {
        // Rounding each sum to four decimals keeps floating-point error from piling up over the
        // entries. Chances 0.1, 0.2 and 0.7 give the bounds 0, 0.1, 0.3 and 1.
        bounds.push_back(std::floor(10000.0 * (chances[i] + bounds[i]) + 0.5) / 10000.0);
    }
    return bounds;
}

std::optional<std::size_t> entryAt(const std::vector<double>& bounds, double r) {
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        // The half-open test gives a number on a bound to the upper entry, and an entry with
        // chance 0 has an empty interval that no number can hit.
        if (bounds[i] <= r && r < bounds[i + 1]) return i;
    }
    return std::nullopt;
}

bool isRedrawn(const std::string& code, std::int64_t maxLvl) {
    // The kind is the part before the first underscore, or the whole code without one: "boost3_2"
    // gives "boost3".
    const std::string kind = code.substr(0, code.find('_'));
    if (kind == "boost1" || kind == "boost4") return true;
    if (kind == "boost3") return maxLvl <= 6;
    if (kind == "boost5") return maxLvl <= 17;
    if (kind == "boost2") return maxLvl <= 32;
    return false;
}

DrawTable drawTable(const nlohmann::json& balance) {
    // An empty problem text means the lists passed. The typed reads below throw on a wrong type,
    // so this check has to come first.
    if (!records::drawTableProblem(balance).empty()) return {};
    DrawTable table;
    for (const auto& name : balance["lottery_names"]) table.names.push_back(name.get<std::string>());
    for (const auto& chance : balance["lottery_chances"]) table.chances.push_back(chance.get<double>());
    return table;
}

std::optional<std::string> choiceRandomReward(const DrawTable& table, std::int64_t maxLvl,
                                              const std::function<double()>& next) {
    if (table.names.size() != table.chances.size()) return std::nullopt;
    // Looks for at least one entry that can be both hit and kept. At level 6 a table whose only
    // chance lies on a "boost3" code stops here, as does an empty table.
    bool reachable = false;
    for (std::size_t i = 0; i < table.names.size(); ++i) {
        if (table.chances[i] > 0.0 && !isRedrawn(table.names[i], maxLvl)) reachable = true;
    }
    if (!reachable) return std::nullopt;
    const std::vector<double> bounds = drawBounds(table.chances);
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const auto entry = entryAt(bounds, next());
        // A number beyond the last bound ends the box without a reward; it is not drawn again.
        // This happens when the chances add up to less than 1.
        if (!entry) return std::nullopt;
        const std::string& code = table.names[*entry];
        if (!isRedrawn(code, maxLvl)) return code;
    }
    return std::nullopt;
}

} // namespace gui::lottery
