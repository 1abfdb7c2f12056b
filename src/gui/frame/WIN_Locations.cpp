/*
 * Shows the locations as a scrolling list of tappable rows and hands a tap on to travel. The
 * window is built at the first open and kept; each open then fills its mask with fresh rows, so
 * stars and the current location are read again. A row's button calls `loadNewLocation`, which
 * either answers with a message or closes the window and travels once it has closed. `leaving_` is
 * the shared latch: either way out sets it, and `open` alone clears it.
 */
#include "gui/frame/WIN_Locations.h"

#include <algorithm>

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/TextLook.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/frame/FrameRules.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace gui {

namespace {

constexpr float kWindowWidth = 900.0f;
constexpr float kRowWidth = 800.0f;
constexpr float kMaskWidth = 880.0f;

} // namespace

WIN_Locations::WIN_Locations(Parts parts) : parts_(std::move(parts)) {}

// The close operation captures `this` and is registered in `build`, so it is taken back when a
// window exists.
WIN_Locations::~WIN_Locations() {
    if (window_) parts_.gui.kit.native.removeCloseOperation(kScreen);
}

// The height is worked out once, from the number of locations at the first open; later opens reuse
// the window as it is.
void WIN_Locations::build() {
    GuiKit& gui = parts_.gui;
    const int count = static_cast<int>(parts_.location.names().size());
    const int height = frame::locationsWindowHeight(count);
    window_ = std::make_shared<GUI_Window>(gui, static_cast<int>(kWindowWidth), height,
                                           gui.kit.text("LOCATIONS_HEADER"), "down", kScreen);
    window_->addImg(150.0f, 150.0f, "locations_decor_1");
    window_->addImg(400.0f, 85.0f, "locations_decor_2");
    window_->addCanvas(400, height - 430, 30);
    window_->addChild(std::make_shared<GUI_Quad>(10, height - 40, 880, 24, 12, 0, 0xB86B25, 0xB86B25, false, false));
    mask_ = std::make_shared<platform::Sprite>();
    window_->addChild(mask_);
    gui.kit.native.setCloseOperation(kScreen, [this] { close(); });
}

void WIN_Locations::open() {
    if (!window_) build();
    leaving_ = false;
    const std::vector<std::string> names = parts_.location.names();
    const int count = static_cast<int>(names.size());
    const int current = parts_.location.currentPart();

    if (rows_) rows_->removeFromParent(true);
    rows_ = std::make_shared<platform::Sprite>();
    for (int i = 0; i < count; ++i) rows_->addChild(makeRow(i, names[static_cast<std::size_t>(i)], i == current));
    rows_->setX((kWindowWidth - kRowWidth) / 2.0f);
    rows_->setY(frame::rowsStartY(current, count));
    mask_->addChild(rows_);

    // Rows exactly as tall as the mask still fit, so they neither clip nor scroll.
    const bool scrolls = frame::rowsHeight(count) > frame::kRowsMask;
    if (scrolls) {
        // The clip sits on the mask, which stays still while the rows move inside it. It spans x
        // 10 to 890, and the rows 50 to 850, so their sides are never cut.
        mask_->setClipRect(platform::Rectangle{(kWindowWidth - kMaskWidth) / 2.0f, frame::kRowsTop, kMaskWidth,
                                               frame::kRowsMask});
    } else {
        mask_->setClipRect(std::nullopt);
    }
    parts_.gui.utilities.scroll(rows_, ScrollBand{frame::kRowsTop, frame::kRowsMask}, scrolls);
    window_->open();
}

std::shared_ptr<GUI_Button> WIN_Locations::makeRow(int index, const std::string& name, bool current) {
    const KitServices& kit = parts_.gui.kit;
    const std::uint32_t textColor = current ? 0xFFFFFF : kOtherText;
    const std::uint32_t body = current ? kCurrentColor : kOtherColor;
    auto panel = std::make_shared<GUI_Quad>(0, 0, static_cast<int>(kRowWidth), 150, 30, 6, body,
                                            current ? 0x8FD8FF : 0xFDF18D, true, false);
    // The whole row is the travel target; its tap rule measures in the rows' space, so a drag
    // that scrolls the list is no tap.
    auto row = std::make_shared<GUI_Button>(0.0f, frame::kRowStep * static_cast<float>(index), panel,
                                            [this, index] { loadNewLocation(index); });
    // Everything laid over the panel is gathered here so that one loop can make it untouchable; a
    // touch then lands on the row itself.
    std::vector<std::shared_ptr<platform::DisplayObject>> parts;
    if (auto texture = parts_.location.locationTexture("icon_" + std::to_string(index))) {
        auto icon = std::make_shared<platform::Image>(texture);
        // Tall icons shrink to 130 and small ones keep their size: 200 high gives scale 0.65 and y
        // 10, 100 high gives scale 1 and y 25. The `max` keeps a picture of no height from
        // dividing by zero.
        const float side = std::min(130.0f, icon->height());
        icon->setScale(side / std::max(1.0f, icon->height()));
        icon->setPosition(35.0f, (150.0f - icon->height()) / 2.0f);
        parts.push_back(icon);
    }
    auto label = std::make_shared<GUI_Text>(200, 0, 300.0f, 150.0f, name, 75, textColor, true);
    if (current) TextLook::outline(*label); // white on the current row's blue
    parts.push_back(label);

    const int sum = frame::locationStarSum(parts_.record.lvlInfo(), index);
    auto marks = std::make_shared<platform::Sprite>();
    const auto reached = frame::starMarks(sum);
    for (std::size_t k = 0; k < reached.size(); ++k) {
        auto mark = std::make_shared<GUI_Image>(kit, 60.0f * static_cast<float>(k), 0.0f,
                                                reached[k] ? "level_star" : "level_noStar");
        // The marks stand 60 apart: each is drawn 56 wide whatever its picture's size.
        mark->setScale(56.0f / std::max(1.0f, mark->width()));
        marks->addChild(mark);
    }
    // Centred over the bar, which starts at x 500 and is 300 wide: three marks span 60 + 60 + 56 =
    // 176, so x is 562. Their foot ends 4 above the bar's top at 90.
    marks->setPosition(500.0f + (300.0f - marks->width()) / 2.0f, 90.0f - marks->height() - 4.0f);
    parts.push_back(marks);
    parts.push_back(WindowUtilities::newProgressBar(500.0f, 90.0f, 300.0f, 60.0f, sum, frame::kStarsPerLocation));
    for (auto& part : parts) {
        part->setTouchable(false);
        row->addChild(part);
    }
    return row;
}

// A refused tap leaves `leaving_` false, so the list stays open and other rows still answer.
void WIN_Locations::loadNewLocation(int loc) {
    if (leaving_) return;
    GuiKit& gui = parts_.gui;
    const int current = parts_.location.currentPart();
    if (loc == current) {
        gui.messages.show(gui.kit.text("CURRENTLOCATION_ERROR"));
        return;
    }
    if (parts_.location.isCached(loc) || parts_.record.isOnline()) {
        // Set before the closing starts, so a second tap or the back key meanwhile can't start
        // another close.
        leaving_ = true;
        window_->close("map", true, [this, loc] { parts_.location.travel(loc); });
        return;
    }
    gui.messages.show(gui.kit.text("INTERNET_ERROR"));
}

void WIN_Locations::close() {
    if (window_ && !leaving_) {
        leaving_ = true;
        window_->close("map", true);
    }
}

} // namespace gui
