/*
 * Builds the shop's display once, switches between its columns by sliding their shared container,
 * and carries out the purchases its rows report. Booster rows come from the balance's exchange
 * rows and are paid from the coins wallet at once. Gold and pack rows come from the store's
 * product list; a tap finds the product again by its text, and the reward is booked only when the
 * store reports success. Everything outside the window is reached through the context's seams,
 * which are tested for null before use.
 */
#include "gui/meta/ShopWindow.h"

#include <algorithm>

#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/meta/CountText.h"
#include "gui/meta/NearTap.h"
#include "gui/meta/PackRow.h"
#include "gui/meta/WIN_Lottery.h"
#include "gui/meta/WIN_PremCoins.h"
#include "gui/meta/Wallet.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Stage.h"

namespace gui {

namespace {

constexpr float kTabY = 215.0f;
constexpr int kTabWidth = 280;
constexpr int kTabHeight = 90;
constexpr int kTabTextInset = 25;
constexpr float kStripY = 1010.0f;
constexpr std::uint32_t kTabBrown = 0x944500;
constexpr std::uint32_t kTabPale = 0xFFD731;
constexpr float kRowX = 60.0f;
constexpr float kPackX = 40.0f;
constexpr std::uint32_t kBand = 0xFFF1C4;

// A missing key and a value that is not a string both read as "", so an incomplete product does
// not throw.
std::string textOf(const nlohmann::json& product, const char* key) {
    const auto value = product.find(key);
    return value != product.end() && value->is_string() ? value->get<std::string>() : std::string();
}

} // namespace

ShopWindow::ShopWindow(MetaContext& context, Wallets wallets) : context_(context), wallets_(wallets), strip_(context) {}

ShopWindow::~ShopWindow() {
    // The close operation is registered in build(), so there is nothing to remove if the shop was
    // never opened.
    if (window_) context_.gui.kit.native.removeCloseOperation(kScreen);
}

void ShopWindow::open() {
    if (!window_) build();
    // Comes before drawStrip(), which reads the current day and the ready state from the same
    // seam.
    if (ShopSeam* seam = context_.seams.shop) seam->dailyInit();
    drawStrip();
    window_->open();
}

void ShopWindow::close() {
    if (window_) window_->close("map", true);
}

void ShopWindow::build() {
    window_ = std::make_shared<GUI_Window>(context_.gui, 900, 1600, context_.text("SHOP_HEADER"), "up", kScreen);
    // The pale band behind the tabs and rows, paler than the selected tab.
    window_->addChild(std::make_shared<GUI_Quad>(10, 200, 880, 800, 0, 0, kBand, kBand, false, false));
    window_->addImg(-70.0f, 20.0f, "shop_decor_1", 0.6f);
    window_->addImg(760.0f, 30.0f, "shop_decor_2", 0.6f);
    // Tabs come before columns, because buildColumns() ends in selectTab(), which restyles the
    // fills and captions made here.
    buildTabs();
    buildColumns();
    strip_.build(*window_, kStripY);
    context_.gui.kit.native.setCloseOperation(kScreen, [this] { close(); });
}

void ShopWindow::buildTabs() {
    const char* keys[] = {"SHOP_BOOSTERS", "SHOP_GOLD", "SHOP_PACKAGES"};
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        auto tabSprite = std::make_shared<platform::Sprite>();
        // Tabs stand at x 15, 310 and 605; the last ends at 885, inside the 900 wide window.
        tabSprite->setPosition(15.0f + 295.0f * static_cast<float>(i), kTabY);
        tabFills_[i] = std::make_shared<GUI_Quad>(0, 0, kTabWidth, kTabHeight, 0, 0, kTabBrown, kTabBrown, false, false);
        tabSprite->addChild(tabFills_[i]);
        // The caption keeps off the tab's sides; a long word shrinks.
        tabTexts_[i] = std::make_shared<GUI_Text>(kTabTextInset, 0, static_cast<float>(kTabWidth - 2 * kTabTextInset),
                                                  static_cast<float>(kTabHeight), context_.text(keys[i]), 50, kTabPale,
                                                  true);
        tabSprite->addChild(tabTexts_[i]);
        const auto which = static_cast<shop::Tab>(i);
        onNearTap(*tabSprite, [this, which] { selectTab(which); });
        window_->addChild(tabSprite);
        tabs_[i] = tabSprite;
    }
    // The three captions share the size at which the longest fits, so the tabs read alike.
    std::vector<GUI_Text*> captions;
    for (const auto& text : tabTexts_) captions.push_back(text.get());
    GUI_Text::shareFittedSize(captions, context_.gui.kit.stage.fontRegistry());
}

