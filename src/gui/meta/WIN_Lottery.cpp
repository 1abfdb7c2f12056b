/*
 * Spends keys on a grid of reward boxes and sells new keys for coins or an ad. A tap runs openBox,
 * which debits a key and puts a clip in the box's place; the clip's end leads through the timer
 * queue to boxOpened, which draws a reward and, after the last box, schedules a new set. boxes_,
 * opened_ and count_ describe the current set, and layBoxes resets them together. The key label is
 * not tied to the wallet, so openBox, buy and adsReward call showKeys after changing the balance.
 */
#include "gui/meta/WIN_Lottery.h"

#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/WindowUtilities.h"
#include "gui/meta/CountText.h"
#include "gui/meta/LotteryDraw.h"
#include "gui/meta/NearTap.h"
#include "gui/meta/RewardGrant.h"
#include "gui/meta/ShopRules.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Random.h"
#include "platform/timeline/TimelineClip.h"
#include "records/Configurator.h"

namespace gui {

namespace {

constexpr float kBoxesX = 130.0f;
constexpr float kBoxesY = 420.0f;
// As in the coins and booster windows: the row with its oval and its price button centred in the panel.
constexpr float kRowX = 60.0f;
constexpr float kRowsY = 1120.0f;
constexpr float kRowStep = 160.0f;
// An opening clip stands this far left of and above the closed box it replaces.
constexpr float kClipShiftX = 56.0f;
constexpr float kClipShiftY = 112.0f;
constexpr float kBoxSize = 190.0f;

} // namespace

WIN_Lottery::WIN_Lottery(MetaContext& context, Wallet& coins)
    : wallet("keys", 5, context.random, context.record), context_(context), coins_(coins),
      timers_(context.gui.kit.timers) {}

WIN_Lottery::~WIN_Lottery() {
    // The waiting renewal captures `this` and would otherwise call layBoxes on a destroyed object.
    timers_.cancel(renew_);
    if (window_) context_.gui.kit.native.removeCloseOperation(kScreen);
}

bool WIN_Lottery::keysMinus(int n, const std::function<void()>& result) {
    // A balance of exactly n passes and leaves 0.
    if (wallet.balance() < n) {
        context_.toast("KEYS_ERROR");
        return false;
    }
    wallet.minus(n, result);
    return true;
}

// Boxes are not laid here: build does it once and the renewal timer afterwards. A set that is
// partly opened is therefore still partly opened when the player comes back.
void WIN_Lottery::open() {
    if (!window_) build();
    showKeys();
    addOffers();
    window_->open();
}

void WIN_Lottery::close() {
    if (window_) window_->close("map", true);
}

void WIN_Lottery::build() {
    const KitServices& kit = context_.gui.kit;
    window_ = std::make_shared<GUI_Window>(context_.gui, 900, 1600, context_.text("LOTTERY_HEADER"), "up", kScreen);
    window_->addSun(0.0f, 150.0f, 900.0f, 900.0f, 450.0f, 600.0f);
    // The chest and key stand in the panel's upper right corner, under the ribbon and beside the
    // key count, which keeps the window's middle.
    window_->addImg(660.0f, 110.0f, "lottery_decor_1", 0.6f);
    window_->addChild(std::make_shared<GUI_Image>(kit, 330.0f, 165.0f, "resource_key", 1.0f, 0.0f, false,
                                                  platform::DropShadow{0.0f, 6.0f, 0x000000, 0.3f}));
    keyCount_ = window_->addText(440, 165, 200.0f, 100.0f, "", 75, true);
    window_->addText(60, 280, 780.0f, 100.0f, context_.text("LOTTERY_CALL"), 50, true);
    window_->addChild(std::make_shared<GUI_Quad>(40, static_cast<int>(kBoxesY) - 40, 820, 700, 30, 8, 0xFFF1C4,
                                                 0xE8C77A, true, false));
    // The boxes get their own layer, so their positions count from its corner and layBoxes can
    // clear them alone. It must exist before layBoxes is called below.
    boxLayer_ = std::make_shared<platform::Sprite>();
    boxLayer_->setPosition(kBoxesX, kBoxesY);
    window_->addChild(boxLayer_);
    rows_ = std::make_shared<platform::Sprite>();
    window_->addChild(rows_);
    layBoxes();
    context_.gui.kit.native.setCloseOperation(kScreen, [this] { close(); });
}

void WIN_Lottery::layBoxes() {
    boxLayer_->removeChildren(true);
    count_ = 0;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        auto box = std::make_shared<platform::Sprite>();
        // Three columns, filled row by row: index 5 gives column 2 and row 1, so x 540 and y 225
        // within the layer.
        box->setPosition(kBoxStepX * static_cast<float>(i % 3), kBoxStepY * static_cast<float>(i / 3));
        // The box's whole square takes its tap, also where the picture is see-through.
        auto area = std::make_shared<platform::Quad>(kBoxSize, kBoxSize, 0xFFFFFF);
        area->setAlpha(0.0f);
        box->addChild(area);
        box->addChild(std::make_shared<GUI_Image>(context_.gui.kit, 0.0f, 0.0f, "lottery_close", kBoxSize / 220.0f));
        // The handler keeps the index and not the sprite, because openBox later puts a clip into
        // the same slot of boxes_.
        onNearTap(*box, [this, i] { openBox(i); });
        boxLayer_->addChild(box);
        boxes_[i] = box;
        opened_[i] = false;
    }
}

