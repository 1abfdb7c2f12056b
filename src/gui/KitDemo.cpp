/*
 * Lays out one screen of kit samples and wires its buttons to the kit's window and messages. The
 * constructor builds the sections into one sprite, prepares the shop window off the stage, and
 * only then names the demo as the current screen. Button taps go through a member pointer to the
 * same public actions that scripts can call. The destructor takes back the window's close
 * operation and the sprite.
 */
#include "gui/KitDemo.h"

#include "gui/GUI_Button.h"
#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/PillCaption.h"
#include "gui/GuiKit.h"
#include "records/Language.h"
#include "gui/NativeFunctions.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"

namespace gui {

namespace {

constexpr std::uint32_t kBrown = 0x824701;

// The built-in text of a key in one language, whatever the device language is.
std::string builtIn(const char* language, const char* key) {
    // `at` throws for a language or key the data does not have, so a mistyped key ends the build
    // of the screen.
    return records::Language::builtInData().at(language).at(key).get<std::string>();
}

} // namespace

KitDemo::KitDemo(GuiKit& gui, platform::Sprite& root) : gui_(gui), root_(root) {
    screen_ = std::make_shared<platform::Sprite>();
    screen_->setName(kScreen);
    // Centres a column 1080 wide on whole units: a realWidth of 1280 gives x 100, and a narrower
    // layout than 1080 gives a negative x.
    screen_->setX(static_cast<float>(static_cast<int>((gui_.kit.realWidth - 1080.0f) / 2)));
    root_.addChild(screen_);
    buildTitle();
    buildBilingualPanel();
    buildButtons();
    buildKitSamples();
    buildWindow();
    gui_.kit.native.curScreen = kScreen;
}

KitDemo::~KitDemo() {
    // The stored operation holds its own reference to the window, which would otherwise outlive
    // the demo.
    gui_.kit.native.removeCloseOperation("shop");
    screen_->removeFromParent(true);
}

void KitDemo::buildTitle() {
    // Ground under the lower part, as a map shows it, so the sky-blue message panel stands out.
    auto ground = std::make_shared<GUI_Quad>(-400, 1300, 1880, 620, 0, 0, 0x7CC24A, 0, false, false);
    ground->setTouchable(false);
    screen_->addChild(ground);
    auto logo = std::make_shared<GUI_Image>(gui_.kit, 252.0f, 30.0f, "logo", 0.6f);
    screen_->addChild(logo);
    screen_->addChild(std::make_shared<GUI_Text>(90, 175, 900.0f, 90.0f, "UI KIT", 80, 0xFFFFFF, true));
}

void KitDemo::buildBilingualPanel() {
    auto panel = std::make_shared<GUI_Quad>(90, 280, 900, 360, 30, 10, 0xFFF6E0, 0xB86B25, true, false);
    screen_->addChild(panel);
    const char* keys[] = {"PLAY", "SHOP_HEADER", "INTERNET_ERROR", "DAILY_HEADER"};
    // Four rows 80 apart start at 25 and end at 335, inside the panel's height of 360, with
    // English on the left and Russian on the right.
    int y = 25;
    for (const char* key : keys) {
        panel->addChild(std::make_shared<GUI_Text>(30, y, 410.0f, 70.0f, builtIn("en", key), 40, 0x37549B, true));
        panel->addChild(std::make_shared<GUI_Text>(460, y, 410.0f, 70.0f, builtIn("ru", key), 40, 0x37549B, true));
        y += 80;
    }
}

std::shared_ptr<GUI_Button> KitDemo::captionButton(float centerY, const char* face, const std::string& caption,
                                                   void (KitDemo::*action)()) {
    auto texture = gui_.kit.texture(face);
    // Without a texture for the face, the button is placed as if it were 400 by 130: a centerY of
    // 735 then gives the corner (340, 670).
    const float width = texture ? texture->width() : 400.0f;
    const float height = texture ? texture->height() : 130.0f;
    auto text = PillCaption::make(gui_.kit, face, caption, 60);
    auto button = std::make_shared<GUI_Button>(gui_.kit, kButtonX - width / 2, centerY - height / 2, face,
                                               [this, action] { (this->*action)(); }, text,
                                               platform::DropShadow{0.0f, 8.0f, 0x000000, 0.25f});
    screen_->addChild(button);
    return button;
}

void KitDemo::buildButtons() {
    const KitServices& kit = gui_.kit;
    captionButton(kWindowButtonY, "button_green_l", kit.text("SHOP_HEADER"), &KitDemo::openWindow);
    captionButton(kToastButtonY, "button_yellow_m", kit.text("PLAY"), &KitDemo::showToast);
    captionButton(kQuestionButtonY, "button_blue_m", kit.text("LEVEL"), &KitDemo::askQuestion);
    captionButton(kCreditsButtonY, "button_red_m", kit.text("SETTINGS_LICENSE"), &KitDemo::showCredits);
}

void KitDemo::buildKitSamples() {
    auto row = std::make_shared<GUI_Exchanger>(gui_.kit, 170.0f, 1360.0f, "resource_premCoins", "25",
                                               "resource_gameCoins", "500", [this](const ExchangeTap& tap) {
                                                   // The reward starts from the row's own picture. Its
                                                   // amount is written separately from the "500" shown
                                                   // on the row, so change the two together.
                                                   gui_.animations.getReward("resource_gameCoins", tap.point, 500);
                                               });
    screen_->addChild(row);
    screen_->addChild(gui_.utilities.newProgressBar(390.0f, 1560.0f, 300.0f, 60.0f, 75, 150));
    auto key = std::make_shared<GUI_Image>(gui_.kit, 540.0f, 1740.0f, "resource_key");
    // With the pivot in the middle, the key's centre lies at (540, 1740) and it scales or turns
    // about that point.
    if (key->texture()) key->setPivot(key->texture()->width() / 2, key->texture()->height() / 2);
    WindowUtilities::makeActive(*key, 0.003f);
    screen_->addChild(key);
}

void KitDemo::buildWindow() {
    const KitServices& kit = gui_.kit;
    // Stays off the stage until openWindow. It then becomes a child of the main stage, not of
    // `screen_`, so the backdrop can lie between the two.
    window_ = std::make_shared<GUI_Window>(gui_, 900, 1600, kit.text("SHOP_HEADER"), "up", "shop");
    window_->addCanvas(100, 640, 30);
    // The rays get the same rectangle as the panel above: 880 by 640 at (10, 100).
    window_->addSun(10.0f, 100.0f, 880.0f, 640.0f, 440.0f, 420.0f, 1.4f);
    window_->addImg(350.0f, 330.0f, "resource_premCoins", 2.0f); // centred on the rays
    window_->addText(50, 780, 800.0f, 80.0f, kit.text("SHOP_GOLD"), 60, true, kBrown);
    // The empty give texture makes "0.99 USD" a plain price text, and the last argument adds the
    // offer badge.
    window_->addChild(std::make_shared<GUI_Exchanger>(kit, 70.0f, 900.0f, "", "0.99 USD", "resource_premCoins", "50",
                                                      nullptr, "SPECIAL PRICE"));
    window_->addChild(std::make_shared<GUI_Exchanger>(kit, 70.0f, 1090.0f, "resource_premCoins", "10", "booster2",
                                                      "3", nullptr));
    window_->addChild(gui_.utilities.newProgressBar(300.0f, 1300.0f, 300.0f, 60.0f, 120, 150));
    auto frame = window_;
    // Closing names the demo's screen as the next one, so `curScreen` is "kit" again once the
    // window has slid out.
    gui_.kit.native.setCloseOperation("shop", [frame] { frame->close(kScreen); });
}

void KitDemo::openWindow() {
    // The window is on the stage during both slides as well, so a call then, or while it is open,
    // does nothing.
    if (window_->stage() == nullptr) window_->open();
}

void KitDemo::showToast() { gui_.messages.show(gui_.kit.text("INTERNET_ERROR")); }

void KitDemo::askQuestion() {
    // Cleared first, so an empty answer means that this question is still open, not that the last
    // answer still stands.
    lastAnswer_.clear();
    gui_.messages.showQuestion(
        gui_.kit.text("EXITLEVEL_QUESTION"), [this] { lastAnswer_ = "yes"; }, [this] { lastAnswer_ = "no"; });
}

void KitDemo::showCredits() { gui_.messages.showLicense(); }

} // namespace gui