void ShopWindow::buildColumns() {
    const KitServices& kit = context_.gui.kit;
    auto mask = std::make_shared<platform::Sprite>();
    mask->setPosition(0.0f, kMaskY);
    // As wide as kColumnStep, so exactly one column shows while the container rests at a tab's
    // position.
    mask->setClipRect(platform::Rectangle{0.0f, 0.0f, 900.0f, kMaskHeight});
    container_ = std::make_shared<platform::Sprite>();
    mask->addChild(container_);
    window_->addChild(mask);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        columns_[i] = std::make_shared<platform::Sprite>();
        columns_[i]->setX(shop::kColumnStep * static_cast<float>(i));
        container_->addChild(columns_[i]);
    }

    float y = 10.0f;
    for (const ExchangeRow& row : exchangeRows(context_.balance, "game_boosterPack")) {
        const auto slot = columns_[0]->numChildren();
        // The child count doubles as the slot number, so the column must hold nothing but rows.
        // Slots 0 to 4 show "booster1" to "booster5", and further exchange rows are dropped.
        if (slot >= 5) break;
        columns_[0]->addChild(std::make_shared<GUI_Exchanger>(
            kit, kRowX, y, "resource_gameCoins", std::to_string(row.give), "booster" + std::to_string(slot + 1),
            std::to_string(row.get), [this](const ExchangeTap& tap) { buyBooster(tap); }, row.extra));
        y += kRowStep;
    }

    const nlohmann::json products = context_.seams.products();
    float goldY = 10.0f;
    float packY = kPackFirstY;
    // A product list that is not an array is treated as empty, leaving the gold and packs columns
    // without rows.
    for (const auto& product : products.is_array() ? products : nlohmann::json::array()) {
        if (!product.is_object()) continue;
        // Each type advances its own y, so mixed or unknown types in the list leave no gaps: gold
        // rows stand at 10, 170, 330 and packs at 50, 255, 460.
        if (textOf(product, "type") == "gold") {
            columns_[1]->addChild(std::make_shared<GUI_Exchanger>(
                kit, kRowX, goldY, "", textOf(product, "price"), "resource_premCoins", goldAmountText(product),
                [this](const ExchangeTap& tap) { buyGold(tap); }, textOf(product, "status")));
            goldY += kRowStep;
        } else if (textOf(product, "type") == "pack") {
            columns_[2]->addChild(std::make_shared<PackRow>(kit, kPackX, packY, textOf(product, "reward"),
                                                            textOf(product, "price"),
                                                            [this](PackRow& row) { buyPack(row); }));
            packY += kPackStep;
        }
    }
    selectTab(shop::Tab::Boosters);
    container_->setX(0.0f);
}

void ShopWindow::drawStrip() {
    const ShopSeam* seam = context_.seams.shop;
    // Without the seam the strip is drawn for day 0 with no prize ready.
    strip_.draw(seam ? seam->currentDay() : 0, seam && seam->dailyReady(), [this] {
        // The daily window is opened from the close callback, and the seam is looked up again at
        // that moment.
        window_->close("daily", true, [this] {
            if (ShopSeam* daily = context_.seams.shop) daily->openDaily();
        });
    });
}

// Slides the container to the chosen column and sets up scrolling for its row count. The columns
// must be filled first, since the number of children decides whether the list scrolls.
void ShopWindow::selectTab(shop::Tab which) {
    const auto& column = columns_[static_cast<std::size_t>(which)];
    const shop::TabView view = shop::tabView(which, column->numChildren());
    // Drops a slide still under way, so that quick tab changes do not leave two tweens pulling the
    // container to different places.
    context_.gui.kit.juggler.removeTweens(container_.get());
    // Y returns to 0 as well, because the columns share one container and a scrolled list would
    // otherwise hand its offset to the next tab.
    context_.gui.kit.juggler.tween(container_, 0.5,
                                   {.to = {{platform::TweenProperty::X, view.x}, {platform::TweenProperty::Y, 0.0}},
                                    .transition = "easeOut"});
    context_.gui.utilities.scroll(container_, {0.0f, view.band}, view.scrollOn);
    for (std::size_t i = 0; i < tabs_.size(); ++i) styleTab(static_cast<shop::Tab>(i), static_cast<shop::Tab>(i) == which);
    selected_ = which;
}

void ShopWindow::styleTab(shop::Tab which, bool isSelected) {
    const auto i = static_cast<std::size_t>(which);
    // A fresh fill each time, so the tab does not pile up recoloured layers.
    const std::uint32_t fill = isSelected ? kTabPale : kTabBrown;
    auto fresh = std::make_shared<GUI_Quad>(0, 0, kTabWidth, kTabHeight, 0, 0, fill, fill, false, false);
    // Index 0 keeps the fill beneath the caption.
    tabs_[i]->addChildAt(fresh, 0);
    tabs_[i]->removeChild(tabFills_[i], true);
    // Remembered so that the next call removes this fill and not an older one.
    tabFills_[i] = fresh;
    tabTexts_[i]->setColor(isSelected ? kTabBrown : kTabPale);
}

