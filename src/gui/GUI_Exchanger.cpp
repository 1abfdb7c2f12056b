#include "gui/GUI_Exchanger.h"

#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/KitServices.h"
#include "gui/TextLook.h"
#include "gui/MyQuad.h"
#include "gui/WindowUtilities.h"
#include "records/Language.h"
#include "platform/display/Stage.h"
#include "platform/display/TextLayout.h"
#include "platform/display/Shapes.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace gui {

namespace {

constexpr float kRowWidth = 700.0f;
constexpr float kRowHeight = 150.0f;
constexpr std::uint32_t kCountBrown = 0x824701;
constexpr std::uint32_t kOvalColor = 0xFDF18D;

constexpr float kPriceBoxWidth = 130.0f;
// Room a price's letters keep, their ring included, from each side of their box: the picture it
// is paid in starts at the box's right edge and the button's round end under its left one.
constexpr float kPriceRoom = TextLook::kOutlineWidth + 7.0f;
// The count's box in the oval ends where the got picture starts.
constexpr float kCountBoxWidth = 120.0f;
constexpr float kCountBoxHeight = 100.0f;
constexpr float kCountRoom = 8.0f;

// Fits a text to its box less `room` on each side, and shows it at that size in the whole box,
// centred: a long count or price shrinks instead of running up to the picture beside it.
void keepOffItsSides(const KitServices& kit, GUI_Text& text, float room) {
    const float width = text.boxWidth();
    const float height = text.boxHeight();
    text.setFontRegistry(kit.stage.fontRegistry()); // laid out before the row is on the stage
    text.setBoxSize(width - 2.0f * room, height);
    const float size = text.layout() ? text.layout()->size : text.fontSize();
    text.setBoxSize(width, height);
    text.setFontSize(size);
}

// Places a picture's middle on the row's middle line.
void centreVertically(platform::DisplayObject& object) { object.setY((kRowHeight - object.height()) / 2); }

} // namespace

GUI_Exchanger::GUI_Exchanger(const KitServices& kit, float x, float y, const std::string& giveTexture,
                             const std::string& giveCount, const std::string& getTexture,
                             const std::string& getCount, OnClick onClick, const std::string& extra)
    : GUI_Button(x, y, nullptr, nullptr),
      getTexture_(getTexture),
      giveCount_(giveCount),
      getCount_(getCount),
      onClick_(std::move(onClick)),
      timers_(kit.timers) {
    gotPicture_ = std::make_shared<GUI_Image>(kit, 100.0f, 0.0f, getTexture);
    buildFace(kit, giveTexture, giveCount, getCount, extra);
    handler = [this] { onTap(); };
}

void GUI_Exchanger::addRowStart(const KitServices& kit, platform::Sprite& face, const std::string& getCount,
                                const std::shared_ptr<GUI_Image>& gotPicture, int arrows) {
    face.addChild(std::make_shared<GUI_Quad>(0, 0, 700, 150, 30, 10, 0xE4C754, 0xFDF18D, true, false));

    auto oval = std::make_shared<platform::Quad>(160.0f, 100.0f, kOvalColor);
    // An ellipse: the unit circle stretched over the oval's box.
    std::vector<platform::Point> ellipse;
    for (const auto& p : platform::circle(0.0f, 0.0f, 1.0f, 48)) ellipse.push_back({80.0f + 80.0f * p.x, 50.0f + 50.0f * p.y});
    oval->setMask(std::move(ellipse));
    oval->setPosition(-40.0f, 25.0f);
    face.addChild(oval);
    // The count keeps off the oval's narrow ends: a long one shrinks instead of running onto the picture.
    auto count = std::make_shared<GUI_Text>(-20, 25, kCountBoxWidth, kCountBoxHeight, getCount, 75, kCountBrown);
    keepOffItsSides(kit, *count, kCountRoom);
    face.addChild(count);

    gotPicture->setX(100.0f);
    centreVertically(*gotPicture);
    face.addChild(gotPicture);

    for (int i = 0; i < arrows; ++i) {
        auto arrow = std::make_shared<GUI_Image>(kit, 225.0f + 100.0f * static_cast<float>(i), 0.0f, "arrow", 1.17f);
        arrow->setColor(kOvalColor);
        centreVertically(*arrow);
        face.addChild(arrow);
    }
}

