/*
 * Shows the helper's present grade with the higher grades on offer, and sells one of them. open()
 * builds the window from the seam's helper and the price table, and each row's button leads to
 * buy(), which reads helper and prices afresh. A purchase or a shortage of coins sets settled_,
 * which stops further taps while the window closes. The window is let go by discard() from the
 * close callbacks, or at once by init().
 */
#include "gui/level/WIN_Helper.h"

#include "core/helper/HelperUpgrade.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/TextLook.h"
#include "platform/display/Quad.h"
#include "platform/display/Shapes.h"
#include "records/Configurator.h"

#include <cctype>

namespace gui {

namespace {

constexpr std::uint32_t kGradePanel = 0xD9B441;
constexpr std::uint32_t kOvalLight = 0xFFF088;
constexpr std::uint32_t kOvalRow = 0xFDF18D;
constexpr std::uint32_t kCountBrown = 0x824701;
constexpr std::uint32_t kNameBlue = 0x01B2FF;
constexpr float kOvalWidth = 136.0f;
constexpr float kOvalHeight = 85.0f;
// In a row 150 high: the ovals low, their pictures above them, each column under its caption.
constexpr float kRowOvalY = 64.0f;
constexpr float kRowOvalHeight = 76.0f;
// The columns are 310 apart, as are the caption boxes at 25 and 335 in addCurrentGrade(), so the
// two pairs must move together.
constexpr float kRowCollectX = 42.0f;
constexpr float kRowPowerX = 352.0f;

std::string descriptionKey(const std::string& name) {
    if (name == "raccoon") return "RACCOON_DESCRIPTION";
    if (name == "turtle") return "TURTLE_DESCRIPTION";
    return "DOG_DESCRIPTION";
}

// The helper's name in capitals, as the language table gives it ("DOG_NAME" and the like).
std::string nameKey(const std::string& name) {
    std::string key = name;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key + "_NAME";
}

// An oval holding a count, its top-left at (x, y).
void addOval(platform::Sprite& parent, float x, float y, std::uint32_t color, int count, std::uint32_t textColor,
             float height = kOvalHeight) {
    auto oval = std::make_shared<platform::Quad>(kOvalWidth, height, color);
    // Points of the unit circle run from -1 to 1, so half the width times 1 + p.x spreads them
    // from 0 to 136.
    std::vector<platform::Point> ellipse;
    for (const auto& p : platform::circle(0.0f, 0.0f, 1.0f, 48))
        ellipse.push_back({kOvalWidth / 2 * (1 + p.x), height / 2 * (1 + p.y)});
    oval->setMask(std::move(ellipse));
    oval->setPosition(x, y);
    oval->setTouchable(false);
    parent.addChild(oval);
    auto text = std::make_shared<GUI_Text>(static_cast<int>(x), static_cast<int>(y), kOvalWidth, height,
                                           std::to_string(count), 75, textColor);
    text->setTouchable(false);
    parent.addChild(text);
}

// A picture standing on an oval: the picture's middle over the oval's, its foot on the oval's top.
void addOverOval(const KitServices& kit, platform::Sprite& parent, const std::string& texture, float x, float ovalY,
                 float scale) {
    auto picture = std::make_shared<GUI_Image>(kit, 0.0f, 0.0f, texture, scale);
    // The 8 extra units sink the picture's foot behind the oval, which callers add after it: in a
    // row the foot is at 72 and the oval's top at 64.
    picture->setPosition(x + (kOvalWidth - picture->width()) / 2, ovalY - picture->height() + 8);
    picture->setTouchable(false);
    parent.addChild(picture);
}

} // namespace

WIN_Helper::WIN_Helper(GuiKit& gui, const records::Configurator& balance, HelperWindowSeam& seam)
    : gui_(gui), balance_(balance), seam_(seam) {}

// The close operation holds `this`, so it must not outlive this object.
WIN_Helper::~WIN_Helper() { gui_.kit.native.removeCloseOperation(kScreen); }

// A missing table, or one that is no list, gives no prices. A table of 100, 200, "x", 400 gives
// 100 and 200.
std::vector<int> WIN_Helper::heroUp() const {
    std::vector<int> prices;
    const auto list = balance_.data().find("game_heroUp");
    if (list == balance_.data().end() || !list->is_array()) return prices;
    // A price that is not a whole number ends the table: the grades after it would be misread.
    for (const auto& price : *list) {
        if (!price.is_number_integer()) break;
        prices.push_back(price.get<int>());
    }
    return prices;
}

// Drops the window without closing it first, so no callback runs from here, and clears the flag
// that blocks taps.
void WIN_Helper::init() {
    if (window_) {
        window_->removeFromParent(true);
        window_.reset();
    }
    rows_.clear();
    rowGrades_.clear();
    settled_ = false;
}

void WIN_Helper::open() {
    core::HelperCharge* helper = seam_.helper();
    // A window still on display is not built twice; one that has left its parent is replaced.
    if (helper == nullptr || (window_ && window_->parent() != nullptr)) return;
    const KitServices& kit = gui_.kit;
    const std::vector<core::UpgradeRow> offered = core::HelperUpgrade::rows(helper->grades, helper->grade, heroUp());
    const bool higher = !offered.empty();
    window_ = std::make_shared<GUI_Window>(gui_, kWidth, core::HelperUpgrade::windowHeight(int(offered.size())),
                                           kit.text("HELPER_HEADER"), "up", kScreen);
    window_->addCanvas(10, 500, higher ? 0 : 30);
    addCurrentGrade(*helper, higher);
    rows_.clear();
    rowGrades_.clear();
    // Without this a window opened after a sale would ignore its taps, since discard() leaves the
    // flag set.
    settled_ = false;
    const std::string name(core::helperName(helper->kind));
    for (std::size_t j = 0; j < offered.size(); ++j) {
        const core::UpgradeRow& row = offered[j];
        addRow(name, row.grade, row.activation, row.power, row.price,
               float(core::HelperUpgrade::FIRST_ROW_Y + core::HelperUpgrade::ROW_STEP * int(j)));
    }
    kit.native.setCloseOperation(kScreen, [this] { close(); });
    window_->open();
}

void WIN_Helper::addCurrentGrade(const core::HelperCharge& helper, bool higherGrades) {
    const KitServices& kit = gui_.kit;
    const std::string name(core::helperName(helper.kind));
    GUI_Window& w = *window_;
    w.addChild(std::make_shared<GUI_Quad>(125, 150, 300, 300, 30, 10, kGradePanel, 0xF3D77A, true, false));
    auto big = std::make_shared<GUI_Image>(kit, 125.0f, 150.0f, "helper_" + name + "_big");
    w.addChild(big);
    // Sideways the ovals are centred on the panel's edges: 57 + 68 is 125, its left edge, and 357
    // + 68 is 425, its right.
    addOverOval(kit, w, "helper_items", 57.0f, 407.0f, 1.0f);
    addOval(w, 57.0f, 407.0f, kOvalLight, helper.activationNumber, kCountBrown);
    addOverOval(kit, w, "helper_" + name + "_power", 357.0f, 407.0f, 0.7f);
    addOval(w, 357.0f, 407.0f, kOvalLight, helper.power, kCountBrown);
    w.addText(500, 140, 375, 70, kit.text(nameKey(name)), 50, true, kNameBlue);
    auto description = w.addText(500, 225, 375, 225, kit.text(descriptionKey(name)), 50);
    description->setWordWrap(true);
    // With no rows below, the captions would head nothing.
    if (!higherGrades) return;
    // The captions' boxes start 10 units above the inner panel's foot (y 510); their letters sit at
    // the boxes' foot, on the window's body above the rows, not across the panel's edge.
    for (auto caption : {w.addText(25, 500, 300, 70, kit.text("HELPER_COLLECT"), 50, true),
                         w.addText(335, 500, 300, 70, kit.text("HELPER_POWER"), 50, true)})
        caption->setVAlign(platform::VAlign::Bottom);
}

void WIN_Helper::addRow(const std::string& name, int grade, int activation, int power, int price, float y) {
    const KitServices& kit = gui_.kit;
    auto face = std::make_shared<platform::Sprite>();
    face->addChild(std::make_shared<GUI_Quad>(0, 0, 700, 150, 30, 10, 0xE4C754, 0xFDF18D, true, false));
    // The two columns stand under the captions COLLECT and POWER.
    addOverOval(kit, *face, "helper_items", kRowCollectX, kRowOvalY, 0.5f);
    addOval(*face, kRowCollectX, kRowOvalY, kOvalRow, activation, kCountBrown, kRowOvalHeight);
    // Our chevron points right, from what is collected to the power it gives.
    auto arrow = std::make_shared<GUI_Image>(kit, 0.0f, 0.0f, "arrow", 1.17f);
    arrow->setColor(kOvalRow);
    // The arrow is centred in the gap between the ovals, 178 to 352: one 60 wide stands at 235.
    arrow->setPosition((kRowCollectX + kOvalWidth + kRowPowerX - arrow->width()) / 2, (150.0f - arrow->height()) / 2);
    face->addChild(arrow);
    addOverOval(kit, *face, "helper_" + name + "_power", kRowPowerX, kRowOvalY, 0.4f);
    addOval(*face, kRowPowerX, kRowOvalY, kOvalRow, power, kCountBrown, kRowOvalHeight);
    // This is only a picture; the whole row becomes the button below. The price box takes 550 to
    // 680 and the coin starts at 680.
    auto button = std::make_shared<GUI_Image>(kit, 535.0f, 0.0f, "green_but");
    button->setWidth(285.0f);
    button->setHeight(150.0f);
    face->addChild(button);
    auto coin = std::make_shared<GUI_Image>(kit, 680.0f, 0.0f, "resource_gameCoins");
    coin->setY((150.0f - coin->height()) / 2);
    face->addChild(coin);
    auto priceText = std::make_shared<GUI_Text>(550, 0, 130.0f, 150.0f, std::to_string(price), 75);
    TextLook::outline(*priceText); // white on the light green button
    face->addChild(priceText);
    // The handler keeps the grade itself, not the row's index, and buy() judges it again at the
    // tap.
    auto row = std::make_shared<GUI_Button>(kRowX, y, face, [this, grade] { buy(grade); });
    window_->addChild(row);
    // Both lists grow together, so one index serves a row and its grade.
    rows_.push_back(row);
    rowGrades_.push_back(grade);
}

void WIN_Helper::buy(int grade) {
    core::HelperCharge* helper = seam_.helper();
    // The rows still exist while the window closes, so without settled_ a second tap could pay
    // again.
    if (!window_ || settled_ || helper == nullptr) return;
    const std::vector<int> prices = heroUp();
    switch (core::HelperUpgrade::tap(*helper, grade, prices, seam_.coins())) {
    case core::UpgradeTap::Refused: return;
    case core::UpgradeTap::ShortOfCoins:
        settled_ = true;
        // The coin window is asked for in the callback, after discard(), so this window is gone
        // first.
        window_->close("game", false, [this] {
            discard();
            seam_.openCoinWindow();
        });
        return;
    case core::UpgradeTap::Buy: break;
    }
    settled_ = true;
    // tap() and price() get the same list, so the sum taken comes from the table the tap was
    // judged by. A price must exist here, as the result is dereferenced.
    seam_.coinsMinus(*core::HelperUpgrade::price(grade, prices));
    helper->setGrade(grade);
    close();
}

void WIN_Helper::close() {
    if (!window_ || window_->parent() == nullptr) return;
    // window_ stays set until the callback runs, so the closing window is still held here
    // meanwhile.
    window_->close("level", true, [this] { discard(); });
}

void WIN_Helper::discard() {
    if (!window_) return;
    window_->removeFromParent(true);
    window_.reset();
    rows_.clear();
    rowGrades_.clear();
}

} // namespace gui
