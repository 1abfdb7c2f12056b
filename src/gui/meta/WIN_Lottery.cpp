#include "gui/meta/WIN_Lottery.h"

namespace gui {

bool WIN_Lottery::keysMinus(int n, const std::function<void()>& result) {
    if (wallet.balance() < n) {
        context_.toast("KEYS_ERROR");
        return false;
    }
    wallet.minus(n, result);
    return true;
}

} // namespace gui
