/*
 * Runs the map screen and builds its footer. Opening makes the map layer visible, parks the footer
 * below the screen and refreshes the badges; then either a fade or the lifted darkening ends in
 * showMapScreen, which starts the music and the slides. Closing chains the other way, each step
 * started by the end of the one before: bars out, darkening, map layer hidden, main menu. The
 * footer is built once and kept, and its buttons reach the rest of the game through the footer
 * seam.
 */
#include "app/MapGUI.h"

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/Sound_Manager.h"
#include "gui/frame/FrameRules.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Sprite.h"

namespace app {

namespace {

constexpr const char* kBadgeName = "badge";
constexpr platform::DropShadow kFooterShadow{0.0f, 6.0f, 0x000000, 0.3f};
constexpr float kButtonWidth = 150.0f;

} // namespace

MapGUI::MapGUI(MapGUIParts parts) : parts_(std::move(parts)) {
    // The registered operation holds this object's address, so the destructor has to remove it.
    parts_.gui.kit.native.setCloseOperation(kScreen, [this] { close(); });
}

MapGUI::~MapGUI() {
    parts_.gui.kit.native.removeCloseOperation(kScreen);
    if (footerSpr) footerSpr->removeFromParent();
}

void MapGUI::open() {
    gui::GuiKit& gui = parts_.gui;
    gui.kit.native.curScreen = kScreen;
    parts_.mapStage.setVisible(true);
    parts_.levelStage.setVisible(false);
    buildFooter();
    // A footer kept from an earlier opening may stand anywhere, so it is parked again and the
    // slide starts from below the screen.
    footerSpr->setY(kParkedY);
    const int part = parts_.around.currentPart();
    // Levels count from 1 and parts from 0: part 0 covers 1 to kLevelsPerLocation, and part 1
    // starts at the level after that.
    parts_.around.showLvlFriends(gui::frame::kLevelsPerLocation * part + 1, gui::frame::kLevelsPerLocation * (part + 1));
    checkWarnings();
    platform::Sprite* map = parts_.around.map();
    if (map != nullptr && map->alpha() == 0.0f) {
        // Rebuilt while a level was in front: the map fades in, without the darkening; its
        // music plays all the same, since the level's track is still on.
        gui.kit.juggler.tween(map->shared_from_this(), kFadeInSeconds,
                              {.to = {{platform::TweenProperty::Alpha, 1.0}},
                               .onComplete = [this] { showMapScreen(false); }});
        // The tween's end calls showMapScreen; going on from here would lift the darkening too and
        // call it a second time.
        return;
    }
    gui.animations.getDark(false, [this] { showMapScreen(true); });
}

void MapGUI::showMapScreen(bool withStory) {
    parts_.sound.handle_music(kScreen);
    slideIn();
    if (withStory && !parts_.around.storySeen()) parts_.around.startStory();
}

void MapGUI::slideIn() {
    parts_.around.resourceBarIn();
    // The target puts the footer's lower edge on the layout's bottom: a footer 200 high goes to y
    // 1720.
    if (footerSpr)
        parts_.gui.animations.move(footerSpr, footerSpr->x(), kParkedY - footerHeight_, "open");
}

void MapGUI::slideOut(std::function<void()> after) {
    parts_.around.resourceBarOut();
    // With no footer there is no slide to wait for, so the follow-up runs at once; otherwise close
    // would never reach the menu.
    if (!footerSpr) {
        if (after) after();
        return;
    }
    parts_.gui.animations.move(footerSpr, footerSpr->x(), kLeaveY, "close", std::move(after));
}

void MapGUI::close() {
    leavingForMenu_ = true;
    slideOut([this] {
        parts_.gui.animations.getDark(true, [this] {
            parts_.mapStage.setVisible(false);
            // Cleared before openMenu, so the flag covers just the slide and the darkening.
            leavingForMenu_ = false;
            parts_.around.openMenu();
        });
    });
}

std::shared_ptr<gui::GUI_Button> MapGUI::footerButton(float x, const char* icon, float iconAt,
                                                      void (FooterSeam::*action)()) {
    const gui::KitServices& kit = parts_.gui.kit;
    std::shared_ptr<platform::DisplayObject> face;
    // A negative iconAt marks an icon that is a whole button face by itself; otherwise it is the
    // icon's inset, on both axes, on the shared plate.
    if (iconAt < 0.0f) {
        face = std::make_shared<gui::GUI_Image>(kit, 0.0f, 0.0f, icon);
    } else {
        auto plate = std::make_shared<platform::Sprite>();
        plate->addChild(std::make_shared<gui::GUI_Image>(kit, 0.0f, 0.0f, "background_button"));
        plate->addChild(std::make_shared<gui::GUI_Image>(kit, iconAt, iconAt, icon));
        face = plate;
    }
    auto button = std::make_shared<gui::GUI_Button>(x, 0.0f, face,
                                                    [this, action] {
                                                        // The seam is looked up at the press, not when the
                                                        // button is built, so it can be set or changed after
                                                        // the footer exists.
                                                        if (footer) (footer->*action)();
                                                    },
                                                    nullptr, kFooterShadow);
    footerSpr->addChild(button);
    return button;
}

void MapGUI::buildFooter() {
    if (footerSpr) return;
    const gui::KitServices& kit = parts_.gui.kit;
    footerSpr = std::make_shared<platform::Sprite>();
    auto plate = std::make_shared<gui::GUI_Image>(kit, 0.0f, 0.0f, "background_footer", kFooterScale);
    footerSpr->addChild(plate);
    const float width = plate->width();
    footerHeight_ = plate->height();
    // The buttons stand at their shares of the plate's width, the group centred on the plate.
    const float group = 0.54f * width + kButtonWidth;
    // The last button starts 0.54 of the width after the first, which makes the group that long
    // plus one button. For a plate 1000 wide the group is 690 and left is 155; the last button
    // ends at 845, leaving 155 on the right as well.
    const float left = (width - group) / 2.0f;
    const float top = (footerHeight_ - kButtonWidth) / 2.0f;
    settingsBut = footerButton(left, "button_settings", -1.0f, &FooterSeam::openSettings);
    socialBut = footerButton(left + 0.2f * width, "button_social", 13.0f, &FooterSeam::openSocial);
    dailyBut = footerButton(left + 0.37f * width, "button_dayli_bonus", 15.0f, &FooterSeam::openDaily);
    locationsBut = footerButton(left + 0.54f * width, "button_locations", 14.0f, &FooterSeam::openLocations);
    for (const auto& button : {settingsBut, socialBut, dailyBut, locationsBut}) button->setY(top);
    // Ten units on both axes centre the smaller face in its 150-unit place.
    settingsBut->setPosition(settingsBut->x() + 10.0f, top + 10.0f); // the settings face is 130 wide
    footerSpr->setPosition((kit.realWidth - width) / 2.0f, kParkedY);
    kit.mainStage.addChild(footerSpr);
}

bool MapGUI::hasBadge(const gui::GUI_Button& button) const { return button.getChildByName(kBadgeName) != nullptr; }

void MapGUI::setBadge(gui::GUI_Button& button, bool waiting) {
    switch (gui::frame::badgeChange(waiting, hasBadge(button))) {
    case gui::frame::BadgeChange::Add: {
        const gui::KitServices& kit = parts_.gui.kit;
        auto text = std::make_shared<gui::GUI_Text>(0, 0, 58.0f, 58.0f, "!", 55, 0xFFFFFF, true);
        auto badge = std::make_shared<gui::GUI_Button>(kit, -20.0f, 80.0f, "warning_background", nullptr, text);
        text->setPosition((badge->width() - 58.0f) / 2.0f, (badge->height() - 58.0f) / 2.0f);
        badge->setName(kBadgeName);
        // The badge is a button itself and lies over its parent, so it is kept out of touch
        // handling.
        badge->setTouchable(false);
        button.addChild(badge);
        break;
    }
    case gui::frame::BadgeChange::Remove:
        if (auto badge = button.getChildByName(kBadgeName)) badge->removeFromParent(true);
        break;
    case gui::frame::BadgeChange::Keep:
        break;
    }
}

void MapGUI::checkWarnings() {
    // The buttons are made together with the footer, so before that there is nothing to put a
    // badge on.
    if (!footerSpr) return;
    setBadge(*dailyBut, footer && footer->dailyReady());
    setBadge(*socialBut, gui::frame::requestsWaiting(footer ? footer->requests() : std::nullopt));
}

} // namespace app
