#pragma once

// The game root. It fixes the layout space (1920 units high, as wide as the screen's shape
// gives), builds the scaled root `mainStage` with its three layers, shows the logo with the
// credit lines and the loading spinner over the blue background, loads the GUI asset set, and
// holds the start gate that opens the main menu once both the GUI set and the first world map
// are ready.
//
// Content of mainStage, bottom to top, as built: the background, the logo group, levelStage
// (hidden), mapStage (hidden), menuStage; the spinner, bars, windows and the rest go on top in
// the order they are added.
//
// Clocks: the shell's frame clock runs every tween, clip and particle of the screens; a level's
// tear-down empties it. The game root keeps a second, lasting clock beside it for whatever must
// outlive a level (the spinner's turning, tint and fades); nothing purges it.
//
// What the game's features do at the start gate (the resource bar, the main menu, the
// location's headers and icons) they do through `hooks`; the online start-up's steps (the
// location load, its screens, the features that start online) go to the Server. A seam left
// null does nothing, so the start-up runs to the logo and spinner without them. The game's
// features (GameFeatures) set both when the root is built; a test may replace either.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "app/LayoutSpace.h"
#include "app/LogoFiles.h"
#include "app/SpinnerFiles.h"
#include "app/StartGate.h"
#include "gui/NativeFunctions.h"
#include "gui/Sound_Manager.h"
#include "platform/display/Geometry.h"
#include "platform/shell/ShotChecks.h"

namespace platform {
class Application;
class Juggler;
class Sprite;
class TimelineBundle;
class TimelineConverter;
class BackgroundWork;
} // namespace platform

namespace platform {
class DesktopPushService;
}

namespace gui {
class GuiKit;
}
namespace records {
class GameConfigurators;
class Utilities;
} // namespace records

namespace internetServices {
class OnlineServices;
class Server;
class UserData;
} // namespace internetServices

namespace app {

class AssetsLoader;
class GameFeatures;
class Main;
class Resources;

// What the start gate asks of the game's features.
class StartUpHooks {
public:
    virtual ~StartUpHooks() = default;
    virtual void buildResourceBar() = 0;
    // Opens the main menu; called when the spinner has faded after the gate.
    virtual void openMainMenu() = 0;
    // The current location's header bundle and every location icon, in the background.
    virtual void loadHeaders() = 0;
    virtual void loadIcons() = 0;
};

class Game final : private StartSteps {
public:
    static constexpr std::uint32_t kBackgroundColor = 0x0082DD;
    static constexpr std::uint32_t kCreditsColor = 0x333333;

    // Builds everything on app.stage() and starts loading the GUI asset set; the logo group
    // shows `logoFiles` (read from the package by the entry object).
    Game(platform::Application& app, const Main& main, LogoFiles logoFiles, SpinnerFiles spinnerFiles);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The layout space, fixed at start (a later resize does not change it).
    const LayoutSpace& layout() const { return layout_; }
    int layoutHeight() const { return LayoutSpace::layoutHeight; }
    double layoutScale() const { return layout_.layoutScale; }
    int realWidth() const { return layout_.realWidth; }
    int realHeight() const { return layout_.realHeight; }

    std::shared_ptr<platform::Sprite> mainStage;
    std::shared_ptr<platform::Sprite> levelStage;
    std::shared_ptr<platform::Sprite> mapStage;
    std::shared_ptr<platform::Sprite> menuStage;

    // Start-up flags.
    bool isAssetsLoaded() const { return gate_.isAssetsLoaded; }
    bool isMapLoaded() const { return gate_.isMapLoaded; }
    bool isFirstTime() const { return gate_.isFirstTime; }
    void setMapLoaded() { gate_.isMapLoaded = true; }
    // The start gate: runs once, when the GUI set and the first map are both ready.
    void start();
    // What the first world-map build does (the map's `onFirstBuild`): the spinner starts to fade,
    // the map counts as loaded and the gate is tried. Later builds tell themselves apart by
    // isFirstTime() and do not come here.
    void onFirstMapBuild();

    // Null until the features set it; must outlive its use or be taken back.
    StartUpHooks* hooks = nullptr;

    platform::Application& application() { return app_; }
    const Main& main() const { return main_; }
    AssetsLoader& assets() { return *assets_; }
    Resources& resources() { return *resources_; }
    gui::Sound_Manager sound_handler;
    gui::NativeFunctions& native() { return native_; }
    // The UI kit's shared pieces over the game root's services, for every window and screen.
    gui::GuiKit& gui() { return *gui_; }
    // The local files, the player record, the configurators and the Server.
    internetServices::OnlineServices& online() { return *online_; }
    records::Utilities& utilities();
    internetServices::UserData& userData();
    records::GameConfigurators& configurators();
    internetServices::Server& server();
    // The clock that nothing purges (see above).
    platform::Juggler& lastingClock() { return *lastingClock_; }
    // Unpacks animation bundles off the main thread; polled once a frame.
    platform::TimelineConverter& timelines() { return *timelines_; }
    // Unpacks location and header bundles into the cache off the main thread; polled once a frame.
    platform::BackgroundWork& unpacks() { return *unpacks_; }
    // The mystery boxes' animation, once the GUI set has loaded and its bundle is unpacked.
    const std::shared_ptr<platform::TimelineBundle>& magicBoxBundle() const { return magicBox_; }
    // Whether the logo group is still up.
    bool showsLogo() const { return logoGroup_ != nullptr; }
    // The location and its map, the meta-game, the map screen and the level controller.
    GameFeatures& features() { return *features_; }

    // The shell's hooks, passed on by Main.
    std::string currentScreenName() const;
    std::string chooseSandbox(const std::string& service, const std::string& choice);
    void backKey();
    void activate() { native_.onActivate(); }
    void deactivate() { native_.onDeactivate(); }
    platform::Point layoutToStage(platform::Point layout) const;
    // mainStage in the screen's layout size, with the GUI, location and level sets.
    platform::ShotLayout shotLayout();

private:
    void buildStage(LogoFiles logoFiles);
    std::shared_ptr<platform::Sprite> makeLogoGroup(LogoFiles logoFiles);
    void startLoading(SpinnerFiles spinnerFiles);
    void onGuiLoaded();
    void buildOnline();
    void loadLibrariesAhead();

    // StartSteps
    void removeLogo() override;
    void setSoundVolumes() override;
    void installBackKey() override;
    void buildResourceBar() override;
    void fadeSpinnerThenOpenMenu() override;
    void loadHeadersAndIcons() override;
    gui::SoundSwitches soundSwitches() const;

    platform::Application& app_;
    const Main& main_;
    LayoutSpace layout_;
    StartGate gate_;
    gui::NativeFunctions native_;
    std::unique_ptr<platform::DesktopPushService> push_;
    std::unique_ptr<internetServices::OnlineServices> online_;
    std::shared_ptr<platform::Juggler> lastingClock_;
    std::unique_ptr<platform::TimelineConverter> timelines_;
    // After online_: its jobs write through the local files, so it stops before they go.
    std::unique_ptr<platform::BackgroundWork> unpacks_;
    std::shared_ptr<platform::TimelineBundle> magicBox_;
    std::shared_ptr<platform::Sprite> logoGroup_;
    std::uint64_t logoTimer_ = 0; // marks the logo seen after StartGate::kLogoSeconds
    std::unique_ptr<AssetsLoader> assets_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<gui::GuiKit> gui_;
    std::unique_ptr<GameFeatures> features_;
    std::future<void> librariesAhead_; // from the second frame; waited for when the game goes
};

} // namespace app