void WIN_Lottery::openBox(std::size_t index) {
    // A second tap on an opened box ends here, before a key is taken. The flag is set after the
    // debit succeeds, so a tap refused for lack of keys leaves the box closed and ready for
    // another try.
    if (opened_[index]) return;
    if (!keysMinus(1, nullptr)) return;
    opened_[index] = true;
    showKeys();
    const std::shared_ptr<platform::DisplayObject> closed = boxes_[index];
    std::shared_ptr<platform::TimelineClip> clip = newBoxClip ? newBoxClip() : nullptr;
    if (!clip) {
        // Without the animation the box opens at once.
        boxOpened(closed);
        return;
    }
    // For the box at (540, 225) the clip goes to (484, 113).
    clip->setPosition(closed->x() - kClipShiftX, closed->y() - kClipShiftY);
    // The clip is inserted before the closed box is removed, because getChildIndex needs that box
    // still in the layer. The clip thus takes over its place in the drawing order.
    boxLayer_->addChildAt(clip, boxLayer_->getChildIndex(closed.get()));
    boxLayer_->removeChild(closed, true);
    boxes_[index] = clip;
    // The clip holds its handler, so a shared pointer inside the handler would make the clip keep
    // itself alive.
    std::weak_ptr<platform::TimelineClip> weak = clip;
    // Clearing the handler and stopping the clip at the first label end limits it to one draw. The
    // draw is queued with zero delay instead of running inside the clip's own callback, and the
    // queued step holds a shared pointer, so the clip still exists when boxOpened measures it.
    clip->setLabelEndHandler([this, weak](const std::string&) {
        auto opening = weak.lock();
        if (!opening) return;
        opening->setLabelEndHandler(nullptr);
        opening->stop();
        // Each clip runs its draw once.
        timers_.after(0.0, [this, opening] { boxOpened(opening); });
    });
    context_.gui.kit.juggler.add(clip);
    clip->play("def");
}

void WIN_Lottery::boxOpened(const std::shared_ptr<platform::DisplayObject>& clip) {
    // The draw comes before showKeys so that keys won in it are already in the label.
    choiceRandomReward(*clip);
    showKeys();
    // Counts finished boxes, not tapped ones. With several clips running at once, the new set
    // waits for the last of them: the ninth call raises count_ from 8 to 9 and starts the timer.
    if (++count_ < kBoxes) return;
    renew_ = timers_.after(kRenewSeconds, [this] { layBoxes(); });
}

// Picks a reward code from the balance table, parses it and hands it to `grants`. When no code is
// drawn, the code does not parse or `grants` is null, it returns without a reward or a message.
void WIN_Lottery::choiceRandomReward(platform::DisplayObject& from, bool inDailyWindow) {
    const lottery::DrawTable table = lottery::drawTable(context_.balance.data());
    const auto code = lottery::choiceRandomReward(table, context_.record.maxLvl(),
                                                  [this] { return context_.random.nextDouble(); });
    if (!code) return;
    const auto reward = shop::parseCode(*code);
    if (!reward || !grants) return;
    const platform::Point at = WindowUtilities::absCoord(from);
    // For an object at (200, 500) measuring 100 by 100 the point is (240, 515). In the daily
    // window it moves to (180, 455), up and to the left of the object.
    platform::Point point{at.x + 0.4f * from.width(), at.y + 0.15f * from.height()};
    if (inDailyWindow) {
        point.x -= 0.6f * from.width();
        point.y -= 0.6f * from.height();
    }
    grants->grant(reward->kind, reward->amount, point);
}

void WIN_Lottery::addOffers() {
    if (!rows_) return;
    rows_->removeChildren(true);
    float y = kRowsY;
    std::size_t first = 0;
    if (context_.seams.lotteryOffer()) {
        auto adRow = context_.seams.ads->newADSOffer(kRowX, y, "resource_key", adReward(context_.balance, "lottery"),
                                              [this] { adsReward(); });
        if (adRow) {
            rows_->addChild(std::move(adRow));
            y += kRowStep;
            // As in the coins window, the ad row replaces table[0]; the rows below it continue at
            // y 1280, 1440 and so on.
            first = 1;
        }
    }
    const auto table = exchangeRows(context_.balance, "game_keys");
    for (std::size_t i = first; i < table.size(); ++i, y += kRowStep) {
        rows_->addChild(std::make_shared<GUI_Exchanger>(
            context_.gui.kit, kRowX, y, "resource_gameCoins", std::to_string(table[i].give), "resource_key",
            std::to_string(table[i].get), [this](const ExchangeTap& tap) { buy(tap); }, table[i].extra));
    }
}

void WIN_Lottery::adsReward() {
    keysPlus(adReward(context_.balance, "lottery"));
    showKeys();
}

void WIN_Lottery::buy(const ExchangeTap& tap) {
    const auto price = readCount(tap.giveCount);
    const auto keys = readCount(tap.getCount);
    if (!price || !keys) return;
    if (coins_.balance() < *price) {
        // This window closes itself at once and opens the coins window as the follow-up step.
        // Passing kScreen as the caller lets the coins window return to the lottery after a
        // purchase or when it closes.
        window_->close("game", false, [this] {
            if (openGameCoins) openGameCoins(kScreen);
        });
        return;
    }
    context_.record.offer({{"type", "lottery"}, {"keys", *keys}, {"gameCoins", *price}});
    context_.gui.animations.getReward("resource_key", tap.point, *keys);
    coins_.minus(*price);
    keysPlus(*keys);
    showKeys();
}

void WIN_Lottery::showKeys() {
    // The label exists once build has run; before that, a changed balance needs no display, since
    // open calls showKeys.
    if (keyCount_) keyCount_->setText(std::to_string(wallet.balance()));
}

std::string WIN_Lottery::keyCountText() const { return keyCount_ ? keyCount_->text() : std::string(); }

} // namespace gui
