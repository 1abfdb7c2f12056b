/*
 * Computes the shop's layout, pictures and arrow colours from plain values, with no display
 * objects involved.
 */
#include "gui/meta/ShopRules.h"

namespace gui::shop {

TabView tabView(Tab tab, int rows) {
    const int index = static_cast<int>(tab);
    TabView view;
    // Moves the container left by whole columns: Packs, index 2, gives -1800, which brings the
    // column at 1800 to 0.
    view.x = -kColumnStep * static_cast<float>(index);
    view.scrollOn = rows >= (tab == Tab::Packs ? 4 : 5);
    view.band = tab == Tab::Packs ? 655.0f : 680.0f;
    return view;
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

// For k = 2 the change comes at day 14.
std::uint32_t arrowColor(int k, int currentDay) { return currentDay >= 7 * k ? kArrowReached : kArrowAhead; }

} // namespace gui::shop