void GUI_Exchanger::buildFace(const KitServices& kit, const std::string& giveTexture, const std::string& giveCount,
                              const std::string& getCount, const std::string& extra) {
    addRowStart(kit, *this, getCount, gotPicture_, 3);

    auto price = std::make_shared<GUI_Image>(kit, 535.0f, 0.0f, "green_but");
    price->setWidth(285.0f);
    price->setHeight(kRowHeight);
    addChild(price);

    std::shared_ptr<GUI_Text> priceText;
    if (!giveTexture.empty()) {
        priceText = std::make_shared<GUI_Text>(550, 0, kPriceBoxWidth, kRowHeight, giveCount, 75);
        priceText->setWordWrap(giveCount.find(' ') != std::string::npos);
        keepOffItsSides(kit, *priceText, kPriceRoom);
        addChild(priceText);
        auto given = std::make_shared<GUI_Image>(kit, 680.0f, 0.0f, giveTexture);
        centreVertically(*given);
        addChild(given);
    } else {
        priceText = std::make_shared<GUI_Text>(570, 10, 210.0f, 130.0f, giveCount, 75);
        priceText->setWordWrap(giveCount.find(' ') != std::string::npos);
        addChild(priceText);
    }
    TextLook::outline(*priceText); // white on the light green button
    priceText_ = priceText;

    if (!extra.empty()) addChild(WindowUtilities(kit).createOfferInfo(250.0f, 0.0f, badgeText(badgeWords(kit, extra))));
}

std::string GUI_Exchanger::badgeText(std::string extra) {
    if (auto blank = extra.find(' '); blank != std::string::npos) extra[blank] = '\n';
    return extra;
}

std::string GUI_Exchanger::badgeKey(const std::string& extra) {
    std::string key = "BADGE_";
    for (const char c : extra) {
        const auto byte = static_cast<unsigned char>(c);
        key += std::isalnum(byte) != 0 && byte < 0x80 ? static_cast<char>(std::toupper(byte)) : '_';
    }
    return key;
}

std::string GUI_Exchanger::badgeWords(const KitServices& kit, const std::string& extra) {
    const std::string key = badgeKey(extra);
    return kit.texts.contains(key) ? kit.text(key) : extra;
}

void GUI_Exchanger::shareOnePriceSize(const platform::Sprite& rows) {
    std::vector<GUI_Text*> prices;
    for (const auto& child : rows.children()) {
        const auto* row = dynamic_cast<const GUI_Exchanger*>(child.get());
        if (row && row->priceText_) prices.push_back(row->priceText_.get());
    }
    if (prices.empty()) return;
    float smallest = prices.front()->fontSize();
    for (const GUI_Text* price : prices) smallest = std::min(smallest, price->fontSize());
    for (GUI_Text* price : prices) price->setFontSize(smallest);
}

std::optional<ExchangeTap> GUI_Exchanger::tapFor(const std::string& getTexture, platform::Point point,
                                                 const std::string& giveCount, const std::string& getCount) {
    if (getTexture == "resource_premCoins") return ExchangeTap{point, std::nullopt, {}, getCount};
    if (getTexture == "resource_gameCoins" || getTexture == "resource_energy" || getTexture == "resource_key" ||
        getTexture == "steps") {
        return ExchangeTap{point, std::nullopt, giveCount, getCount};
    }
    static const std::string prefix = "booster";
    if (getTexture.size() == prefix.size() + 1 && getTexture.starts_with(prefix)) {
        const char digit = getTexture.back();
        if (digit >= '1' && digit <= '5') return ExchangeTap{point, digit - '1', giveCount, getCount};
    }
    return std::nullopt;
}

void GUI_Exchanger::onTap() {
    setTouchable(false);
    timers_.cancelAll();
    timers_.after(kReenableSeconds, [this] { setTouchable(true); });
    const auto tap = tapFor(getTexture_, WindowUtilities::absCoord(*gotPicture_), giveCount_, getCount_);
    if (tap && onClick_) {
        auto call = onClick_;
        call(*tap);
    }
}

} // namespace gui
