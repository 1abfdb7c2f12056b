/*
 * Holds the gold balance and sells the store's gold products. open shows the window, refuses with
 * a toast, or keeps the request while the store starts, in which case storeReady takes it up
 * again. A tap on a row leads to buy, which looks up the product's index and starts the purchase;
 * the store's answer comes through a callback, and on success granted books the gold and closes
 * towards the window named in `bubble`. purchasesPending_ counts purchases that have started and
 * not yet been answered.
 */
#include "gui/meta/WIN_PremCoins.h"

#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/meta/CountText.h"

namespace gui {

namespace {

// A missing key or a value that is not a string gives an empty text instead of an exception, so a
// price stored as a JSON number would show as blank.
std::string textOf(const nlohmann::json& product, const char* key) {
    const auto value = product.find(key);
    return value != product.end() && value->is_string() ? value->get<std::string>() : std::string();
}

bool isGold(const nlohmann::json& product) { return product.is_object() && textOf(product, "type") == "gold"; }

} // namespace

std::string goldAmountText(const nlohmann::json& product) {
    const std::string reward = textOf(product, "reward");
    // Cuts at the first underscore: "gold_100" gives "100", while "a_b_100" would give "b_100".
    const auto cut = reward.find('_');
    return cut == std::string::npos ? std::string() : reward.substr(cut + 1);
}

WIN_PremCoins::WIN_PremCoins(MetaContext& context)
    : wallet("premCoins", 10, context.random, context.record), context_(context) {}

WIN_PremCoins::~WIN_PremCoins() {
    if (window_) context_.gui.kit.native.removeCloseOperation(kScreen);
}

bool WIN_PremCoins::plus(std::string_view n) {
    const auto count = readCount(n);
    if (!count) {
        context_.logError("gold wallet: '" + std::string(n) + "' is no whole number; nothing credited");
        return false;
    }
    plus(*count);
    return true;
}

void WIN_PremCoins::open(const std::string& fromWindow, CloseCaller closeCaller) {
    bubble = fromWindow;
    // Tested before the store, so a device that cannot buy gold never enters the waiting state.
    if (!context_.seams.isOnline() || !context_.seams.isAndroid()) {
        context_.toast("GOLD_ERROR");
        return;
    }
    if (!context_.seams.storeReady()) {
        // The waiting state is complete before init() is called, so storeReady finds it even if
        // the answer comes during that call. There is one slot: a second request while waiting
        // replaces the first one's caller and screen.
        isWait4Init = true;
        waitScreen_ = context_.screenBehindToast();
        waitingCaller_ = std::move(closeCaller);
        context_.toast("STORE_WAIT");
        if (context_.seams.store) context_.seams.store->init();
        return;
    }
    // The caller closes itself and runs show as its next step; without a caller to close, the
    // window shows directly.
    if (closeCaller) closeCaller([this] { show(); });
    else show();
}

void WIN_PremCoins::show() {
    if (!window_) build();
    window_->open();
}

void WIN_PremCoins::storeReady() {
    if (!isWait4Init) return;
    // Flag and caller are taken out before open runs, because open may fill them again if the
    // store is still not ready. A moved-from std::function has no specified content, hence the
    // explicit nullptr.
    isWait4Init = false;
    CloseCaller caller = std::move(waitingCaller_);
    waitingCaller_ = nullptr;
    // The player has moved on (another window, a level): the answer opens nothing.
    if (context_.screenBehindToast() != waitScreen_) return;
    open(bubble, std::move(caller));
}

void WIN_PremCoins::build() {
    window_ = std::make_shared<GUI_Window>(context_.gui, 900, 900, context_.text("PREM_HEADER"), "up", kScreen);
    rows_ = std::make_shared<platform::Sprite>();
    window_->addChild(rows_);
    context_.gui.kit.native.setCloseOperation(kScreen, [this] { close(); });

    // The list is read when the window is built, and show does not build twice, so the rows stay
    // as they were at the first opening. A list that is no array leaves the window without rows.
    const nlohmann::json products = context_.seams.products();
    if (!products.is_array()) return;
    float y = kFirstRowY;
    for (const auto& product : products) {
        if (!isGold(product)) continue;
        rows_->addChild(std::make_shared<GUI_Exchanger>(
            context_.gui.kit, kRowX, y, "", textOf(product, "price"), "resource_premCoins", goldAmountText(product),
            [this](const ExchangeTap& tap) { buy(tap); }, textOf(product, "status")));
        // y moves on for gold products alone, so skipped products leave no gap.
        y += kRowStep;
    }
}

void WIN_PremCoins::buy(const ExchangeTap& tap) {
    // The first gold product of that amount is the one bought, whichever row showed it.
    const nlohmann::json products = context_.seams.products();
    // The index counts through the whole product list, gold or not, because that is what
    // store->buy receives. With products of type "other", then gold "gold_10" and "gold_50", a tap
    // on "50" gives index 2. The list is read again here, not remembered from build.
    int index = -1;
    for (std::size_t i = 0; products.is_array() && i < products.size(); ++i) {
        if (isGold(products[i]) && goldAmountText(products[i]) == tap.getCount) {
            index = static_cast<int>(i);
            break;
        }
    }
    const auto amount = readCount(tap.getCount);
    if (index < 0 || !amount || !context_.seams.store) {
        context_.logError("gold window: no store product gives '" + tap.getCount + "' gold");
        return;
    }
    const std::string price = textOf(products[static_cast<std::size_t>(index)], "price");
    // Raised before the call, so that an answer arriving inside buy finds its purchase already
    // counted. A purchase that does not start is taken off again below.
    ++purchasesPending_;
    // Each purchase reports its own result once, so a failed one grants nothing and a later
    // success grants only what it bought.
    const bool started = context_.seams.store->buy(index, [this, amount = *amount, price, point = tap.point](bool success) {
        --purchasesPending_;
        if (success) granted(amount, price, point);
    });
    if (!started) --purchasesPending_;
}

void WIN_PremCoins::granted(int amount, const std::string& price, platform::Point point) {
    context_.bookGoldPurchase(wallet, amount, price, kScreen, point);
    // Closing after the booking brings the player back to the caller with the new balance in
    // place.
    close();
}

// The names are those that callers pass to open: the coins window passes "game", its kScreen, and
// so gets reopenGameCoins. Names without a branch lead to the map.
void WIN_PremCoins::close() {
    if (!window_) return;
    if (bubble == "game") {
        window_->close("game", false, [this] { run(reopenGameCoins); });
    } else if (bubble == "energy") {
        window_->close("energy", false, [this] { run(reopenEnergy); });
    } else if (bubble == "lose") {
        window_->close("lose", false, [this] {
            if (context_.seams.windows) context_.seams.windows->openLose();
        });
    } else {
        window_->close("map", true);
    }
}

} // namespace gui