// Returns the position in the whole product list, not among products of that type, because the
// store's buy() takes that index. The first match wins, and -1 means none.
int ShopWindow::productIndex(const char* type, const std::function<bool(const nlohmann::json&)>& matches) const {
    const nlohmann::json products = context_.seams.products();
    for (std::size_t i = 0; products.is_array() && i < products.size(); ++i) {
        if (products[i].is_object() && textOf(products[i], "type") == type && matches(products[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ShopWindow::buyBooster(const ExchangeTap& tap) {
    const auto price = readCount(tap.giveCount);
    const auto units = readCount(tap.getCount);
    // Counts are read back from the row's texts; if either cannot be read or the row has no slot,
    // nothing is charged.
    if (!price || !units || !tap.slot) return;
    // A balance equal to the price is enough. With less, the shop closes and the coins window
    // opens with "shop" as its return target.
    if (wallets_.coins.balance() < *price) {
        window_->close("game", false, [this] {
            if (openGameCoins) openGameCoins(kScreen);
        });
        return;
    }
    context_.record.offer({{"type", "boosters"},
                           {"booster", *tap.slot},
                           {"gameCoins", *price},
                           {"maxLvl", context_.record.maxLvl()},
                           {"curLvl", context_.record.currentLevel()}});
    // Slots count from 0 and pictures from 1, so slot 2 shows "booster3".
    context_.gui.animations.getReward("booster" + std::to_string(*tap.slot + 1), tap.point, *units);
    wallets_.coins.minus(*price);
    if (ShopSeam* seam = context_.seams.shop) seam->addAmount(*tap.slot, *units);
}

void ShopWindow::buyGold(const ExchangeTap& tap) {
    // The row was labelled with goldAmountText() too, so the same text identifies its product. Two
    // gold products with equal text would both resolve to the first.
    const int index = productIndex("gold", [&](const nlohmann::json& p) { return goldAmountText(p) == tap.getCount; });
    const auto amount = readCount(tap.getCount);
    if (index < 0 || !amount || !context_.seams.store) return;
    const nlohmann::json products = context_.seams.products();
    const std::string price = textOf(products[static_cast<std::size_t>(index)], "price");
    // Amount, price and point are captured by value, since the tap is only a reference and the
    // result may come after this call returns.
    context_.seams.store->buy(index, [this, amount = *amount, price, point = tap.point](bool success) {
        if (!success) return;
        context_.bookGoldPurchase(wallets_.gold, amount, price, kScreen, point);
    });
}

// Finds the pack by its full reward string, then grants its codes one by one after the store
// confirms.
void ShopWindow::buyPack(PackRow& row) {
    const std::string reward = row.reward();
    const int index = productIndex("pack", [&](const nlohmann::json& p) { return textOf(p, "reward") == reward; });
    if (index < 0 || !context_.seams.store) return;
    const nlohmann::json products = context_.seams.products();
    const std::string price = textOf(products[static_cast<std::size_t>(index)], "price");
    std::vector<platform::Point> points;
    // Positions are taken before buying, so the callback needs no reference to the row.
    for (std::size_t i = 0; i < row.itemCount(); ++i) points.push_back(row.itemPoint(i));
    context_.seams.store->buy(index, [this, reward, price, points](bool success) {
        if (!success) return;
        context_.record.offer({{"type", "pack"},
                               {"reward", reward},
                               {"price", price},
                               {"maxLvl", context_.record.maxLvl()},
                               {"curLvl", context_.record.currentLevel()}});
        const auto codes = shop::splitCodes(reward);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            // Points and codes share an index because PackRow adds one picture per code, even for
            // a code it cannot parse. Such a code is skipped here without shifting the ones after
            // it.
            if (const auto code = shop::parseCode(codes[i])) grant(*code, i < points.size() ? points[i] : platform::Point{});
        }
    });
}

void ShopWindow::grant(const shop::RewardCode& code, platform::Point from) {
    // For boosters the picture also supplies the slot: "boost4" becomes "booster4", and '4' - '1'
    // is slot 3. An unknown kind gets the inactive gold picture, which fails the "booster" test
    // and reaches the early return, so no fly-up plays.
    const std::string picture = shop::kindPicture(code.kind);
    if (code.kind == "keys") wallets_.keys.keysPlus(code.amount);
    else if (code.kind == "game") wallets_.coins.plus(code.amount);
    else if (code.kind == "prem") wallets_.gold.plus(code.amount);
    else if (picture.starts_with("booster")) {
        if (ShopSeam* seam = context_.seams.shop) seam->addAmount(picture.back() - '1', code.amount);
    } else {
        return; // other kinds grant nothing
    }
    context_.gui.animations.getReward(picture, from, code.amount);
}

} // namespace gui
