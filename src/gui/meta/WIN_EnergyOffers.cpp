// The energy window of WIN_Energy: its offers, their purchases, the return by `bubble` and ASK.

#include "gui/meta/WIN_Energy.h"

#include "gui/GUI_Button.h"
#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Text.h"
#include "gui/PillCaption.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/meta/CountText.h"
#include "gui/meta/Wallet.h"

namespace gui {

// Called from open while window_ is still null, so the window is made once and reused. rows_ is a
// layer of its own so that addOffers can clear the offers without removing the header or the ask
// button.
void WIN_Energy::build() {
    const KitServices& kit = context_.gui.kit;
    window_ = std::make_shared<GUI_Window>(context_.gui, 900, 900, context_.text("ENERGY_HEADER"), "up", kScreen);
    rows_ = std::make_shared<platform::Sprite>();
    window_->addChild(rows_);
    auto caption = PillCaption::make(kit, "button_blue_l", context_.text("ENERGY_ASKFRIEND"), 70);
    ask_ = std::make_shared<GUI_Button>(kit, 200.0f, 715.0f, "button_blue_l", [this] { ask(); }, caption);
    window_->addChild(ask_);
    context_.gui.kit.native.setCloseOperation(kScreen, [this] { close(); });
}

void WIN_Energy::open(const std::string& fromWindow) {
    // Set first, because returnAfterGain and close pick the next screen from it.
    bubble = fromWindow;
    if (!window_) build();
    addOffers();
    window_->open();
}

// One y runs through the ad row, the unit rows and the unlimited rows, so the blocks follow each
// other without gaps. With an ad row and three unit rows, the ad stands at kFirstRowY, units[1]
// and units[2] one and two steps lower, and the unlimited rows start at three steps.
void WIN_Energy::addOffers() {
    if (!rows_) return;
    rows_->removeChildren(true);
    const KitServices& kit = context_.gui.kit;
    float y = kFirstRowY;
    std::size_t first = 0;
    if (context_.seams.energyOffer()) {
        auto adRow = context_.seams.ads->newADSOffer(kRowX, y, "resource_energy", adReward(context_.balance, "energy"),
                                              [this] { adsReward(); });
        // A null row leaves `first` at 0, and the table is then shown in full.
        if (adRow) {
            rows_->addChild(std::move(adRow));
            y += kRowStep;
            first = 1; // the ad row takes the place of the table's first row
        }
    }
    const auto units = exchangeRows(context_.balance, "prem_energyCoins");
    for (std::size_t i = first; i < units.size(); ++i, y += kRowStep) {
        rows_->addChild(std::make_shared<GUI_Exchanger>(
            kit, kRowX, y, "resource_premCoins", std::to_string(units[i].give), "resource_energy",
            std::to_string(units[i].get), [this](const ExchangeTap& tap) { buyEnergy(tap); }, units[i].extra));
    }
    for (const ExchangeRow& row : exchangeRows(context_.balance, "prem_energyUnlimitTime")) {
        rows_->addChild(std::make_shared<GUI_Exchanger>(
            kit, kRowX, y, "resource_premCoins", std::to_string(row.give), "resource_energy",
            std::to_string(row.get) + " " + context_.text("ENERGY_HOURS"), [this](const ExchangeTap& tap) { buyUnlimited(tap); }, row.extra));
        y += kRowStep;
    }
}

void WIN_Energy::adsReward() {
    plus(adReward(context_.balance, "energy"));
    returnAfterGain();
}

// True tells the caller to stop. A balance equal to the price is enough: 10 gold pays a price of
// 10. When openPrem is not set, the purchase is still refused, but without a message.
bool WIN_Energy::shortOfGold(int price) {
    if (gold_.balance() >= price) return false;
    if (!context_.seams.isOnline()) {
        context_.toast("GOLD_ERROR");
    } else if (openPrem) {
        // The gold window receives the closing step as a callback instead of this window closing
        // here, so the energy window can stay in front when gold cannot be offered.
        openPrem(kScreen, [this](std::function<void()> then) { window_->close("prem", false, then); });
    }
    return true;
}

void WIN_Energy::buyEnergy(const ExchangeTap& tap) {
    const auto price = readCount(tap.giveCount);
    const auto units = readCount(tap.getCount);
    if (!price || !units) {
        context_.logError("energy window: a row's counts are no whole numbers");
        return;
    }
    // Tested before the gold, so a player who cannot use more energy is not sent to the gold
    // window first.
    if (energy() >= maxEnergy || unlimited) {
        context_.toast("ENERGY_ERROR");
        return;
    }
    // Up to here nothing has been recorded or debited, so each refusal leaves both balances as
    // they were.
    if (shortOfGold(*price)) return;
    context_.record.offer(
        {{"type", "energy"}, {"premCoins", *price}, {"energy", *units}, {"curLvl", context_.record.currentLevel()}});
    context_.gui.animations.getReward("resource_energy", tap.point, *units);
    gold_.minus(*price);
    plus(*units);
    returnAfterGain();
}

void WIN_Energy::buyUnlimited(const ExchangeTap& tap) {
    const auto price = readCount(tap.giveCount);
    // The row's text is a number, a space and the ENERGY_HOURS text, so readCount does not fit
    // here; leadingCount takes the number in front.
    const auto hours = leadingCount(tap.getCount);
    if (!price || !hours) {
        context_.logError("energy window: an unlimited row's counts are no whole numbers");
        return;
    }
    // The new end is counted from now and not from a running end, so a purchase during an
    // unlimited period would overwrite the time left. Full energy is no obstacle here, unlike in
    // buyEnergy.
    if (unlimited) {
        context_.toast("ENERGY_ERROR");
        return;
    }
    if (shortOfGold(*price)) return;
    context_.record.offer({{"type", "energy"},
                           {"premCoins", *price},
                           {"energy", std::to_string(*hours) + kRecordHoursSuffix},
                           {"curLvl", context_.record.currentLevel()}});
    context_.gui.animations.getReward("resource_energy", tap.point, *hours);
    gold_.minus(*price);
    // Holds the end as a point in time: 2 hours give now + 2 * hourMillis. The value is written
    // straight into userData, hence the save() that follows.
    context_.record.userData["energyUnlimit"] = context_.now() + *hours * energy::hourMillis;
    context_.record.save();
    check();
    returnAfterGain();
}

// Moves on just for "preWin" and "loseWin"; for other callers the window stays open and the player
// can buy again. The lambdas test `windows` when they run, not when they are made.
void WIN_Energy::returnAfterGain() {
    if (bubble == "preWin") {
        window_->close("preWin", false, [this] {
            if (context_.seams.windows) context_.seams.windows->openLevelStart();
        });
    } else if (bubble == "loseWin") {
        window_->close("level", true, [this] {
            if (context_.seams.windows) context_.seams.windows->restartLevel();
        });
    }
}

// Differs from returnAfterGain: leaving without a gain sends "loseWin" back to the lose window
// instead of restarting the level, and "preWin" goes to the map like the rest.
void WIN_Energy::close() {
    if (!window_) return;
    if (bubble == "loseWin") {
        window_->close("loseWin", false, [this] {
            if (context_.seams.windows) context_.seams.windows->openLose();
        });
    } else {
        window_->close("map", true);
    }
}

void WIN_Energy::ask() {
    if (!context_.seams.isOnline()) {
        context_.toast("INTERNET_ERROR");
    } else if (!context_.seams.isLoggedIn()) {
        context_.toast("FACEBOOK_ERROR");
    } else {
        // The request dialog is handed to close as its follow-up step, and `social` is tested when
        // that step runs.
        window_->close("facebook", true, [this] {
            if (context_.seams.social)
                context_.seams.social->requestDialog("help", "filters=app_users", "Please send me a life");
        });
    }
}

} // namespace gui
