/*
 * Decides what the upgrade window offers and what a tap does. Both the rows and the tap take their
 * cost from `price`, so the sum shown and the sum checked agree for the same table. Nothing here
 * spends coins or raises a grade; the caller acts on the returned decision.
 */
#include "core/helper/HelperUpgrade.h"

#include <algorithm>
#include <array>

namespace core {

std::optional<int> HelperUpgrade::price(int grade, const std::vector<int>& heroUp) {
    if (grade < 1 || heroUp.empty()) return std::nullopt;
    // The empty table is ruled out above, as `size() - 1` would wrap around. With three entries,
    // grade 5 gives min(4, 2) = 2, the last entry.
    const std::size_t index = std::min(std::size_t(grade - 1), heroUp.size() - 1);
    return std::max(heroUp[index], 0);
}

std::vector<UpgradeRow> HelperUpgrade::rows(const std::vector<HelperGrade>& grades, int current,
                                            const std::vector<int>& heroUp) {
    std::vector<UpgradeRow> out;
    // Starts at 1 even for a negative `current`, since grade 0 has no price.
    for (int k = std::max(current + 1, 1); k < int(grades.size()); ++k) {
        const auto cost = price(k, heroUp);
        if (!cost) continue;
        const HelperGrade& grade = grades[std::size_t(k)];
        out.push_back({k, grade.activation, grade.power, *cost});
    }
    return out;
}

int HelperUpgrade::windowHeight(int higherGrades) {
    static constexpr std::array<int, 5> heights{517, 770, 950, 1130, 1320};
    if (higherGrades < 0) higherGrades = 0;
    if (higherGrades < int(heights.size())) return heights[std::size_t(higherGrades)];
    // Five rows give 600 + 180 * 4 + 150 + 30 = 1500.
    return FIRST_ROW_Y + ROW_STEP * (higherGrades - 1) + ROW_HEIGHT + BOTTOM_MARGIN;
}

UpgradeTap HelperUpgrade::tap(const HelperCharge& helper, int grade, const std::vector<int>& heroUp,
                              long long coins) {
    if (grade <= helper.grade || grade >= int(helper.grades.size())) return UpgradeTap::Refused;
    const auto cost = price(grade, heroUp);
    if (!cost) return UpgradeTap::Refused;
    return coins < *cost ? UpgradeTap::ShortOfCoins : UpgradeTap::Buy;
}

} // namespace core
