#pragma once

// The map screen (screen "map") as far as the game has it: the world map's layer with the
// resource bar over it. Opening it names the screen, shows the map layer, lifts the darkening
// (when the map was not rebuilt out of sight), plays the map's music and slides the resource
// bar in. The map footer and its windows are not built yet; the back key on the map leaves the
// application, as the main menu's back key does, since there is no menu to go back to yet.

#include <functional>

namespace gui {
class GuiKit;
class Sound_Manager;
} // namespace gui
namespace platform {
class Sprite;
}

namespace app {

struct MapScreenParts {
    gui::GuiKit& gui;
    platform::Sprite& mapStage;
    platform::Sprite& levelStage;
    gui::Sound_Manager& sound;
    // The world map container of the current location; null before the first build.
    std::function<platform::Sprite*()> map;
    std::function<void()> slideBarsIn;
    std::function<void()> quit;
};

class MapScreen {
public:
    static constexpr const char* kScreen = "map";
    static constexpr double kFadeInSeconds = 1.0;

    explicit MapScreen(MapScreenParts parts);
    ~MapScreen();
    MapScreen(const MapScreen&) = delete;
    MapScreen& operator=(const MapScreen&) = delete;

    void open();
    void close();

private:
    MapScreenParts parts_;
};

} // namespace app
