#pragma once

// The meta-game's wallets, energy and resource bar in one object for the game root to own:
// the gold, coins and keys wallets with the coins and gold windows, energy with its window, and
// the resource bar. It wires them to each other (the hand-overs between the windows, the
// balance bar's totals) and holds the seams to other features, which the game root plugs in:
//
//   gui::MetaGame meta(kit, {user.userData, recordWrites}, effectsRandom, configurators.balance);
//   meta.seams.net = &net; // a NetSeam over the server's `online`
//   user.setGoldCredit([&](int64_t n) { meta.premCoins.plus(static_cast<int>(n)); });
//   hooks.buildResourceBar = [&] { meta.shop.createWidget(); };

#include "gui/meta/MetaContext.h"
#include "gui/meta/MetaRecord.h"
#include "gui/meta/MetaSeams.h"
#include "gui/meta/RewardGrant.h"
#include "gui/meta/WIN_Booster.h"
#include "gui/meta/WIN_DailyBonus.h"
#include "gui/meta/WIN_Energy.h"
#include "gui/meta/WIN_GameCoins.h"
#include "gui/meta/WIN_Lottery.h"
#include "gui/meta/WIN_PremCoins.h"
#include "gui/meta/WIN_Shop.h"

namespace gui {

class MetaGame {
public:
    MetaGame(GuiKit& gui, MetaRecord record, platform::Random& random, const records::Configurator& balance,
             const records::Configurator& daily);
    MetaGame(const MetaGame&) = delete;
    MetaGame& operator=(const MetaGame&) = delete;

    MetaRecord record;
    MetaSeams seams;
    // What every meta-game window is given, for features that build rows for them (the ads).
    MetaContext& context() { return context_; }

private:
    MetaContext context_;

public:
    WIN_PremCoins premCoins;
    WIN_GameCoins gameCoins;
    WIN_Lottery lottery;
    WIN_Energy energy;
    WIN_Shop shop;
    // The grant of reward codes (daily rewards, mystery boxes, packs).
    RewardGrant grants;
    WIN_DailyBonus dailyBonus;
    WIN_Booster booster;

    // The store has answered: a waiting shop opens, else a waiting gold window.
    void storeReady();
};

} // namespace gui
