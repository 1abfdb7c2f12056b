#include "gui/meta/PackRow.h"

#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/KitServices.h"
#include "gui/WindowUtilities.h"
#include "gui/meta/NearTap.h"
#include "gui/meta/ShopRules.h"
#include "gui/TextLook.h"
#include "platform/display/Quad.h"
#include "platform/display/Shapes.h"

namespace gui {

namespace {
constexpr std::uint32_t kOval = 0xFDF18D;
constexpr std::uint32_t kCountBrown = 0x824701;
constexpr float kPictureScale = 0.8f;
constexpr float kOvalWidth = 150.0f;
constexpr float kArrowX = 615.0f;
} // namespace

PackRow::PackRow(const KitServices& kit, float x, float y, const std::string& reward, const std::string& price,
                 std::function<void(PackRow&)> onBuy)
    : reward_(reward) {
    setPosition(x, y);
    addChild(std::make_shared<GUI_Quad>(0, 0, 700, 150, 30, 10, 0xE4C754, 0xFDF18D, true, false));
    float itemX = 10.0f;
    for (const std::string& code : shop::splitCodes(reward)) {
        const auto parsed = shop::parseCode(code);
        // The picture first: the oval and the amount stay readable over a tall picture.
        auto picture = std::make_shared<GUI_Image>(kit, itemX + 39.0f, 8.0f,
                                                   shop::kindPicture(parsed ? parsed->kind : std::string()),
                                                   kPictureScale);
        picture->setDropShadow(platform::DropShadow{});
        picture->setName("item");
        addChild(picture);
        pictures_.push_back(picture);
        auto oval = std::make_shared<platform::Quad>(kOvalWidth, 60.0f, kOval);
        std::vector<platform::Point> ellipse;
        for (const auto& p : platform::circle(0.0f, 0.0f, 1.0f, 40)) ellipse.push_back({75.0f + 75.0f * p.x, 30.0f + 30.0f * p.y});
        oval->setMask(std::move(ellipse));
        oval->setPosition(itemX, 85.0f);
        oval->setName("item");
        addChild(oval);
        auto amount = std::make_shared<GUI_Text>(static_cast<int>(itemX), 80, 150.0f, 70.0f,
                                                 parsed ? std::to_string(parsed->amount) : std::string("?"), 75,
                                                 kCountBrown);
        amount->setWordWrap(false);
        addChild(amount);
        itemX += kItemStep;
    }
    // The arrow points from the items to the price where there is room between them; a row full
    // of items (four of them reach the button) leads to the price without it.
    auto arrow = std::make_shared<GUI_Image>(kit, kArrowX, 40.0f, "arrow", 0.8f);
    arrow->setColor(kOval);
    arrow->setName("arrow");
    arrow->setVisible(itemX - kItemStep + kOvalWidth <= kArrowX);
    addChild(arrow);
    auto button = std::make_shared<GUI_Image>(kit, 660.0f, 0.0f, "green_but");
    button->setWidth(180.0f);
    button->setHeight(150.0f);
    addChild(button);
    // The price keeps off the button's sides and top and stands on its top surface, over the bevel.
    auto priceText = std::make_shared<GUI_Text>(680, 22, 140.0f, 100.0f, price, 75);
    priceText->setWordWrap(price.find(' ') != std::string::npos);
    TextLook::outline(*priceText); // white on the light green button
    addChild(priceText);
    onNearTap(*this, [this, onBuy = std::move(onBuy)] {
        if (onBuy) onBuy(*this);
    });
}

platform::Point PackRow::itemPoint(std::size_t i) const {
    return i < pictures_.size() ? WindowUtilities::absCoord(*pictures_[i]) : WindowUtilities::absCoord(*this);
}

} // namespace gui
