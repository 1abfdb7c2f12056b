#pragma once

// Which of the big pictures that only some screens show the renderer should hold now: the world
// map's pages near its view, the main menu's background, the story's page. A picture not wanted
// leaves the renderer with its decoded pixels; a wanted one comes back decoded off the main
// thread (AssetStore::sendAway, bringBack), so it should be wanted a little before it shows.

#include <optional>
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
    // Whether each map page is in the renderer whole, so drawing it costs neither a decode nor
    // an upload (none given: all are).
    std::vector<bool> mapPagesReady;
    // How far the view moved in the last frame, in the map's units, down the map above zero
    // (MapMotion): a drag let go at that speed glides on, so the pages on its way are wanted early.
    float viewMotion = 0.0f;
    bool mapOnScreen = false; // the map layer is shown
    LevelPhase level = LevelPhase::None;
    bool menuShown = false;  // the menu layer is shown, or it is about to open
    bool storyShown = false; // the story runs, or it may start soon (the map opens, the settings window)
};

struct WantedPictures {
    std::vector<bool> mapPages;
    // Every map page's index, the nearest to the view first (ties: the one the view moves
    // toward, then the lower index): pages come back one at a time in the order asked, so the
    // one the view reaches first is asked first.
    std::vector<int> mapPageOrder;
    // Which of the map's tiles to show. The display tree draws what is off the screen too, and a
    // page drawn while it is not ready is decoded and uploaded in that frame: a tile shows once
    // its wanted page is ready, or when the view reaches it in its next frame, ready or not.
    std::vector<bool> mapTiles;
    bool menuBackground = false;
    bool story = false;
    bool operator==(const WantedPictures&) const = default;
};

// Map pages are wanted within a screen's height above or below the view, and ahead of it as far
// as a glide at its speed goes (DragScroll::glideReach), unless a level hides the map; under the
// menu they stay, so PLAY finds them. The menu's background and the story's page are wanted
// while they show.
WantedPictures wantedPictures(const ResidencyScene& scene);

// How far the map's view moved since the last frame. A move of a screen or more in one frame
// is a new view (a new map, a jump), not a motion.
class MapMotion {
public:
    // The view of this frame (none: no map); down the map above zero.
    float moved(const std::optional<platform::Rectangle>& view);

private:
    std::optional<float> lastTop_;
};

} // namespace app
