#pragma once

// The map screen (screen "map"): the world map's layer with the resource bar at the top and the
// map footer at the bottom, a bar of four buttons for the settings window, gifts and friends,
// daily rewards and the locations list. A "!" badge on the daily and social buttons tells that
// a daily reward or friends' requests wait; badges change at open and whenever a window closes.
//
// Opening names the screen, shows the map layer and either fades in a map rebuilt while a level
// was in front, or lifts the darkening; then the map's music plays, the bars slide in and an
// unseen story of the location starts (only in the second case). The back key on the map slides
// the bars away, darkens the screen and opens the main menu.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace gui {
class GUI_Button;
class GuiKit;
class Sound_Manager;
} // namespace gui
namespace platform {
class Sprite;
}

namespace app {

// What the map screen reaches around it: the world map, the resource bar, the friends' progress,
// the story and the main menu.
class MapGUISeam {
public:
    virtual ~MapGUISeam() = default;
    // The world map container of the current location; null before the first build.
    virtual platform::Sprite* map() = 0;
    // The resource bar's slides: in to y 0, out to minus its height.
    virtual void resourceBarIn() = 0;
    virtual void resourceBarOut() = 0;
    // `showLvlFriends` of the world map, with the current location's first and last levels.
    virtual void showLvlFriends(int min, int max) = 0;
    virtual int currentPart() const = 0;
    // Whether the story of the current location has been seen, and its start.
    virtual bool storySeen() const = 0;
    virtual void startStory() = 0;
    // `open` of the main menu.
    virtual void openMenu() = 0;
};

struct MapGUIParts {
    gui::GuiKit& gui;
    platform::Sprite& mapStage;
    platform::Sprite& levelStage;
    gui::Sound_Manager& sound;
    MapGUISeam& around;
};

// The footer's buttons and what their badges read.
class FooterSeam {
public:
    virtual ~FooterSeam() = default;
    virtual void openSettings() = 0;
    virtual void openSocial() = 0;
    virtual void openDaily() = 0;
    virtual void openLocations() = 0;
    // `isReady` of `WIN_DailyBonus`.
    virtual bool dailyReady() const = 0;
    // The length of `requestsArr` of `WIN_Social`; none while the list does not exist.
    virtual std::optional<std::size_t> requests() const = 0;
};

class MapGUI {
public:
    static constexpr const char* kScreen = "map";
    static constexpr double kFadeInSeconds = 1.0;
    static constexpr float kFooterScale = 0.85f;
    static constexpr float kParkedY = 1920.0f;
    static constexpr float kLeaveY = 1970.0f;

    explicit MapGUI(MapGUIParts parts);
    ~MapGUI();
    MapGUI(const MapGUI&) = delete;
    MapGUI& operator=(const MapGUI&) = delete;

    // Null: the footer's buttons do nothing and no badge shows.
    FooterSeam* footer = nullptr;

    void open();
    void close();
    // From close until the main menu opens: the menu's pictures are wanted back by then.
    bool leavingForMenu() const { return leavingForMenu_; }
    // Builds the footer, parked below the screen, when it is empty.
    void buildFooter();
    void checkWarnings();
    // The resource bar and the footer slide in together, or away (`after` when the footer's
    // slide ends); other screens use these around the map.
    void slideIn();
    void slideOut(std::function<void()> after = nullptr);

    std::shared_ptr<platform::Sprite> footerSpr;
    std::shared_ptr<gui::GUI_Button> settingsBut;
    std::shared_ptr<gui::GUI_Button> socialBut;
    std::shared_ptr<gui::GUI_Button> dailyBut;
    std::shared_ptr<gui::GUI_Button> locationsBut;
    bool hasBadge(const gui::GUI_Button& button) const;
    float footerHeight() const { return footerHeight_; }

private:
    void showMapScreen(bool withStory);
    void setBadge(gui::GUI_Button& button, bool waiting);
    std::shared_ptr<gui::GUI_Button> footerButton(float x, const char* icon, float iconAt, void (FooterSeam::*action)());

    MapGUIParts parts_;
    float footerHeight_ = 0.0f;
    bool leavingForMenu_ = false;
};

} // namespace app
