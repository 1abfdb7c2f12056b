/*
 * Keeps the coin balance and sells coins through a window that is built on first use. Each open
 * stores the caller's name in `bubble` and lays the rows anew; a tap then reaches buy, which
 * checks the gold before it changes either balance. returnToCaller turns `bubble` into the window
 * to open again and is shared by purchase, ad reward and close. The gold wallet is held by
 * reference and must outlive this object.
 */
#include "gui/meta/WIN_GameCoins.h"

#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/meta/CountText.h"

namespace gui {

// The wallet is built from the parameter `context`, since `wallet` is declared before context_ and
// is therefore initialised first.
WIN_GameCoins::WIN_GameCoins(MetaContext& context, Wallet& gold)
    : wallet("gameCoins", 1000, context.random, context.record), context_(context), gold_(gold) {}

WIN_GameCoins::~WIN_GameCoins() {
    // The close operation captures `this`, so it must go with the object. build registers it and
    // also sets window_, which makes window_ the sign that there is something to remove.
    if (window_) context_.gui.kit.native.removeCloseOperation(kScreen);
}

void WIN_GameCoins::build() {
    window_ = std::make_shared<GUI_Window>(context_.gui, 900, 900, context_.text("GAME_HEADER"), "up", kScreen);
    rows_ = std::make_shared<platform::Sprite>();
    window_->addChild(rows_);
    context_.gui.kit.native.setCloseOperation(kScreen, [this] { close(); });
}

void WIN_GameCoins::open(const std::string& fromWindow) {
    bubble = fromWindow;
    if (!window_) build();
    addOffers();
    window_->open();
}

void WIN_GameCoins::addOffers() {
    if (!rows_) return;
    rows_->removeChildren(true);
    const KitServices& kit = context_.gui.kit;
    float y = kFirstRowY;
    std::size_t first = 0;
    if (context_.seams.coinsOffer()) {
        auto adRow = context_.seams.ads->newADSOffer(kRowX, y, "resource_gameCoins", adReward(context_.balance, "coins"),
                                              [this] { adsReward(); });
        if (adRow) {
            rows_->addChild(std::move(adRow));
            y += kRowStep;
            first = 1; // the ad row takes the place of the table's first row
        }
    }
    const auto table = exchangeRows(context_.balance, "prem_game");
    // With an ad row and four table rows, the ad stands at y 180 and table[1] to table[3] at 355,
    // 530 and 705.
    for (std::size_t i = first; i < table.size(); ++i, y += kRowStep) {
        const ExchangeRow& row = table[i];
        rows_->addChild(std::make_shared<GUI_Exchanger>(
            kit, kRowX, y, "resource_premCoins", std::to_string(row.give), "resource_gameCoins",
            std::to_string(row.get), [this](const ExchangeTap& tap) { buy(tap); }, row.extra));
    }
}

void WIN_GameCoins::adsReward() {
    plus(adReward(context_.balance, "coins"));
    // Narrower than after a purchase: a player who came from "helper" or "boosters" stays in this
    // window after the ad.
    if (bubble == "lottery" || bubble == "shop") returnToCaller();
}

void WIN_GameCoins::buy(const ExchangeTap& tap) {
    const auto price = readCount(tap.giveCount);
    const auto coins = readCount(tap.getCount);
    if (!price || !coins) {
        context_.logError("coins window: a row's counts are no whole numbers: '" + tap.giveCount + "', '" +
                                   tap.getCount + "'");
        return;
    }
    // Nothing is booked on this path, so the player has to tap the row again after coming back
    // with gold.
    if (gold_.balance() < *price) {
        if (openPrem) openPrem(kScreen, [this](std::function<void()> then) { window_->close("prem", false, then); });
        return;
    }
    context_.record.offer(
        {{"type", "gameCoins"}, {"gameCoins", *coins}, {"premCoins", *price}, {"maxLvl", context_.record.maxLvl()}});
    context_.gui.animations.getReward("resource_gameCoins", tap.point, *coins);
    gold_.minus(*price);
    plus(*coins);
    // The result is ignored on purpose of the flow: for "map" it is false and the window stays
    // open for another purchase.
    returnToCaller();
}

bool WIN_GameCoins::returnToCaller() {
    std::function<void()> reopen;
    WindowSeam* windows = context_.seams.windows;
    if (bubble == "shop") {
        reopen = [this] { run(openShop); };
    } else if (bubble == "lottery") {
        reopen = [windows] { if (windows) windows->openLottery(); };
    } else if (bubble == "helper") {
        reopen = [windows] { if (windows) windows->openHelper(); };
    } else if (bubble == "boosters") {
        reopen = [windows] { if (windows) windows->openBoosters(); };
    } else {
        return false;
    }
    // `bubble` serves twice, as the name of the next screen here and as the choice of `reopen`
    // above.
    window_->close(bubble, false, std::move(reopen));
    return true;
}

void WIN_GameCoins::close() {
    // The test of window_ must stand first, because returnToCaller uses window_ without a test of
    // its own.
    if (!window_ || returnToCaller()) return;
    window_->close("map", true);
}

} // namespace gui
