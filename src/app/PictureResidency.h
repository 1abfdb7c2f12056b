#pragma once

// Which of the big pictures that only some screens show the renderer should hold now: the world
// map's pages near its view, the main menu's background, the story's page. A picture not wanted
// leaves the renderer with its decoded pixels; a wanted one comes back decoded off the main
// thread (AssetStore::sendAway, bringBack), so it should be wanted a little before it shows.

#include <vector>

#include "platform/display/Geometry.h"

namespace app {

// Where a level stands: none; loading or played (the map is gone from the screen); ended (the
// won or failed window) or closing, so the map comes back soon.
enum class LevelPhase { None, Playing, Ending };

struct ResidencyScene {
    // The map's part on the screen and each map page's part of the map, in the map's units.
    platform::Rectangle view;
    std::vector<platform::Rectangle> mapPages;
    bool mapOnScreen = false; // the map layer is shown
    LevelPhase level = LevelPhase::None;
    bool menuShown = false;  // the menu layer is shown, or it is about to open
    bool storyShown = false; // the story runs, or it may start soon (the map opens, the settings window)
};

struct WantedPictures {
    std::vector<bool> mapPages;
    bool menuBackground = false;
    bool story = false;
    bool operator==(const WantedPictures&) const = default;
};

// Map pages are wanted within a screen's height above or below the view (a drag or glide does
// not outrun their return), unless a level hides the map; under the menu they stay, so PLAY
// finds them. The menu's background and the story's page are wanted while they show.
WantedPictures wantedPictures(const ResidencyScene& scene);

} // namespace app
