#pragma once

// The settings window (screen "settings"), opened from the map footer and from the level's
// booster bar: the player's profile (photo, name or social id, reached level, total score), the
// sound and music switches, LOGIN/LOGOUT, and the ways to the community page, the credits and
// licence panel and the current location's story.
//
// Opened over a level, the board clock is off the frame clock while the window is open; every
// way out (back key, backdrop, COMMUNITY, SHOW STORY) goes through `close`, which hangs the
// clock on again, so the board never stays frozen. Music switched off sets the music volume to
// 0 as well as stopping the track, so no later track change is heard until it is on again.

#include <functional>
#include <memory>
#include <string>

#include "gui/frame/FrameSeams.h"
#include "gui/frame/ProfileLogin.h"

namespace gui {

class GUI_Button;
class GUI_Image;
class GUI_Quad;
class GUI_Text;
class GUI_Window;
class GuiKit;
class Sound_Manager;

// What the settings reach besides the record and the account: the level's board clock and the story.
class SettingsSeam {
public:
    virtual ~SettingsSeam() = default;
    // The level's board clock: off the frame clock, and on it again.
    virtual void pauseBoard() = 0;
    virtual void resumeBoard() = 0;
    // `start` of `Comics`.
    virtual void startStory() = 0;
};

class WIN_Settings {
public:
    static constexpr const char* kScreen = "settings";
    static constexpr float kPhotoSize = 325.0f;
    static constexpr float kPhotoRadius = 32.0f;

    struct Parts {
        GuiKit& gui;
        Sound_Manager& sound;
        FrameRecord record;
        SocialAccountSeam& social;
        SettingsSeam& board;
    };

    explicit WIN_Settings(Parts parts);
    ~WIN_Settings();
    WIN_Settings(const WIN_Settings&) = delete;
    WIN_Settings& operator=(const WIN_Settings&) = delete;

    void open();
    // The booster bar's settings button: the board clock comes off the frame clock first.
    void openFromLevel();
    void close(std::function<void()> after = nullptr);
    void checkNoise();
    void soundHandler();
    void musicHandler();
    void profileHandler();
    void checkLogin();

    std::shared_ptr<GUI_Button> profileBut;
    std::shared_ptr<GUI_Button> soundBut;
    std::shared_ptr<GUI_Button> musicBut;
    std::shared_ptr<GUI_Button> communityBut;
    std::shared_ptr<GUI_Button> licenseBut;
    std::shared_ptr<GUI_Button> storyBut;
    std::string buble = "map";

    const std::shared_ptr<GUI_Window>& window() const { return window_; }
    const std::shared_ptr<GUI_Text>& nameText() const { return name_; }
    const std::shared_ptr<GUI_Text>& callText() const { return call_; }
    const std::shared_ptr<GUI_Text>& levelText() const { return level_; }
    const std::shared_ptr<GUI_Text>& scoreText() const { return score_; }
    const std::shared_ptr<platform::Sprite>& photoFrame() const { return photoFrame_; }
    const std::shared_ptr<GUI_Quad>& levelBand() const { return levelBand_; }
    const std::shared_ptr<platform::DisplayObject>& photo() const { return photo_.photo(); }
    bool soundOn() const;
    bool musicOn() const;

private:
    void build();
    void showLoggedOut();
    void showLoggedIn();
    void setIcon(GUI_Button& button, const std::string& texture);

    Parts parts_;
    std::shared_ptr<GUI_Window> window_;
    std::shared_ptr<platform::Sprite> photoFrame_;
    std::shared_ptr<GUI_Quad> levelBand_;
    std::shared_ptr<GUI_Text> name_;
    std::shared_ptr<GUI_Text> call_;
    std::shared_ptr<GUI_Text> level_;
    std::shared_ptr<GUI_Text> score_;
    ProfilePhoto photo_{kPhotoSize, kPhotoRadius, 0.0f, 0.0f};
    bool closing_ = false;
};

} // namespace gui
