/*
 * Shows the player's profile and the sound and music switches in a window built at the first open
 * and kept. `open` remembers the screen beneath in `buble` and adds fresh level and score texts;
 * `close` saves, then removes those texts, restores the screen and runs whatever was to follow.
 * The switches live in the user record: a handler flips the value there, and `checkNoise` carries
 * it to the sound manager and the icons. `checkLogin` picks the logged-in or logged-out look.
 * `closing_` keeps a second close from starting while one runs.
 */
#include "gui/frame/WIN_Settings.h"

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/PillCaption.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/Sound_Manager.h"
#include "gui/frame/FrameRules.h"
#include "gui/TextLook.h"
#include "platform/display/Quad.h"

#include <algorithm>

namespace gui {

namespace {

constexpr std::uint32_t kBrown = 0x824701;
constexpr std::uint32_t kBlue = 0x37549B;
constexpr const char* kIconName = "icon";

// A switch is off only when the record holds a real `false`; a missing key or a value of another
// type counts as on. The tests run in this order so that neither the end iterator nor a
// non-boolean is read.
bool flag(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    return it == record.end() || !it->is_boolean() || it->get<bool>();
}

// The text box is as wide as `width`, and `align` works inside it. Thus COMMUNITY, left in 150 to
// 450, and LICENSE, right in 450 to 750, keep their outer edges at 150 and 750.
std::shared_ptr<GUI_Button> textButton(const KitServices& kit, int x, int y, int width, const char* key,
                                       platform::HAlign align, std::function<void()> handler) {
    auto text = std::make_shared<GUI_Text>(0, 0, static_cast<float>(width), 75.0f, kit.text(key), 39, kBrown);
    text->setBold(true);
    text->setHAlign(align);
    return std::make_shared<GUI_Button>(kit, static_cast<float>(x), static_cast<float>(y), "", std::move(handler),
                                        text);
}

} // namespace

WIN_Settings::WIN_Settings(Parts parts) : parts_(std::move(parts)) {}

// The close operation exists once `build` has run; the social listener is cleared in any case.
WIN_Settings::~WIN_Settings() {
    if (window_) parts_.gui.kit.native.removeCloseOperation(kScreen);
    parts_.social.listenConnected(kScreen, nullptr);
}

bool WIN_Settings::soundOn() const { return flag(parts_.record.userData, "sound"); }
bool WIN_Settings::musicOn() const { return flag(parts_.record.userData, "music"); }

void WIN_Settings::build() {
    GuiKit& gui = parts_.gui;
    const KitServices& kit = gui.kit;
    window_ = std::make_shared<GUI_Window>(gui, 900, 1600, kit.text("SETTINGS_HEADER"), "down", kScreen);
    window_->addImg(150.0f, 125.0f, "settings_decor_1");
    window_->addCanvas(400, 900, 30);
    // The panel covers y 650 to 850 and is added before the photo frame, so the photo lies over
    // it. The frame ends at 450 + 325 = 775, where the level band begins; the band ends at 842,
    // just short of the 6 wide border.
    window_->addChild(std::make_shared<GUI_Quad>(25, 650, 850, 200, 30, 6, 0x2D8BE0, 0x1F62A0, true, false));

    // A sprite of its own, so that the placeholder and the player's photo share one place and
    // `photo_` can be shown inside it.
    photoFrame_ = std::make_shared<platform::Sprite>();
    photoFrame_->setPosition(25.0f, 450.0f);
    photoFrame_->addChild(std::make_shared<platform::Quad>(325.0f, 325.0f, 0xFFFFFF));
    auto noFriend = std::make_shared<GUI_Image>(kit, 0.0f, 0.0f, "noFriend");
    // The placeholder fills the frame whatever its picture's size.
    noFriend->setScale(325.0f / std::max(1.0f, noFriend->width()));
    photoFrame_->addChild(noFriend);
    window_->addChild(photoFrame_);
    // The level text's band under the photo's foot (the text's box reaches 20 units up into the
    // frame, so its letters sit at the box's foot), inside the blue panel's border.
    levelBand_ = std::make_shared<GUI_Quad>(25, 775, 325, 67, 16, 0, 0x1F62A0, 0x1F62A0, false, false);
    window_->addChild(levelBand_);

    name_ = std::make_shared<GUI_Text>(350, 450, 550.0f, 75.0f, kit.text("SETTINGS_NAME"), 60, kBlue, true);
    call_ = std::make_shared<GUI_Text>(360, 675, 505.0f, 150.0f, kit.text("SETTINGS_CALL1"), 39, 0xFFFFFF);
    TextLook::outline(*call_); // white on the blue band
    window_->addChild(name_);
    window_->addChild(call_);

    // Both switches are made without an icon; `checkNoise` has to run after `build` to give them
    // one.
    soundBut = std::make_shared<GUI_Button>(kit, 180.0f, 900.0f, "button_yellow_s", [this] { soundHandler(); });
    musicBut = std::make_shared<GUI_Button>(kit, 480.0f, 900.0f, "button_yellow_s", [this] { musicHandler(); });
    auto label = PillCaption::make(kit, "button_blue_l", kit.text("LOGIN"), 65);
    label->setDropShadow(platform::DropShadow{0.0f, 4.0f, 0x000000, 0.45f});
    profileBut = std::make_shared<GUI_Button>(kit, 180.0f, 1100.0f, "button_blue_l", [this] { profileHandler(); },
                                              label);
    // The page is opened from the close callback, when the window is gone and the former screen is
    // restored.
    communityBut = textButton(kit, 150, 1375, 300, "SETTINGS_COMMUNITY", platform::HAlign::Left, [this] {
        close([this] {
            parts_.social.openCommunity();
        });
    });
    licenseBut = textButton(kit, 450, 1375, 300, "SETTINGS_LICENSE", platform::HAlign::Right,
                            [this] { parts_.gui.messages.showLicense(); });
    storyBut = textButton(kit, 100, 1450, 700, "COMICS_SHOW", platform::HAlign::Center, [this] {
        close([this] { parts_.board.startStory(); });
    });
    for (const auto& button : {soundBut, musicBut, profileBut, communityBut, licenseBut, storyBut})
        window_->addChild(button);
    kit.native.setCloseOperation(kScreen, [this] { close(); });
}

// `close` resumes the board when `buble` is "level", so `curScreen` must still be "level" at this
// call or the pause would outlast the window.
void WIN_Settings::openFromLevel() {
    parts_.board.pauseBoard();
    open();
}

void WIN_Settings::open() {
    const KitServices& kit = parts_.gui.kit;
    // Read before the window opens, while `curScreen` still names the screen beneath; `checkNoise`
    // below needs it to choose the music.
    buble = kit.native.curScreen;
    closing_ = false;
    if (!window_) {
        build();
        // Once is enough: the buttons keep their icons between opens, and each later change goes
        // through a handler that calls this itself.
        checkNoise();
    }
    const nlohmann::json& info = parts_.record.lvlInfo();
    // On its plate, clear of the plate's and the window's sides.
    level_ = std::make_shared<GUI_Text>(45, 755, 285.0f, 75.0f,
                                        kit.text("LEVEL") + " " + std::to_string(frame::maxLevel(info)), 50,
                                        0xFFFFFF, true);
    level_->setWordWrap(false);
    level_->setVAlign(platform::VAlign::Bottom); // clear of the photo frame above the band
    TextLook::outline(*level_); // white on the blue plate
    score_ = std::make_shared<GUI_Text>(350, 525, 550.0f, 75.0f, std::to_string(frame::totalScore(info)), 50,
                                        0xFFFFFF, true);
    score_->setDropShadow(platform::DropShadow{0.0f, 4.0f, 0x8A4B00, 0.9f});
    for (const auto& text : {level_, score_}) window_->addChild(text);
    if (parts_.record.isAndroid) checkLogin();
    window_->open();
}

// A call without a window, or during a running close, does nothing, and its `after` is dropped
// too. `save` is optional and is checked before use.
void WIN_Settings::close(std::function<void()> after) {
    if (!window_ || closing_) return;
    closing_ = true;
    if (parts_.record.save) parts_.record.save();
    window_->close("map", true, [this, after = std::move(after)] {
        // Pointers to the members, so that `reset` empties `level_` and `score_` themselves and
        // not copies of them.
        for (auto* text : {&level_, &score_}) {
            if (*text) (*text)->removeFromParent(true);
            text->reset();
        }
        // The state is put right before `after` runs: the story or community page then starts with
        // the former screen named, the window free to open again and the board resumed.
        parts_.gui.kit.native.curScreen = buble;
        closing_ = false;
        if (buble == "level") parts_.board.resumeBoard();
        if (after) after();
    });
}

// The name finds the old icon, which goes before the button is measured. A button 240 wide with an
// icon 100 wide puts it at x 70; vertically it sits 6 above the middle. It takes no touches, so
// taps on it still reach the button.
void WIN_Settings::setIcon(GUI_Button& button, const std::string& texture) {
    if (auto old = button.getChildByName(kIconName)) old->removeFromParent(true);
    auto icon = std::make_shared<GUI_Image>(parts_.gui.kit, 0.0f, 0.0f, texture);
    icon->setPosition((button.width() - icon->width()) / 2.0f, (button.height() - icon->height()) / 2.0f - 6.0f);
    icon->setName(kIconName);
    icon->setTouchable(false);
    button.addChild(icon);
}

// Needs the buttons from `build`. The sound manager gets both switches first, then the music
// starts or stops to match. The track asked for is that of the screen beneath, not one for the
// settings.
void WIN_Settings::checkNoise() {
    Sound_Manager& sound = parts_.sound;
    sound.init({soundOn(), musicOn()});
    setIcon(*soundBut, soundOn() ? "sound_on" : "sound_off");
    if (musicOn()) {
        sound.handle_music(buble);
        setIcon(*musicBut, "music_on");
    } else {
        sound.stop_music();
        setIcon(*musicBut, "music_off");
    }
}

void WIN_Settings::soundHandler() {
    // The record changes first because `checkNoise` reads the switch back from it. With no "sound"
    // key the switch counts as on, so the first tap writes `false`.
    parts_.record.userData["sound"] = !soundOn();
    checkNoise();
    if (parts_.record.save) parts_.record.save();
}

void WIN_Settings::musicHandler() {
    parts_.record.userData["music"] = !musicOn();
    checkNoise();
    if (parts_.record.save) parts_.record.save();
}

// `checkLogin` goes along as the callback, so the window can be brought up to date after the tap's
// login or logout.
void WIN_Settings::profileHandler() {
    profileTap(parts_.gui, parts_.record, parts_.social, kScreen, false, [this] { checkLogin(); });
}

void WIN_Settings::showLoggedIn() {
    const KitServices& kit = parts_.gui.kit;
    profileBut->text(kit.text("LOGOUT"));
    const nlohmann::json& info = parts_.record.personalInfo();
    const std::string name = info.value("name", std::string());
    // An empty or missing name falls back to the general text, so the line is never blank for want
    // of a name.
    name_->setText(name.empty() ? kit.text("SETTINGS_NAME") : name);
    const auto id = info.find("facebook");
    // A string id is taken without its quotes and any other value is written as JSON: both "123"
    // and the number 123 give "ID: 123". With no id the line is just "ID: ".
    call_->setText("ID: " + (id == info.end() ? std::string() : id->is_string() ? id->get<std::string>() : id->dump()));
    photo_.show(parts_.social, *photoFrame_);
}

// Puts back the same three texts that `build` starts with, undoing `showLoggedIn` after a logout.
void WIN_Settings::showLoggedOut() {
    const KitServices& kit = parts_.gui.kit;
    profileBut->text(kit.text("LOGIN"));
    name_->setText(kit.text("SETTINGS_NAME"));
    call_->setText(kit.text("SETTINGS_CALL1"));
    photo_.hide();
}

// May be called before the first open, hence the check. Offline or while resuming, the record can
// bring up the logged-in look but never the logged-out one; without a "facebook" provider the
// texts stay as they are.
void WIN_Settings::checkLogin() {
    if (!window_) return;
    if (parts_.record.isOnline() && !parts_.social.isResuming()) {
        parts_.social.listenConnected(kScreen, nullptr);
        if (parts_.social.isLoggedIn()) showLoggedIn();
        else showLoggedOut();
        return;
    }
    if (parts_.record.userData.value("provider", std::string()) == "facebook") showLoggedIn();
}

} // namespace gui
