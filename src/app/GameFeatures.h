#pragma once

// The game's features over the game root's services, owned by the root and wired to each other
// here: the current location and its world map, the meta-game (wallets, energy, resource bar),
// the map screen and the level controller. Building it sets the root's start-up seams, so the
// start-up runs on to the map: the first connectivity report loads the location, the first map
// build opens the start gate, and the gate opens the map screen.
//
// A level won with new stars is booked at once (no reward sequence is wired). The gate opens the
// main menu, whose PLAY opens the map screen; a level button opens the level start
// window; a finished level opens the won or failed window (LevelWindows).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/MapGUI.h"
#include "app/PictureKeeper.h"
#include "app/PhoneServices.h"
#include "app/SocialAccount.h"
#include "app/level/LevelBoosters.h"
#include "app/level/LevelWindows.h"
#include "app/level/WIN_Level.h"
#include "core/view/Header.h"
#include "gui/frame/FrameSeams.h"
#include "gui/frame/Comics.h"
#include "gui/frame/WIN_Locations.h"
#include "gui/frame/WIN_MainMenu.h"
#include "gui/frame/WIN_Settings.h"
#include "gui/meta/MetaGame.h"
#include "internetServices/location/Location.h"
#include "internetServices/location/WorldMap.h"
#include "internetServices/social/WIN_Social.h"
#include "platform/native/DesktopRatingService.h"
#include "platform/native/WebView.h"
#include "platform/runtime/Random.h"

namespace app {

class Game;

class GameFeatures {
public:
    explicit GameFeatures(Game& game);
    ~GameFeatures();
    GameFeatures(const GameFeatures&) = delete;
    GameFeatures& operator=(const GameFeatures&) = delete;

    platform::Random effectsRandom;
    internetServices::Location location;

private:
    // The world map's and the map footer's seams over these features; made before the map.
    class MapLinks;
    std::unique_ptr<MapLinks> mapLinks_;

public:
    internetServices::WorldMap worldMap;

private:
    // The meta-game's writes of the player record, to UserData; made before the meta-game.
    class RecordLinks;
    std::unique_ptr<RecordLinks> recordLinks_;

public:
    gui::MetaGame meta;

private:
    // The social account's reach for the screens around the map, over `socialAccount` and the
    // shared dispatcher, and the gifts window's seams; made before those screens and gone after them.
    class SocialLinks;
    std::unique_ptr<SocialLinks> socialLinks_;
    // The main menu's, the settings', the story's and the locations list's seams.
    class FrameLinks;
    std::unique_ptr<FrameLinks> frameLinks_;

public:
    gui::SocialAccountSeam& social();
    MapGUI mapGUI;
    gui::WIN_MainMenu mainMenu;
    gui::Comics comics;
    gui::WIN_Settings settings;
    gui::WIN_Locations locations;
    // The gifts and friends window; its request check runs at every online report.
    internetServices::social::WIN_Social socialWindow;
    // Stand-ins of the phone's rating prompt and web view.
    platform::DesktopRatingService ratingService;
    platform::DesktopWebView webView;

private:
    // The level controller's seams over these features; made before the controller.
    class LevelSeams;
    std::unique_ptr<LevelSeams> levelSeams_;
    // The meta-game's network and window seams over these features.
    class MetaLinks;
    std::unique_ptr<MetaLinks> metaLinks_;
    // The start gate's and the online start-up's steps over these features.
    class StartUpLinks;
    std::unique_ptr<StartUpLinks> startUpLinks_;

public:
    WIN_Level levelController;
    LevelBoosters boosters;
    LevelWindows levelWindows;
    PhoneServices phone;
    // The social account over its sandboxes; fills the meta-game's social seam, `social()` reaches it.
    SocialAccount socialAccount;

    // `stars` of `lvl_<curLvl>` in the player record; 0 without an entry.
    int storedStarsOf(int curLvl) const { return storedStars(curLvl); }

    // Keeps the map's pages, the menu's background and the story's page in the renderer only
    // while their screens show them or are about to, from what the screens stand at each frame.
    PictureKeeper pictureKeeper;
    ResidencyScene residencyScene() const;
    // Whether a picture of a location load is wanted in the renderer at once: a map page near
    // the view the map is first shown at while the map layer is on the screen, the story's page
    // while the story is still to be seen, any other picture. The others load undecoded.
    bool wantedAtLoad(const std::string& name) const;

private:
    void wireStartUp();
    void wireMeta();
    void wireFrame();
    static gui::FrameRecord frameRecord(Game& game);
    internetServices::social::CheckReach socialReach(Game& game);
    std::vector<std::string> locationNames() const;
    core::view::LevelScreen buildLevel(platform::Sprite& root, int curLvl, unsigned storedStars);
    int storedStars(int curLvl) const;

    Game& game_;
    std::uint64_t keeperFrame_ = 0;
    MapMotion mapMotion_;
    core::view::HeaderMemory headerMemory_;
    std::uint64_t plays_ = 0;
};

} // namespace app
