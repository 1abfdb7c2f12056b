/*
 * Sells units of one booster for coins, in a window made afresh on each open. open prices the five
 * rows from the balance table and writes price and units into them as text; a tap on a row brings
 * those texts back to buy, which checks the wallet, records the offer, takes the coins and adds
 * the units.
 */
#include "gui/meta/WIN_Booster.h"

#include <cmath>

#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/meta/CountText.h"
#include "gui/meta/Wallet.h"
#include "platform/display/Sprite.h"
#include "records/Configurator.h"

namespace gui {

// The registered close operation captures this object, so it must not outlive it.
WIN_Booster::~WIN_Booster() {
    if (window_) context_.gui.kit.native.removeCloseOperation(kScreen);
}

int WIN_Booster::price(const records::Configurator& balance, int num, int units) {
    const nlohmann::json& table = balance.data();
    const auto prices = table.find("game_booster");
    if (prices == table.end() || !prices->is_array() || num < 0 || static_cast<std::size_t>(num) >= prices->size() ||
        !(*prices)[static_cast<std::size_t>(num)].is_number()) {
        return 0;
    }
    // Rounding down comes after the multiplication: at a unit price of 12.5, three units cost 37,
    // not three times 12.
    return static_cast<int>(std::floor((*prices)[static_cast<std::size_t>(num)].get<double>() * units));
}

void WIN_Booster::open(int num) {
    boosterNum = num;
    // Reopening drops the previous window first, so two booster windows never stand on the same
    // level.
    if (window_) window_->removeFromParent(true);
    window_ = std::make_shared<GUI_Window>(context_.gui, 900, 1000, context_.text("BOOSTER_HEADER"), "up", kScreen);
    rows_ = std::make_shared<platform::Sprite>();
    window_->addChild(rows_);
    const std::string picture = "booster" + std::to_string(num + 1);
    for (int i = 0; i < kRows; ++i) {
        const int units = i + 1;
        rows_->addChild(std::make_shared<GUI_Exchanger>(
            context_.gui.kit, kRowX, kFirstRowY + kRowStep * static_cast<float>(i), "resource_gameCoins",
            std::to_string(price(context_.balance, num, units)), picture, std::to_string(units),
            [this](const ExchangeTap& tap) { buy(tap); }, ""));
    }
    GUI_Exchanger::shareOnePriceSize(*rows_);
    context_.gui.kit.native.setCloseOperation(kScreen, [this] { close(); });
    window_->open();
}

void WIN_Booster::close() {
    if (window_) window_->close("level", true);
}

void WIN_Booster::buy(const ExchangeTap& tap) {
    const auto cost = readCount(tap.giveCount);
    const auto units = readCount(tap.getCount);
    // A slot without a price shows 0, and this check keeps such a row from giving units for
    // nothing.
    if (!cost || !units || *cost <= 0) return;
    if (coins_.balance() < *cost) {
        // The coins window opens from the callback of this window's close. boosterNum stays as it
        // is, so the same slot can be opened again on return.
        window_->close("game", false, [this] {
            if (openGameCoins) openGameCoins(kScreen);
        });
        return;
    }
    context_.record.offer({{"type", "boosters"},
                           {"booster", boosterNum},
                           {"gameCoins", *cost},
                           {"maxLvl", context_.record.maxLvl()},
                           {"curLvl", context_.record.currentLevel()}});
    context_.gui.animations.getReward("booster" + std::to_string(boosterNum + 1), tap.point, *units);
    coins_.minus(*cost);
    if (ShopSeam* seam = context_.seams.shop) seam->addAmount(boosterNum, *units);
}

} // namespace gui
