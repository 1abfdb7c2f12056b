#include "gui/meta/ShopRules.h"

#include "gui/meta/CountText.h"

namespace gui::shop {

TabView tabView(Tab tab, int rows) {
    const int index = static_cast<int>(tab);
    TabView view;
    view.x = -kColumnStep * static_cast<float>(index);
    view.scrollOn = rows >= (tab == Tab::Packs ? 4 : 5);
    view.band = tab == Tab::Packs ? 655.0f : 680.0f;
    return view;
}

std::vector<std::string> splitCodes(const std::string& reward) {
    std::vector<std::string> codes;
    std::size_t from = 0;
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

std::string kindPicture(const std::string& kind) {
    if (kind == "keys") return "resource_key";
    if (kind == "game") return "resource_gameCoins";
    if (kind == "prem") return "resource_premCoins";
    if (kind.size() == 6 && kind.starts_with("boost") && kind[5] >= '1' && kind[5] <= '5') {
        return std::string("booster") + kind[5];
    }
    return "resource_premCoins_inactive";
}

std::uint32_t arrowColor(int k, int currentDay) { return currentDay >= 7 * k ? kArrowReached : kArrowAhead; }

} // namespace gui::shop
