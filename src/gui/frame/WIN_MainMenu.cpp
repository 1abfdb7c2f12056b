/*
 * Runs the menu screen: its elements slide in from parked places, PLAY slides them out and opens
 * the map, and the profile button follows the login state. `open` builds once, with `logo` as the
 * sign that this is done, and `showElements` ends by putting up the reward icon if it is due.
 * `checkLogin` is the one place that pays that reward and sets the caption and photo; it runs on
 * open for Android and as the callback given to `profileTap`. `leaving_` stops a second PLAY and a
 * late reward icon.
 */
#include "gui/frame/WIN_MainMenu.h"

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/PillCaption.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/Sound_Manager.h"
#include "gui/frame/FrameRules.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Texture.h"
#include "platform/display/Sprite.h"

namespace gui {

namespace {

constexpr platform::DropShadow kButtonShadow{4.0f, 6.0f, 0x000000, 0.35f};

// The caption carries its own shadow besides the button's. The caller has to add the returned
// button to a stage.
std::shared_ptr<GUI_Button> menuButton(const KitServices& kit, float x, float y, const char* texture, std::string caption,
                                       std::function<void()> handler) {
    auto text = PillCaption::make(kit, texture, std::move(caption), 65);
    text->setDropShadow(platform::DropShadow{0.0f, 4.0f, 0x000000, 0.45f});
    return std::make_shared<GUI_Button>(kit, x, y, texture, std::move(handler), text, kButtonShadow);
}

} // namespace

WIN_MainMenu::WIN_MainMenu(Parts parts) : parts_(std::move(parts)) {
    parts_.gui.kit.native.setCloseOperation(kScreen, [this] { close(); });
}

// Both registrations are keyed by the screen name and are dropped here, since the close operation
// holds `this`.
WIN_MainMenu::~WIN_MainMenu() {
    parts_.gui.kit.native.removeCloseOperation(kScreen);
    parts_.social.listenConnected(kScreen, nullptr);
}

void WIN_MainMenu::open() {
    KitServices& kit = parts_.gui.kit;
    kit.native.curScreen = kScreen;
    leaving_ = false;
    parts_.menuStage.setVisible(true);
    if (!logo) {
        build();
        showElements();
    } else {
        // On a later open the screen is still dark from `play`, so the dark is lifted first and
        // the elements come in afterwards.
        parts_.gui.animations.getDark(false, [this] { showElements(); });
    }
    if (parts_.record.isAndroid) checkLogin();
    parts_.sound.load_main_sounds(kit.assets);
    parts_.sound.handle_music(kScreen);
}

// Elements start parked, so the first `showElements` has somewhere to slide from. The stage offset
// is cut to a whole unit: a width of 1281 gives 201 / 2 = 100.
void WIN_MainMenu::build() {
    const KitServices& kit = parts_.gui.kit;
    background_ = std::make_shared<GUI_Image>(kit, kBackgroundX, kBackgroundY, "background_menu");
    background_->setAlpha(0.0f);
    logo = std::make_shared<GUI_Image>(kit, kLogoX, kLogoParkedY, "logo");
    playBut = menuButton(kit, kPlayParkedX, kPlayY, "button_green_l", kit.text("PLAY"), [this] { play(); });
    profileBut = menuButton(kit, kit.realWidth, kProfileY, kProfileFace, kit.text("LOGIN"),
                            [this] { profileHandler(); });
    // The order of the list is the drawing order, so the background has to come first.
    for (const auto& element : std::initializer_list<std::shared_ptr<platform::DisplayObject>>{
             background_, logo, playBut, profileBut})
        parts_.menuStage.addChild(element);
    // The menu is a column 1080 wide in the middle of the screen.
    parts_.menuStage.setX(static_cast<float>(static_cast<int>(kit.realWidth - 1080.0f) / 2));
}

// Neither `play` nor `parkForMerge` lowers the background's alpha, so the fade from 0 belongs to
// the first open.
void WIN_MainMenu::showElements() {
    MenuAnimations& animations = parts_.gui.animations;
    parts_.gui.kit.juggler.tween(background_, 1.0, {.to = {{platform::TweenProperty::Alpha, 1.0}}});
    animations.move(logo, kLogoX, kLogoY, "open");
    animations.move(playBut, kButtonsX, kPlayY, "open");
    animations.move(profileBut, kButtonsX, kProfileY, "open", [this] { putUpReward(); });
}

// Runs when the profile button has arrived. PLAY may have been tapped by then, hence the check of
// `leaving_`; an icon already up is passed on so that a second isn't added.
void WIN_MainMenu::putUpReward() {
    if (leaving_ || !frame::loginRewardDue(parts_.record.userData, reward != nullptr)) return;
    reward = std::make_shared<GUI_Image>(parts_.gui.kit, profileBut->width() - 135.0f, 5.0f, "resource_premCoins");
    reward->setTouchable(false);
    WindowUtilities::makeActive(*reward);
    profileBut->addChild(reward);
    layOutProfileCaption();
}

void WIN_MainMenu::removeReward() {
    if (!reward) return;
    reward->removeFromParent(true);
    // Cleared before the layout, which would otherwise still keep the caption clear of the icon.
    reward.reset();
    layOutProfileCaption();
}

// Call after any change of caption, photo or icon. With a face 600 wide, a photo at x 11 and the
// icon at 465, the caption gets 11 + 124 = 135 to 465. A hidden photo takes no room.
void WIN_MainMenu::layOutProfileCaption() {
    if (!profileBut || !profileBut->tf()) return;
    auto face = parts_.gui.kit.texture(kProfileFace);
    if (!face) return;
    float left = 0.0f;
    float right = face->width();
    if (const auto& photo = photo_.photo(); photo && photo->visible()) left = photo->x() + kPhotoSize;
    if (reward) right = reward->x();
    PillCaption::span(*profileBut->tf(), left, right, face->height());
}

void WIN_MainMenu::play() {
    if (leaving_) return;
    leaving_ = true;
    MenuAnimations& animations = parts_.gui.animations;
    animations.move(logo, kLogoX, kLogoParkedY, "close");
    animations.move(profileBut, parts_.gui.kit.realWidth, kProfileY, "close");
    // The three moves start together, but the way on hangs on this one alone. The stage is hidden
    // once the screen is dark, so the swap to the map isn't seen.
    animations.move(playBut, kPlayParkedX, kPlayY, "close", [this] {
        parts_.gui.animations.getDark(true, [this] {
            parts_.menuStage.setVisible(false);
            parts_.leads.openMap();
            removeReward();
        });
    });
}

// Ends in the same places as `play`, without animation. Each element is checked because the first
// open may not have happened yet.
void WIN_MainMenu::parkForMerge() {
    if (logo) logo->setY(kLogoParkedY);
    if (profileBut) profileBut->setX(parts_.gui.kit.realWidth);
    if (playBut) playBut->setX(kPlayParkedX);
    removeReward();
    parts_.menuStage.setVisible(false);
}

void WIN_MainMenu::close() {
    parts_.gui.animations.getDark(true, [this] { parts_.leads.quit(); });
}

void WIN_MainMenu::profileHandler() {
    profileTap(parts_.gui, parts_.record, parts_.social, kScreen, true, [this] { checkLogin(); });
}

// Online and not resuming, the account decides and the listener is dropped. Otherwise the record
// stands in: a "facebook" provider shows the logged-in face, and anything else leaves the button
// as it was.
void WIN_MainMenu::checkLogin() {
    if (!profileBut) return;
    const KitServices& kit = parts_.gui.kit;
    if (parts_.record.isOnline() && !parts_.social.isResuming()) {
        parts_.social.listenConnected(kScreen, nullptr);
        if (parts_.social.isLoggedIn()) {
            // The icon doubles as the unpaid mark: it must be up and the record must hold a social
            // id. It is removed last, because the flying reward starts from its position, and its
            // absence then prevents a second payment.
            if (reward && frame::hasSocialId(parts_.record.userData)) {
                parts_.leads.creditGold(1);
                parts_.gui.animations.getReward("resource_premCoins", WindowUtilities::absCoord(*reward), 1);
                removeReward();
            }
            profileBut->text(kit.text("LOGOUT"));
            photo_.show(parts_.social, *profileBut);
        } else {
            profileBut->text(kit.text("LOGIN"));
            photo_.hide();
        }
        layOutProfileCaption();
        return;
    }
    if (parts_.record.userData.value("provider", std::string()) == "facebook") {
        photo_.show(parts_.social, *profileBut);
        profileBut->text(kit.text("LOGOUT"));
        layOutProfileCaption();
    }
}

} // namespace gui
