/*
 * Builds the fixed parts of the strip once and repaints the changing parts on demand. build adds
 * the pictures to the window and keeps the three arrows and an empty prize sprite; draw recolours
 * those arrows and swaps the prize for a new one. The window is kept as a raw pointer, so it has
 * to outlive the later calls of draw.
 */
#include "gui/meta/ThreeWeekStrip.h"

#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/meta/MetaContext.h"
#include "gui/meta/NearTap.h"
#include "gui/meta/ShopRules.h"
#include "platform/display/Sprite.h"

namespace gui {

void ThreeWeekStrip::build(GUI_Window& window, float y) {
    window_ = &window;
    window.addChild(std::make_shared<GUI_Quad>(40, static_cast<int>(y), 820, 540, 30, 10, 0xFFE9A8, 0xB86B25, true,
                                               false));
    // The rays stand over the strip's panel, which itself lies above the window's own sun layer.
    window.addChild(context_.gui.utilities.createSun(50.0f, y + 10.0f, 800.0f, 520.0f, 630.0f, 330.0f));
    window.addImg(40.0f, y + 250.0f, "helper_turtle_big", 0.8f);
    window.addText(80, static_cast<int>(y) + 25, 740.0f, 150.0f, context_.text("DAILY_CALL2"), 50, true);
    for (std::size_t i = 0; i < arrows_.size(); ++i) {
        arrows_[i] = window.addImg(290.0f + 70.0f * static_cast<float>(i), y + 300.0f, "arrow", 1.0f);
    }
    // The sprite is empty here: it marks the prize's position and its place in the stacking order
    // for the first draw.
    prize_ = std::make_shared<platform::Sprite>();
    prize_->setPosition(680.0f, y + 340.0f);
    window.addChild(prize_);
}

void ThreeWeekStrip::draw(int currentDay, bool isReady, std::function<void()> claim) {
    // Without a built window there are no arrows or prize to touch, so an early draw does nothing.
    if (!window_) return;
    for (std::size_t i = 0; i < arrows_.size(); ++i) {
        arrows_[i]->setColor(shop::arrowColor(static_cast<int>(i) + 1, currentDay));
    }
    prizeActive_ = currentDay >= 21 && isReady;

    const KitServices& kit = context_.gui.kit;
    auto fresh = std::make_shared<platform::Sprite>();
    fresh->setPosition(prize_->x(), prize_->y());
    auto badge = std::make_shared<GUI_Image>(kit, 0.0f, 0.0f, "offer_info", 1.4f);
    badge->setPivot(WindowUtilities::kOfferInfoMiddleX, WindowUtilities::kOfferInfoMiddleY);
    fresh->addChild(badge);
    const char* gold = prizeActive_ ? "resource_premCoins" : "resource_premCoins_inactive";
    for (int i = 0; i < 3; ++i) {
        fresh->addChild(std::make_shared<GUI_Image>(kit, -110.0f + 65.0f * static_cast<float>(i),
                                                    -60.0f + (i == 1 ? -20.0f : 10.0f), gold));
    }
    // The new prize goes in before the old one leaves, because the index can be looked up only
    // while the old one is still a child.
    window_->addChildAt(fresh, window_->getChildIndex(prize_.get()));
    prize_->removeFromParent(true);
    prize_ = fresh;
    if (!prizeActive_ || !claim) return;
    onNearTap(*prize_, std::move(claim));
    WindowUtilities::makeActive(*prize_, 0.005f);
}

// k counts from 1 to 3 and build must have run; arrowColor(1) reads arrows_[0].
std::uint32_t ThreeWeekStrip::arrowColor(int k) const { return arrows_[static_cast<std::size_t>(k - 1)]->color(); }

} // namespace gui
