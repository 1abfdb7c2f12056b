#pragma once

// The main menu (screen "menu"): background, logo, PLAY that leads to the map screen and the
// profile button that logs in to or out of the social network, with the player's photo once
// logged in. Until the first social login a pulsing gold icon on the profile button promises
// one premium gold, paid once when a login completes from here. The back key on the menu
// darkens the screen and leaves the application.
//
// Built on the first open on the menu layer and kept; between opens the elements rest at their
// parked places and the layer is hidden. The photo is loaded once and later only shown again.

#include <functional>
#include <memory>

#include "gui/frame/FrameSeams.h"
#include "gui/frame/ProfileLogin.h"

namespace platform {
class DisplayObject;
class Sprite;
} // namespace platform

namespace gui {

class GUI_Button;
class GUI_Image;
class GuiKit;
class Sound_Manager;

// Where the menu leads: the gold wallet for the login reward, the map after PLAY, and out.
class MenuSeam {
public:
    virtual ~MenuSeam() = default;
    // `plus` of `WIN_PremCoins`.
    virtual void creditGold(int n) = 0;
    // `open` of `MapGUI`.
    virtual void openMap() = 0;
    virtual void quit() = 0;
};

class WIN_MainMenu {
public:
    static constexpr const char* kScreen = "menu";
    static constexpr float kLogoX = 55.0f;
    static constexpr float kLogoY = 96.0f;
    static constexpr float kLogoParkedY = -335.0f;
    static constexpr float kButtonsX = 252.0f;
    static constexpr float kPlayY = 1432.0f;
    static constexpr float kPlayParkedX = -750.0f;
    static constexpr float kProfileY = 1631.0f;
    static constexpr float kBackgroundX = -60.0f;
    static constexpr float kBackgroundY = 288.0f;
    static constexpr float kPhotoSize = 124.0f;
    static constexpr float kPhotoRadius = 12.5f;
    static constexpr const char* kProfileFace = "button_blue_l";

    struct Parts {
        GuiKit& gui;
        platform::Sprite& menuStage;
        Sound_Manager& sound;
        FrameRecord record;
        SocialAccountSeam& social;
        MenuSeam& leads;
    };

    explicit WIN_MainMenu(Parts parts);
    ~WIN_MainMenu();
    WIN_MainMenu(const WIN_MainMenu&) = delete;
    WIN_MainMenu& operator=(const WIN_MainMenu&) = delete;

    void open();
    void close();
    void profileHandler();
    void checkLogin();
    // The account merge replaces the menu by the map: the elements go to their parked places at
    // once and the menu layer hides.
    void parkForMerge();

    std::shared_ptr<GUI_Image> logo;
    std::shared_ptr<GUI_Button> playBut;
    std::shared_ptr<GUI_Button> profileBut;
    // The login reward's icon, while it is shown.
    std::shared_ptr<GUI_Image> reward;

    const std::shared_ptr<GUI_Image>& background() const { return background_; }
    const std::shared_ptr<platform::DisplayObject>& photo() const { return photo_.photo(); }

private:
    void build();
    void showElements();
    void putUpReward();
    void removeReward();
    // The profile caption keeps clear of the photo on the button's left and the reward icon on its right.
    void layOutProfileCaption();
    void play();

    Parts parts_;
    std::shared_ptr<GUI_Image> background_;
    ProfilePhoto photo_{kPhotoSize, kPhotoRadius, 11.0f, 9.0f};
    bool leaving_ = false;
};

} // namespace gui
