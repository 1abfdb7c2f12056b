/*
 * Builds the meta-game windows and connects them through callbacks, so that they can open each
 * other without holding references both ways. Members are constructed in the order the class
 * declares them, and later ones take wallets or windows of earlier ones, so that order must follow
 * these dependencies. The callbacks capture this object, which therefore has to stay in place and
 * outlive their use, including the balance source given to the kit.
 */
#include "gui/meta/MetaGame.h"

#include "gui/GuiKit.h"

namespace gui {

MetaGame::MetaGame(GuiKit& gui, MetaRecord metaRecord, platform::Random& random, const records::Configurator& balance,
                   const records::Configurator& daily)
    : record(std::move(metaRecord)),
      context_{gui, record, random, balance, seams},
      premCoins(context_),
      gameCoins(context_, premCoins.wallet),
      lottery(context_, gameCoins.wallet),
      energy(context_, premCoins.wallet),
      shop(context_, premCoins, gameCoins, lottery, energy),
      grants({gameCoins.wallet, premCoins.wallet, lottery.wallet, gui.animations}),
      dailyBonus(context_, daily, grants),
      booster(context_, gameCoins.wallet) {
    booster.openGameCoins = [this](const std::string& from) { gameCoins.open(from); };
    gameCoins.openShop = [this] { shop.open(); };
    // The seam is looked up at each grant because it is plugged in after construction. Without one
    // the units are dropped.
    grants.addAmount = [this](int slot, int units) {
        if (ShopSeam* seam = seams.shop) seam->addAmount(slot, units);
    };
    lottery.grants = &grants;
    lottery.openGameCoins = [this](const std::string& from) { gameCoins.open(from); };
    dailyBonus.secretDraw = [this](platform::DisplayObject& from) { lottery.choiceRandomReward(from, true); };
    // Coins and energy share this way into the gold window; the close callback is moved along to
    // it.
    auto handOver = [this](const std::string& from, WIN_PremCoins::CloseCaller closeCaller) {
        premCoins.open(from, std::move(closeCaller));
    };
    gameCoins.openPrem = handOver;
    energy.openPrem = handOver;
    // The way back passes the window's own stored bubble, so it reopens with the origin it was
    // opened from.
    premCoins.reopenGameCoins = [this] { gameCoins.open(gameCoins.bubble); };
    premCoins.reopenEnergy = [this] { energy.open(energy.bubble); };

    auto refresh = [&gui] { gui.windows.refreshBalance(); };
    premCoins.wallet.outputs.refreshBalanceBar = refresh;
    gameCoins.wallet.outputs.refreshBalanceBar = refresh;
    // The totals are fetched from the wallets on every request, so the bar holds no copy that
    // could go stale.
    gui.windows.setBalanceSource([this] {
        return BalanceTotals{gameCoins.wallet.balance(), premCoins.wallet.balance()};
    });
}

void MetaGame::storeReady() {
    // A waiting shop goes first, and the gold window is then not told.
    if (shop.isWait4Init) {
        shop.storeReady();
    } else {
        premCoins.storeReady();
    }
    // Both waits end whichever window was served, so a later answer from the store cannot open the
    // shop for an old request.
    shop.isWait4Init = false;
    premCoins.isWait4Init = false;
}

} // namespace gui
