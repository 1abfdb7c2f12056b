/*
 * Builds a bar button from stacked pictures and turns touches into a tap callback. An available
 * slot gets a counter, a touch handler and a frame handler; a locked one gets a lock and leaves
 * the constructor early. The counter shows a copy of the record's stock, so a change goes to the
 * record first and is then read back. The armed animation sets a flag that the frame handler
 * watches to turn the glow.
 */
#include "core/view/Booster_Item.h"

#include "core/level/BoosterArming.h"
#include "core/level/BoosterCells.h"
#include "core/level/BoosterStock.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "platform/display/Touch.h"

#include <string>

namespace core::view {

namespace {

// The pivot sits in the picture's middle, so x and y name its centre, and later scaling or turning
// leaves it in place.
std::shared_ptr<platform::Image> centredAt(const BoardContext& context, std::string_view name, float x, float y) {
    auto image = std::make_shared<platform::Image>(context.assets.texture(name));
    image->setPivot(image->quadWidth() / 2, image->quadHeight() / 2);
    image->setPosition(x, y);
    return image;
}

constexpr float kGlowTurn = -7; // degrees a frame, counter-clockwise

} // namespace

Booster_Item::Booster_Item(const BoardContext& context, int slot, bool isAvailable, core::BoosterStock& stock)
    : num(slot), available(isAvailable), active(isAvailable), context_(context), stock_(stock) {
    const core::BoosterInfo& info = core::BOOSTERS[std::size_t(slot)];
    const float c = SIZE / 2;
    auto background = centredAt(context, "boosters_background", c, c);
    if (background->quadWidth() > 0) background->setScale(SIZE / background->quadWidth());
    addChild(background);
    glow_ = centredAt(context, "booster_sun", c, c);
    glow_->setBlendMode(platform::BlendMode::Add);
    glow_->setVisible(false);
    addChild(glow_);
    icon_ = centredAt(context, available ? info.icon : info.lockedIcon, c, c - 6);
    // The icon is fitted to 78% of the button: 136 * 0.78 is about 106, so a picture 212 wide gets
    // scale 0.5. At width 0 the scale stays 1 and nothing is divided by zero.
    if (icon_->quadWidth() > 0) iconScale_ = SIZE * 0.78f / icon_->quadWidth();
    icon_->setScale(iconScale_);
    addChild(icon_);
    amount = stock.amount(slot);
    if (available) {
        auto panel = centredAt(context, "boosters_counter", SIZE - 24, SIZE - 22);
        addChild(panel);
        informer_ = std::make_shared<platform::TextField>(panel->quadWidth(), panel->quadHeight(),
                                                          std::to_string(amount), "Calibri", 34.0f, 0xFFFFFF);
        informer_->setHAlign(platform::HAlign::Center);
        informer_->setAutoScale(true);
        informer_->setBold(true);
        informer_->setPosition(panel->x() - panel->quadWidth() / 2, panel->y() - panel->quadHeight() / 2);
        informer_->setTouchable(false);
        addChild(informer_);
    } else {
        addChild(centredAt(context, "lock", SIZE - 26, SIZE - 30));
        return; // locked buttons do not listen
    }
    auto down = std::make_shared<std::optional<platform::Point>>();
    addTouchHandler([this, down](platform::TouchEvent& event) {
        const platform::Point at = event.location(*this);
        if (event.phase() == platform::TouchPhase::Began) *down = at;
        if (event.phase() != platform::TouchPhase::Ended || !down->has_value()) return;
        const platform::Point start = **down;
        down->reset();
        const bool inside = at.x >= 0 && at.y >= 0 && at.x <= SIZE && at.y <= SIZE;
        // A drag is not a tap: from a start at x 60, an end at x 95 counts (35 away), one at x 101
        // does not (41 away).
        if (inside && std::abs(at.x - start.x) < 40 && std::abs(at.y - start.y) < 40 && onTap) onTap(*this);
    });
    // The step is per frame, not per second: at 60 frames a second the glow turns 420 degrees each
    // second.
    addEnterFrameHandler([this](double) {
        if (spinning_) glow_->setRotation(glow_->rotation() + kGlowTurn);
    });
}

bool Booster_Item::changeAmount(int delta) {
    if (amount <= 0) return false;
    if (delta < 0) {
        // Units are spent one by one, and the first refusal ends the loop.
        for (int i = 0; i < -delta; ++i)
            if (!stock_.spend(num)) break;
    } else {
        stock_.add(num, delta);
    }
    showAmount();
    return true;
}

void Booster_Item::showAmount() {
    // Locked buttons have no counter, so only their number is updated.
    amount = stock_.amount(num);
    if (informer_) informer_->setText(std::to_string(amount));
}

void Booster_Item::animation() {
    platform::Juggler& frame = context_.frameClock;
    auto icon = icon_;
    const float base = iconScale_;
    // A dip still running is dropped first, and the new one returns to the stored scale, not the
    // current one, so quick repeats cannot leave the icon shrunken.
    frame.removeTweens(icon);
    frame.tween(icon, 0.15, {.to = {{platform::TweenProperty::Scale, base * 0.7}}, .onComplete = [icon, base, &frame] {
        frame.tween(icon, 0.15, {.to = {{platform::TweenProperty::Scale, base}}, .transition = "easeOutBack"});
    }});
    if (!available) return;
    glow_->setVisible(true);
    spinning_ = true;
}

void Booster_Item::stop_animation() {
    glow_->setVisible(false);
    spinning_ = false;
}

bool Booster_Item::armedShown() const { return spinning_ && glow_->visible(); }

void Booster_Item::rotate_rocket(int aim) { icon_->setRotation(core::rocketRotation(aim)); }

float Booster_Item::iconRotation() const { return icon_->rotation(); }

void Booster_Item::clean() {
    removeTouchHandlers();
    removeEnterFrameHandlers();
    context_.frameClock.removeTweens(icon_);
    onTap = nullptr;
    removeChildren(true);
    removeFromParent();
}

} // namespace core::view
