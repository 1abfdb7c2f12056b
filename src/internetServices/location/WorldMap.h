#pragma once

// The world map of the current location on `map` of Location: four tiles stacked into one tall
// picture, the portals, the particle effects, one button per level with its stars, friends'
// frames; shown at index 0 of `mapStage` and scrolled by dragging. What each piece shows and
// where comes from the rules beside this file (LevelButtonRules, PortalRules, FriendsOnMap,
// MapScroll); this class only puts it on the display and wires the taps.
//
// The game root owns one WorldMap and hands Location its build() as the `buildMap` hook.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "internetServices/location/LevelButtonRules.h"

namespace gui {
class GUI_Button;
class GuiKit;
} // namespace gui
namespace platform {
class AssetCatalog;
class DisplayObject;
class Juggler;
class ParticleSystem;
class Random;
class Sprite;
class TimelineClip;
class TimelineBundle;
class TimelineConverter;
} // namespace platform

namespace internetServices {

class Location;
class RequestChannel;

// What the map works on; all must outlive it.
struct WorldMapWorld {
    gui::GuiKit& gui;
    const platform::AssetCatalog& assetsLocation;
    platform::Juggler& frameClock; // runs the particle effects and decoration clips
    platform::Random& effects;     // seeds each particle effect
    platform::Sprite& mapStage;
    Location& location;
    const nlohmann::json& userData;
    // Converts the decoration bundle; without one the map has no decorations.
    platform::TimelineConverter* converter = nullptr;
};

// A level tap's road into a level: the level controller and the energy feature.
class MapLevelEntry {
public:
    virtual ~MapLevelEntry() = default;
    // `curLvl` of the level controller becomes `globalLevel`.
    virtual void setCurLvl(int globalLevel) = 0;
    virtual int energy() const = 0;
    virtual bool energyUnlimited() const = 0;
    virtual void openEnergyWindow(const std::string& callerScreen) = 0;
    virtual void openStartWindow() = 0;
};

// The screens around a build and a location change.
class MapScreens {
public:
    virtual ~MapScreens() = default;
    // `isFirstTime` of Game; the first build hands over to the start gate (spinner, isMapLoaded).
    virtual bool isFirstTime() const = 0;
    virtual void onFirstBuild() = 0;
    // Every later build: the spinner fades out; once the map has faded in, the resource bar and
    // the map footer slide back.
    virtual void fadeOutSpinner() = 0;
    virtual void slideBarsIn() = 0;
    // Before a location change: the resource bar and the map footer slide away (calling `after`
    // when the footer's slide ends), and the spinner starts to fade in.
    virtual void slideBarsAway(std::function<void()> after) = 0;
    virtual void fadeInSpinner() = 0;
    // The account merge's full-screen cover while it stands (none at other times); a rebuild fades
    // it out, and `mergeCoverRemoved` says it is gone. After it: whether this location's story has
    // been seen, and the story's start.
    virtual std::shared_ptr<platform::DisplayObject> mergeCover() = 0;
    virtual void mergeCoverRemoved() = 0;
    virtual bool storySeen() const = 0;
    virtual void startStory() = 0;
};

// The social account, for friends on the map: shown only on Android and logged in to the social
// network, with the player's social id and the network's current access token.
class MapFriends {
public:
    virtual ~MapFriends() = default;
    virtual bool isAndroid() const = 0;
    virtual bool isSocialLoggedIn() const = 0;
    virtual std::string socialId() const = 0;
    virtual std::string socialToken() const = 0;
    // The photo at `linc` as a square of `size` units with corner radius `radius` at (x, y) in
    // `container`; nothing is added when it fails.
    virtual void getUserPhoto(const std::shared_ptr<platform::Sprite>& container, const std::string& linc, float size,
                              float radius, float x, float y) = 0;
};

// The map's seams into other features; all must outlive it. A null seam is skipped: a tap counts
// one energy unit, limited; every build is the first; no friends are shown.
struct WorldMapHooks {
    MapLevelEntry* levels = nullptr;
    MapScreens* screens = nullptr;
    MapFriends* friends = nullptr;
};

class WorldMap {
public:
    static constexpr float kButtonLabelSize = 50;

    WorldMap(WorldMapWorld world, WorldMapHooks hooks);
    ~WorldMap();
    WorldMap(const WorldMap&) = delete;
    WorldMap& operator=(const WorldMap&) = delete;

    // The whole build of the current location's map, then the first-build or rebuild steps.
    void build();
    // Makes the decoration clips and the particle effects anew (after a level's tear-down).
    void loadDecorations();
    void loadParticles();
    // After the win of `curLvl` (the result is stored): its stars again, and the newest-level
    // pictures moved on when the win moved `maxLvl`.
    void levelWinReload(int curLvl);
    // Asks the web endpoint "/lvl" (`lvlUrl`) for the friends who reached levels min to max and
    // puts their frames on the map when the answer comes; a failed request shows nothing.
    void showLvlFriends(int min, int max);
    void setFriendsEndpoint(RequestChannel* requests, std::string lvlUrl);
    // Friends' frames from the "/lvl" answer, over the buttons of this map.
    void showFriendMarks(const std::string& answer);
    // Puts the map on screen: bottom or top first by `vector`, centred, scrolling.
    void showMap();
    // Shows tile k only where `shown[k]`: a tile away from the screen is hidden, so nothing asks
    // the renderer for its picture (the display tree draws off-screen objects too). Its place in
    // the map's bounds stays.
    void showTiles(const std::vector<bool>& shown);
    // A rebuild after an account merge: the cover fades out and goes, the map becomes the screen
    // (unless a level is on it), friends come onto the map and an unseen story starts.
    void removeMergeCover(const std::shared_ptr<platform::DisplayObject>& cover);
    // Location's `takeMapAway`: the bars slide away, the map fades out in 0.5 s, the spinner
    // starts to fade in, then `after` runs.
    void takeMapAway(std::function<void()> after);

    const std::vector<std::shared_ptr<gui::GUI_Button>>& levelButtons() const { return buttons_; }
    const std::vector<std::shared_ptr<platform::ParticleSystem>>& emitters() const { return emitters_; }
    const std::vector<std::shared_ptr<platform::DisplayObject>>& friendFrames() const { return friends_; }
    std::shared_ptr<gui::GUI_Button> portal(int side) const { return portals_[side]; }
    // The global number of this map's first button.
    int firstLevel() const { return firstLevel_; }

private:
    void addTiles();
    void addPortals();
    void addLevelButtons();
    std::shared_ptr<gui::GUI_Button> makeLevelButton(int globalLevel, int index, float x, float y, int maxLvl);
    void drawStars(int index, int globalLevel);
    void setButtonPicture(int index, ButtonState state);
    void onLevelTap(int globalLevel, int index);
    void onPortalTap(int side);
    void finishBuild();
    float mapWidth() const;
    void addDecorations(const platform::TimelineBundle& bundle);

    WorldMapWorld world_;
    WorldMapHooks hooks_;
    std::vector<std::shared_ptr<gui::GUI_Button>> buttons_;
    std::vector<std::shared_ptr<platform::Sprite>> starGroups_;
    std::vector<std::shared_ptr<platform::ParticleSystem>> emitters_;
    std::vector<std::shared_ptr<platform::TimelineClip>> clips_;
    std::vector<std::shared_ptr<platform::DisplayObject>> friends_;
    std::shared_ptr<gui::GUI_Button> portals_[2];
    int firstLevel_ = 1;
    RequestChannel* requests_ = nullptr;
    std::string lvlUrl_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace internetServices
