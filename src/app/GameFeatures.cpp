/*
 * Builds the game's features and joins them to each other and to the game root. Small link classes
 * each implement the interfaces of several callers and forward every call to a feature or a game
 * service, reading its present state at that moment. The constructor builds links and features,
 * then the wire methods hand over the callbacks and seams that need the finished object. After
 * that a handler on mainStage decides on each frame which pictures the scene needs, and buildLevel
 * puts a board together when the level controller asks for one. The player record is shared by
 * reference among most of the features, so a change made by one is seen by the others at once.
 */
#include "app/GameFeatures.h"

#include <charconv>

#include "internetServices/UpdateScreen.h"

#include "app/AssetsLoader.h"
#include "app/Game.h"
#include "app/Main.h"
#include "app/level/BoardSeed.h"
#include "platform/timeline/TimelineBundle.h"
#include "platform/timeline/TimelineClip.h"
#include "gui/GuiKit.h"
#include "records/Utilities.h"
#include "records/GameConfigurators.h"
#include "gui/frame/StoryRules.h"
#include "internetServices/OnlineServices.h"
#include "internetServices/RatingPrompt.h"
#include "internetServices/Server.h"
#include "internetServices/UpdateScreen.h"
#include "internetServices/location/BundleEntry.h"
#include "internetServices/location/MapScroll.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/Storage.h"
#include "platform/shell/Application.h"
#include "platform/timeline/TimelineConverter.h"

namespace app {

namespace {

// Level effects decoded in each frame of the level set's load (about 2-3 ms each).
constexpr int kSoundsPreparedPerFrame = 2;

} // namespace

// What the level controller needs from the rest of the game: loading, wallets, the record and the
// screens. One object plays all four parts, so the controller takes interfaces and never names the
// features behind them.
class GameFeatures::LevelSeams final : public LevelLoader,
                                       public LevelWallets,
                                       public LevelRecord,
                                       public LevelScreens {
public:
    // Runs while the owning GameFeatures is still being constructed, so it may only store the
    // references. Calling through features_ here would reach members that do not exist yet.
    LevelSeams(GameFeatures& features, Game& game) : features_(features), game_(game) {}

    // The same object fills all four places, so it must stay alive for as long as the controller
    // uses the hooks.
    LevelHooks hooks() { return {*this, *this, *this, *this}; }

    void loading() override { game_.assets().loading(); }
    void unloading() override { game_.assets().unloading(); }
    void loadLevel(int curLvl, std::function<void()> after) override {
        // The level's sounds are decoded a few a frame as they arrive, not all in the build.
        AssetsLoader& assets = game_.assets();
        // The part number is read when the load starts, so it is the location the player is in
        // now. `after` is moved on to the loader, while the last callback decodes at most
        // kSoundsPreparedPerFrame sounds on each call. Capturing `assets` by reference is sound
        // after this method returns, because it refers to the loader owned by the game root and
        // not to a local object.
        assets.loadLevel(curLvl, features_.location.currentPart, std::move(after), [this, &assets] {
            game_.sound_handler.prepare_sounds(assets.assetsLevel, kSoundsPreparedPerFrame);
        });
    }
    core::view::LevelScreen buildLevel(platform::Sprite& root, int curLvl, unsigned stored) override {
        // The work is done in GameFeatures because building a board needs the boosters, the start
        // window's choices and the play counter together.
        return features_.buildLevel(root, curLvl, stored);
    }
    void levelRefused() override {
        game_.mapStage->setVisible(true); // hidden when PLAY turned the screen blue
        // The bars come back together with the map, so a level that could not be opened leaves the
        // player on a usable map screen.
        features_.mapGUI.slideIn();
    }
    void initHelper() override { features_.levelWindows.helper.init(); }

    bool energyUnlimited() const override { return features_.meta.energy.unlimited; }
    void energyMinus(int n) override { features_.meta.energy.minus(n); }
    void energyPlus(int n) override { features_.meta.energy.plus(n); }
    void keysPlus(int n) override { features_.meta.lottery.keysPlus(n); }
    void gameCoinsPlus(int n) override { features_.meta.gameCoins.plus(n); }

    // Read from the saved record on each call, so it already reflects a win that lvlWin has
    // entered there.
    int storedStars(int curLvl) const override { return features_.storedStars(curLvl); }
    void lvlWin(int curLvl, std::int64_t score, int stars) override { game_.userData().lvlWin(curLvl, score, stars); }
    void lvlLose(int curLvl) override { game_.userData().lvlLose(curLvl); }

    void openMap() override { features_.mapGUI.open(); }
    void remakeMapDecorations() override {
        // Decorations and particles are two separate loads of the world map, and both are needed
        // to bring the map back to its full look.
        features_.worldMap.loadDecorations();
        features_.worldMap.loadParticles();
    }
    void levelWinReload(int curLvl) override { features_.worldMap.levelWinReload(curLvl); }
    void openWonWindow() override { features_.levelWindows.won.open(); }
    void openFailedWindow() override { features_.levelWindows.failed.open(); }
    void playSound(std::string_view name) override { game_.sound_handler.play_FX(name); }

private:
    GameFeatures& features_;
    Game& game_;
};

// What the meta-game's windows ask of the network state, of other windows and of the shop.
// wireMeta puts this one object into all three seams after the features exist, so a caller there
// has to allow for a seam that is still null.
class GameFeatures::MetaLinks final : public gui::NetSeam, public gui::WindowSeam, public gui::ShopSeam {
public:
    MetaLinks(GameFeatures& features, Game& game) : features_(features), game_(game) {}

    bool isOnline() const override { return game_.server().online; }
    // The desktop takes the phone's road, with the sandboxes, in every window alike.
    bool isAndroid() const override { return game_.main().OS == "Android"; }

    void openLottery() override { features_.meta.lottery.open(); }
    // Opens the window on the slot it already has in boosterNum, whereas
    // boosters.openBoosterWindow names the slot itself.
    void openBoosters() override { features_.meta.booster.open(features_.meta.booster.boosterNum); }
    void openHelper() override { features_.levelWindows.helper.open(); }
    // The energy window's ways back: the start window, a new try, the failed window.
    void openLevelStart() override { features_.levelWindows.preloader.open("map"); }
    void restartLevel() override { features_.levelWindows.failed.restart(); }
    void openLose() override { features_.levelWindows.failed.open(); }

    // Booster units bought in the shop go into the record and onto the bar over a level.
    void addAmount(int slot, int units) override { features_.boosters.addAmount(slot, units); }
    void dailyInit() override { features_.meta.dailyBonus.init(); }
    int currentDay() const override { return features_.meta.dailyBonus.currentDay; }
    bool dailyReady() const override { return features_.meta.dailyBonus.isReady; }
    void openDaily() override { features_.meta.dailyBonus.open(); }

private:
    GameFeatures& features_;
    Game& game_;
};

// The record writes that the meta-game may ask for. It is built before `meta`, which takes it by
// reference in its constructor.
class GameFeatures::RecordLinks final : public gui::RecordWrites {
public:
    RecordLinks(GameFeatures& features, Game& game) : features_(features), game_(game) {}

    void savePayInfo() override { game_.userData().savePayInfo(); }
    void wrightData() override { game_.userData().wrightData(); }
    void saveOffer(nlohmann::json offer) override { game_.userData().saveOffer(std::move(offer)); }
    // Taken from the controller at the time of the call, not from a copy, so a level picked on the
    // map through MapLinks::setCurLvl is reported here straight away.
    std::int64_t curLvl() const override { return features_.levelController.curLvl; }

private:
    GameFeatures& features_;
    Game& game_;
};

// The world map's, the map screen's and the map footer's seams over these features.
class GameFeatures::MapLinks final : public internetServices::MapLevelEntry,
                                     public internetServices::MapScreens,
                                     public internetServices::MapFriends,
                                     public MapGUISeam,
                                     public FooterSeam {
public:
    MapLinks(GameFeatures& features, Game& game) : features_(features), game_(game) {}

    // The three pointers all name this object under different interfaces. The world map receives
    // them in its constructor, so MapLinks has to be built before it and outlive its use of them.
    internetServices::WorldMapHooks hooks() { return {this, this, this}; }

    void setCurLvl(int level) override { features_.levelController.curLvl = level; }
    int energy() const override { return static_cast<int>(features_.meta.energy.energy()); }
    bool energyUnlimited() const override { return features_.meta.energy.unlimited; }
    void openEnergyWindow(const std::string& caller) override { features_.meta.energy.open(caller); }
    void openStartWindow() override { features_.levelWindows.preloader.open("map"); }

    bool isFirstTime() const override { return game_.isFirstTime(); }
    // Goes to the start gate in the game root, which marks the map as loaded and tries to open.
    // Later builds are told apart by isFirstTime().
    void onFirstBuild() override { game_.onFirstMapBuild(); }
    void fadeOutSpinner() override { game_.assets().unloading(); }
    void slideBarsIn() override { features_.mapGUI.slideIn(); }
    void slideBarsAway(std::function<void()> after) override { features_.mapGUI.slideOut(std::move(after)); }
    // The spinner is driven by the asset loader's loading() and unloading(), the same pair the
    // level and the gifts window use, so these screens all share one spinner.
    void fadeInSpinner() override { game_.assets().loading(); }
    // A rebuild after an account merge fades the social account's cover out, then lets it go;
    // the location's story follows when it has not been seen.
    std::shared_ptr<platform::DisplayObject> mergeCover() override {
        return features_.socialAccount.facebook.blueWall();
    }
    void mergeCoverRemoved() override { features_.socialAccount.facebook.fadeOutBlueWall(); }
    bool storySeen() const override {
        return gui::frame::storySeen(game_.userData().userData, features_.location.currentPart);
    }
    void startStory() override { features_.comics.start(); }

    // The map screen's world map, resource bar, friends' progress and main menu.
    platform::Sprite* map() override { return features_.location.map.get(); }
    void resourceBarIn() override { features_.meta.shop.slideIn(); }
    void resourceBarOut() override { features_.meta.shop.slideOut(); }
    void showLvlFriends(int min, int max) override { features_.worldMap.showLvlFriends(min, max); }
    int currentPart() const override { return features_.location.currentPart; }
    void openMenu() override { features_.mainMenu.open(); }

    bool isAndroid() const override { return game_.main().OS == "Android"; }
    bool isSocialLoggedIn() const override { return features_.socialAccount.facebook.isLoggedIn(); }
    std::string socialId() const override { return std::to_string(features_.socialAccount.facebook.socialId()); }
    std::string socialToken() const override { return features_.socialAccount.facebook.accessToken(); }
    void getUserPhoto(const std::shared_ptr<platform::Sprite>& container, const std::string& linc, float size,
                      float radius, float x, float y) override {
        features_.socialAccount.facebook.getUserPhoto(container, linc, size, radius, x, y);
    }

    // The map footer's buttons and badges.
    void openSettings() override { features_.settings.open(); }
    void openSocial() override { features_.socialWindow.open(); }
    void openLocations() override { features_.locations.open(); }
    // The optional is filled on every call here, so an empty request list arrives as 0 and not as
    // "no value".
    std::optional<std::size_t> requests() const override { return features_.socialWindow.requestsArr().size(); }
    // The daily rewards reach the footer through the seam the shop reads too, filled by their feature.
    bool dailyReady() const override { return features_.meta.seams.shop && features_.meta.seams.shop->dailyReady(); }
    void openDaily() override {
        if (features_.meta.seams.shop) features_.meta.seams.shop->openDaily();
    }

private:
    GameFeatures& features_;
    Game& game_;
};

// The social account's reach for the menu, the settings and the gifts window; the gifts window
// also reaches the spinner, energy, gold and the record here.
class GameFeatures::SocialLinks final : public gui::SocialAccountSeam, public internetServices::social::SocialSeams {
public:
    SocialLinks(GameFeatures& features, Game& game) : features_(features), game_(game) {}
    // The server's dispatcher is not owned here and may go on sending events. Removing the
    // listeners by id keeps it from calling into windows that are being destroyed.
    ~SocialLinks() override {
        for (const auto& [owner, id] : listeners_) game_.server().dis.removeEventListener(id);
    }

    bool isLoggedIn() const override { return features_.socialAccount.facebook.isLoggedIn(); }
    bool isResuming() const override { return features_.socialAccount.service.isResuming(); }
    void login() override { features_.socialAccount.facebook.login(); }
    void logout() override { features_.socialAccount.service.logout(); }
    // The menu, the settings and the gifts window wait for "FB_CONNECTED" on the shared dispatcher, one listener each.
    void listenConnected(const std::string& owner, std::function<void()> listener) override {
        internetServices::EventDispatcher& dis = game_.server().dis;
        // The old listener for this owner is taken off before the new one goes on, so a window
        // that registers twice is still called once per event. The erase also matters when
        // `listener` is empty: the call then only unregisters, and the destructor finds no stale
        // id.
        if (const auto it = listeners_.find(owner); it != listeners_.end()) {
            dis.removeEventListener(it->second);
            listeners_.erase(it);
        }
        // An empty function means "stop listening". The id returned by the dispatcher is kept, as
        // it is the only handle for removing the listener later.
        if (listener)
            listeners_[owner] = dis.addEventListener(
                internetServices::ServerEvent::FB_CONNECTED,
                [listener = std::move(listener)](const internetServices::ServerEvent&) { listener(); });
    }
    std::shared_ptr<platform::DisplayObject> loadPhoto(float size, float radius) override {
        // A record without "img" gives an empty string instead of an exception. The temporary
        // string lives as long as the reference bound to it, so it is valid through the call
        // below.
        const auto& img = game_.userData().personalInfo().value("img", std::string());
        auto holder = std::make_shared<platform::Sprite>();
        features_.socialAccount.facebook.getUserPhoto(holder, img, size, radius, 0.0f, 0.0f);
        // The holder is handed back whether or not the picture is in it yet, so a caller can place
        // it in its layout straight away.
        return holder;
    }
    void openCommunity() override { features_.socialAccount.facebook.openCommunity(); }

    bool isAndroid() const override { return game_.main().OS == "Android"; }
    void getUserPhoto(const std::shared_ptr<platform::Sprite>& container, const std::string& linc, float size,
                      float radius, float x, float y) override {
        features_.socialAccount.facebook.getUserPhoto(container, linc, size, radius, x, y);
    }
    void sendRequest(const std::string& data, const std::string& filter, const std::string& message) override {
        features_.socialAccount.facebook.sendRequest(data, filter, message);
    }
    void loading() override { game_.assets().loading(); }
    void unloading() override { game_.assets().unloading(); }
    int energy() const override { return static_cast<int>(features_.meta.energy.energy()); }
    bool energyUnlimited() const override { return features_.meta.energy.unlimited; }
    void energyPlus(int n) override { features_.meta.energy.plus(n); }
    void goldPlus(int n) override { features_.meta.premCoins.plus(n); }
    // The live record, not a copy: a change made through this reference is visible to the other
    // features at once, and save() is the step that writes it out.
    nlohmann::json& userData() override { return game_.userData().userData; }
    void save() override { game_.userData().wrightData(); }
    // Wall-clock milliseconds rather than frame time, so that values can be compared with times
    // kept in the record from an earlier run.
    std::int64_t now() const override { return game_.application().clock().wallMillis(); }

private:
    GameFeatures& features_;
    Game& game_;
    // The "FB_CONNECTED" listeners, by owner.
    std::map<std::string, std::uint64_t> listeners_;
};

// The main menu's, the settings', the story's and the locations list's seams over these features.
class GameFeatures::FrameLinks final : public gui::MenuSeam,
                                       public gui::SettingsSeam,
                                       public gui::StorySeam,
                                       public gui::LocationsSeam {
public:
    FrameLinks(GameFeatures& features, Game& game) : features_(features), game_(game) {}

    void creditGold(int n) override { features_.meta.premCoins.plus(n); }
    void openMap() override { features_.mapGUI.open(); }
    void quit() override { game_.application().quit(); }

    void pauseBoard() override {
        // The settings and the story can also be opened from the map or the menu, where there is
        // no level. The call then does nothing.
        if (features_.levelController.level) features_.levelController.level->pauseBoard();
    }
    void resumeBoard() override {
        if (features_.levelController.level) features_.levelController.level->resumeBoard();
    }
    void startStory() override { features_.comics.start(); }

    int currentPart() const override { return features_.location.currentPart; }
    std::shared_ptr<platform::Texture> locationTexture(const std::string& name) const override {
        // Looked up in the current location's asset set, so the answer belongs to the location
        // loaded now and should not be kept across a travel().
        return game_.assets().assetsLocation.getTexture(name);
    }
    std::shared_ptr<const nlohmann::json> storyTexts() const override {
        return game_.assets().assetsLocation.getJson("comics");
    }
    std::string language() const override { return game_.configurators().language.language(); }

    std::vector<std::string> names() const override { return features_.locationNames(); }
    bool isCached(int part) const override { return features_.location.hasCacheFolder(part); }
    void travel(int part) override {
        // Must be set before the load starts: wantedAtLoad reads it during the load to work out
        // where the new map will stand, and so which of its pages are worth decoding.
        features_.location.vector = "up";
        features_.location.loadLocation(part);
    }

private:
    GameFeatures& features_;
    Game& game_;
};

// The start gate's steps and the online start-up's over these features.
class GameFeatures::StartUpLinks final : public StartUpHooks,
                                         public internetServices::LocationStep,
                                         public internetServices::StartUpScreens,
                                         public internetServices::OnlineFeatures {
public:
    // Serves two callers: the game root through `hooks`, and the Server through its start-up
    // steps. Both hold bare pointers to this object, which is why the destructor of GameFeatures
    // takes them back.
    StartUpLinks(GameFeatures& features, Game& game) : features_(features), game_(game) {}

    void buildResourceBar() override { features_.meta.shop.createWidget(); }
    void openMainMenu() override { features_.mainMenu.open(); }
    void loadHeaders() override { features_.location.loadHeaders(); }
    void loadIcons() override { features_.location.loadIcons(); }

    // Under the main menu nobody looks at the map, so it may move to where a newer table puts it.
    void loadLocation() override { features_.location.ensureLoaded(game_.native().curScreen == "menu"); }
    bool isMapForemost() const override { return game_.native().curScreen == "map"; }

    void fadeOutSpinner() override { game_.assets().unloading(); }
    // The version gate's update screen covers everything; a tap opens the store page.
    void showUpdateScreen(const std::string& text, const std::string& storePage) override {
        // The screen spans the whole layout space, realWidth by layoutHeight. The page is opened
        // through the callback, so the screen itself needs no knowledge of the web view.
        auto screen = internetServices::UpdateScreen::create(
            static_cast<float>(game_.realWidth()), static_cast<float>(LayoutSpace::layoutHeight), text, storePage,
            [this](const std::string& page) { features_.webView.open(page); });
        // Added last, it lies above everything that mainStage holds at this moment.
        game_.mainStage->addChild(screen);
    }
    void showToast(const std::string& text) override { game_.gui().messages.show(text); }

    // The daily rewards at every online report; the shop and the map footer reach them through the seam.
    void initDailyRewards() override { features_.meta.dailyBonus.init(); }
    // The social service starts by resuming the session a login kept; the profile button and the
    // gifts list, asked before its fresh token came, are brought up to date once it has.
    void startSocialNetwork(const std::string&) override {
        // The callback runs for either outcome. The login marks are refreshed both times, because
        // a failed resume also changes what the menu and settings should show; the gifts list
        // needs a working token and is asked for only when `resumed` is true.
        features_.socialAccount.service.resumeSession([this](bool resumed) {
            // The menu and an open settings window showed the record's login meanwhile.
            features_.mainMenu.checkLogin();
            features_.settings.checkLogin();
            if (resumed) features_.socialWindow.checkRequests();
        });
    }
    void initRatingPrompt() override {
        internetServices::RatingPrompt::init(features_.ratingService, game_.application().log());
    }
    void checkSocialRequests() override { features_.socialWindow.checkRequests(); }
    void initAds() override { features_.phone.ads.init(); }
    void initStore() override { features_.phone.payments.init(); }
    void retrySocialLink() override { features_.socialAccount.facebook.retryLinkCheck(); }

private:
    GameFeatures& features_;
    Game& game_;
};

// Members are initialised in the order the class declares them, whatever the order of this list.
// Each link object must therefore be declared before the features that take it: mapLinks_ before
// worldMap and mapGUI, recordLinks_ before meta, socialLinks_ and frameLinks_ before the menu and
// windows, levelSeams_ before levelController. effectsRandom starts from the application seed plus
// one, so a seed of 41 gives 42 and the effects do not share a start value with code that uses the
// seed itself.
GameFeatures::GameFeatures(Game& game)
    : effectsRandom(game.application().randomSeed() + 1),
      location({game.application().storage().privateFolder(), game.application().storage().package(),
                game.utilities(), game.assets().assetsLocation, game.application().log(),
                game.configurators().locations, game.userData().userData, game.application().settings().bucketUrl,
                game.unpacks()},
               {}),
      mapLinks_(std::make_unique<MapLinks>(*this, game)),
      worldMap({game.gui(), game.assets().assetsLocation, game.application().juggler(), effectsRandom,
                *game.mapStage, location, game.userData().userData, &game.timelines()},
               mapLinks_->hooks()),
      recordLinks_(std::make_unique<RecordLinks>(*this, game)),
      meta(game.gui(), {game.userData().userData, *recordLinks_}, effectsRandom, game.configurators().balance,
           game.configurators().daily),
      socialLinks_(std::make_unique<SocialLinks>(*this, game)),
      frameLinks_(std::make_unique<FrameLinks>(*this, game)),
      mapGUI({game.gui(), *game.mapStage, *game.levelStage, game.sound_handler, *mapLinks_}),
      mainMenu({game.gui(), *game.menuStage, game.sound_handler, frameRecord(game), *socialLinks_, *frameLinks_}),
      comics({game.gui(), frameRecord(game), *frameLinks_}),
      settings({game.gui(), game.sound_handler, frameRecord(game), *socialLinks_, *frameLinks_}),
      locations({game.gui(), frameRecord(game), *frameLinks_}),
      socialWindow(game.gui(), socialReach(game), *socialLinks_),
      webView(game.application().log()),
      levelSeams_(std::make_unique<LevelSeams>(*this, game)),
      levelController(game.gui(), *game.levelStage, levelSeams_->hooks()),
      boosters(game.userData().userData, [&game] { game.userData().wrightData(); }, levelController,
               game.gui().kit.native.curScreen),
      levelWindows(game, *this),
      phone(game, *this),
      socialAccount(game, *this),
      pictureKeeper(game.assets().assetsGUI, game.assets().assetsLocation),
      game_(game) {
    // The wiring waits for the constructor's body because its callbacks and links reach across
    // features, and here every member exists.
    wireStartUp();
    wireMeta();
    wireFrame();
    // The asset set asks which pictures to keep away, while wantedAtLoad says which to load, hence
    // the negation.
    game.assets().assetsLocation.setKeptAwayAtLoad([this](const std::string& name) { return !wantedAtLoad(name); });
    // The handler captures `this`, so its id is kept for the destructor to remove it.
    keeperFrame_ = game.mainStage->addEnterFrameHandler([this](double) {
        ResidencyScene scene = residencyScene();
        // Without map pages there is no view to follow. Passing nullopt tells the motion tracker
        // so, instead of letting it take an unset rectangle for a place on the map and see a jump
        // when the map appears.
        scene.viewMotion = mapMotion_.moved(scene.mapPages.empty() ? std::nullopt : std::optional(scene.view));
        const WantedPictures wanted = wantedPictures(scene);
        // Tiles and pictures follow the same `wanted` result, so within one frame the map does not
        // show a tile on one decision and hold its picture on another.
        worldMap.showTiles(wanted.mapTiles);
        pictureKeeper.apply(wanted);
    });
}

GameFeatures::~GameFeatures() {
    // mainStage, the game root and the Server all outlive this body, and each holds something that
    // leads back here. They are cleared first, while the members are still whole, since the
    // members are destroyed only after the body ends.
    game_.mainStage->removeEnterFrameHandler(keeperFrame_);
    game_.hooks = nullptr;
    game_.server().setSteps({});
}

void GameFeatures::wireStartUp() {
    internetServices::Server& server = game_.server();
    location.setRequests(&server);
    // Changing location runs in two halves: takeMapAway removes the old map and calls `after` when
    // it is done, and the build hook makes the new one. `after` has to be passed on, or the
    // location load would wait for it without end.
    location.setHooks({[this](std::function<void()> after) { worldMap.takeMapAway(std::move(after)); },
                       [this] { worldMap.build(); }});
    worldMap.setFriendsEndpoint(&server, game_.application().settings().webEndpointUrl("lvl"));
    // The user data asks for the level through a function, so it gets the number current at that
    // time and needs no knowledge of the controller.
    game_.userData().setCurrentLevel([this] { return std::int64_t(levelController.curLvl); });

    // Created before its address is given out. The three steps of the Server are one object seen
    // through three interfaces.
    startUpLinks_ = std::make_unique<StartUpLinks>(*this, game_);
    game_.hooks = startUpLinks_.get();
    server.setSteps({startUpLinks_.get(), startUpLinks_.get(), startUpLinks_.get()});
}

void GameFeatures::wireMeta() {
    metaLinks_ = std::make_unique<MetaLinks>(*this, game_);
    meta.seams.net = metaLinks_.get();
    meta.seams.windows = metaLinks_.get();
    // Gold granted through the user data takes the same road as other gold, through premCoins, so
    // the wallet has one place where it grows.
    game_.userData().setGoldCredit([this](std::int64_t n) { meta.premCoins.plus(static_cast<int>(n)); });
    meta.seams.shop = metaLinks_.get();
    // The settings window puts the board clock back itself at every way out.
    boosters.openSettingsWindow = [this](std::function<void()>) { settings.openFromLevel(); };
    boosters.openBoosterWindow = [this](int slot) { meta.booster.open(slot); };
    // The bundle is looked up each time a box is made, not when this is wired, because it arrives
    // only after the GUI set has loaded and been unpacked. Until then the result is null, and the
    // lottery must cope with having no clip.
    meta.lottery.newBoxClip = [this]() -> std::shared_ptr<platform::TimelineClip> {
        const auto& bundle = game_.magicBoxBundle();
        return bundle ? bundle->createClip("magic_box") : nullptr;
    };
}

void GameFeatures::wireFrame() {
    mapGUI.footer = mapLinks_.get();
    // Every window's close brings the footer's badges up to date.
    game_.gui().windows.onWindowClosing = [this] {
        // The banner is closed on each window's closing, whichever window showed it, so no window
        // has to remember to do it.
        phone.ads.closeBanner();
        mapGUI.checkWarnings();
    };
}

// Called from the constructor's initialiser list, ahead of socialAccount in that list. It
// therefore only stores lambdas; the account is first touched when one of them is called. For the
// same reason it takes `game` as a parameter and does not read game_, which is listed last.
internetServices::social::CheckReach GameFeatures::socialReach(Game& game) {
    return {game.server(),
            // The graph's address with the social account's token.
            [this](const std::string& pathAndQuery) { return socialAccount.facebook.graphAddress(pathAndQuery); },
            [&game](const std::string& node, const std::string& uid, const std::string& fid) {
                return game.application().settings().databaseNodeUrl(node) +
                       "?auth=" + game.userData().madeAuthToken(uid, fid);
            },
            [&game] { return game.userData().socialId(); }};
}

gui::SocialAccountSeam& GameFeatures::social() { return *socialLinks_; }

// The position in the result is the part number, which travel() and isCached() take. A location
// without a name therefore adds an empty string and is not skipped: leaving out part 1 of 3 would
// make part 2 appear as 1.
std::vector<std::string> GameFeatures::locationNames() const {
    std::vector<std::string> names;
    for (int part = 0; part < location.locationCount(); ++part)
        names.push_back(location.entry(part).value("name", std::string()));
    return names;
}

// Handed to the menu, the story, the settings and the locations list. The record goes by reference
// and the online state as a function, so both stay current; the platform is compared once, as it
// does not change during a run. The parameter is used because game_ may not be bound yet when the
// constructor calls this.
gui::FrameRecord GameFeatures::frameRecord(Game& game) {
    return {game.userData().userData, [&game] { game.userData().wrightData(); },
            [&game] { return game.server().online; }, game.main().OS == "Android"};
}

// Builds one play of a level, restarts included. Services and options are gathered first, then the
// sounds, then the screen; the map is hidden only after the build has given a level. `stored` is
// the star count the engine should start from.
core::view::LevelScreen GameFeatures::buildLevel(platform::Sprite& root, int curLvl, unsigned stored) {
    AssetsLoader& assets = game_.assets();
    platform::Application& app = game_.application();
    // Holds references and pointers to the loader, the clock, the header memory and the boosters,
    // none of which belong to the level. They have to outlive it.
    core::view::LevelServices services{
        .gui = assets.assetsGUI,
        .level = assets.assetsLevel,
        .frameClock = app.juggler(),
        .timers = app.timers(),
        .log = &app.log(),
        .sound = [this](std::string_view name) { game_.sound_handler.play_FX(name); },
        // The win track under the won window, chosen when the last task is done.
        .music = [this](std::string_view screen) { game_.sound_handler.handle_music(screen); },
        .stopMusic = [this] { game_.sound_handler.clean(); },
        .texts = [this](std::string_view key) { return game_.gui().kit.text(key); },
        .headerMemory = &headerMemory_,
        .convertBundle =
            [this](const core::view::Header::Bytes& bytes, const std::string& label,
                   core::view::Header::BundleReady ready) {
                game_.timelines().convert(bytes, label, std::move(ready), [this, label](const std::string& error) {
                    game_.application().log().warn("level header " + label + ": " + error);
                });
            },
        .layoutWidth = static_cast<float>(game_.realWidth()),
        .effectsSeed = effectsRandom.nextU64(),
        .levelNumber = curLvl,
        .boosters = &boosters,
        .tutorialShow = levelWindows.preloader.isTutorialShow,
    };
    // Developers only: no screen, setting or file turns the overlays on.
    core::view::Level::needPickedPiecesStat = app.options().devOverlays;
    // These switches are static, so they are written before each build and hold for every level,
    // not just for this one.
    core::view::Level::needPropertiesDesk = app.options().devOverlays;
    core::EngineOptions options;
    // plays_ is raised before use, so two builds in a row pass different numbers, for example 3
    // and then 4, and a restart is not given the play number of the board before it.
    options.seed = boardSeed(app.randomSeed(), ++plays_);
    // Copied from the services and not drawn again: another nextU64() would give the engine a
    // different seed from the one the view has.
    options.effectsSeed = services.effectsSeed;
    options.storedStars = stored;
    // The start window's choice lasts for the level and its restarts.
    options.helper = levelWindows.preloader.helperNum;
    // Must come before the screen is built, so that the names the level plays through
    // services.sound are already registered.
    game_.sound_handler.load_sounds(assets.assetsLevel);
    core::view::LevelScreen built = core::view::buildLevelScreen(root, services, assets.assetsLocation, curLvl, options);
    // A build may come back without a level. The map then stays as it was and no level music
    // starts, which leaves the way open for levelRefused to restore the map screen.
    if (built.level) {
        // The start window would have hidden the map; the board is drawn under its layer.
        game_.mapStage->setVisible(false);
        game_.sound_handler.handle_music(WIN_Level::kScreen);
        built.level->onHelperTouched = [this] { levelWindows.helper.open(); };
    }
    return built;
}

// Takes a snapshot of what is on the screen or about to be, for wantedPictures. It changes
// nothing, and is read both on each frame and by wantedAtLoad. The story counts as shown while it
// runs, while this location's story is unseen, and while the settings window is the current
// screen, so its pictures are there before they are needed.
ResidencyScene GameFeatures::residencyScene() const {
    ResidencyScene scene;
    const platform::Sprite* map = location.map.get();
    if (map && location.hasMap()) {
        // The map is scrolled by moving its sprite, so the visible part is the negated position: a
        // map at y = -1200 shows the strip that starts 1200 below its top.
        scene.view = {-map->x(), -map->y(), static_cast<float>(game_.realWidth()), static_cast<float>(game_.realHeight())};
        // Pages are stacked downwards without gaps, page k starting at k times kMapTileHeight.
        // Both lists get one entry for each page, a missing one included, so an index means the
        // same page in both. A missing page has width 0 and counts as ready, so nothing waits for
        // it.
        for (int k = 0; k < internetServices::kMapTiles; ++k) {
            const auto page = game_.assets().assetsLocation.getTexture(PictureKeeper::mapPageName(k));
            scene.mapPages.push_back({0.0f, static_cast<float>(k) * internetServices::kMapTileHeight,
                                      page ? page->width() : 0.0f, internetServices::kMapTileHeight});
            // Pixels still held are not all in the renderer yet (their strips go in first).
            scene.mapPagesReady.push_back(
                !page || (!game_.assets().assetsLocation.isAway(*page->pixels()) && !page->pixels()->holdsRgba()));
        }
    }
    // Follows the map layer's visibility, which buildLevel switches off and levelRefused switches
    // on again.
    scene.mapOnScreen = game_.mapStage->visible();
    // Ending is tested first because the level object can still exist while it closes; with the
    // tests the other way round it would count as Playing. When neither holds, scene.level keeps
    // its default value.
    if (levelController.levelEnded() || levelController.isClosing())
        scene.level = LevelPhase::Ending;
    else if (levelController.level || levelController.isOpening())
        scene.level = LevelPhase::Playing;
    // Leaving for the menu counts already, so the menu's pictures are asked for during the slide
    // and not only once its layer is visible.
    scene.menuShown = game_.menuStage->visible() || mapGUI.leavingForMenu();
    // The settings window's story button starts the story once the window has slid away.
    scene.storyShown = comics.running() || !gui::frame::storySeen(game_.userData().userData, location.currentPart) ||
                       game_.gui().kit.native.curScreen == gui::WIN_Settings::kScreen;
    return scene;
}

// Answers for one atlas during a location load whether it should be decoded now. Only map pages
// and the story atlas are ever held back; the frame handler can fetch those later when the scene
// calls for them.
bool GameFeatures::wantedAtLoad(const std::string& name) const {
    const bool mapPage = internetServices::isMapPageAtlas(name);
    if (!mapPage && name != PictureKeeper::kStoryAtlas) return true;
    ResidencyScene scene = residencyScene();
    const float mapHeight = static_cast<float>(internetServices::kMapTiles) * internetServices::kMapTileHeight;
    const float width = static_cast<float>(game_.realWidth());
    // The new map does not stand on the screen yet, so the view is worked out from where it will
    // be put. mapShowY gives the sprite's y for the direction of travel, and it is negated as in
    // residencyScene.
    scene.view = {0.0f, -internetServices::mapShowY(location.vector, mapHeight), width,
                  static_cast<float>(game_.realHeight())};
    // The snapshot may describe the map being left. Its pages are replaced by ones computed from
    // the fixed tile size, since the new textures do not exist yet; each is taken as wide as the
    // screen, so only the vertical position decides.
    scene.mapPages.clear();
    scene.mapPagesReady.clear();
    for (int k = 0; k < internetServices::kMapTiles; ++k)
        scene.mapPages.push_back({0.0f, static_cast<float>(k) * internetServices::kMapTileHeight, width,
                                  internetServices::kMapTileHeight});
    const WantedPictures wanted = wantedPictures(scene);
    // The story does not depend on the scroll position, so it is settled before the page number is
    // looked at.
    if (!mapPage) return wanted.story;
    // A map not yet on the screen (the first one, under the logo and the menu) has time to take
    // its near pages back one at a time after the load, so the load decodes none of them.
    if (!scene.mapOnScreen) return false;
    std::size_t page = 0;
    // The page number is read from just behind the first underscore, and reading stops at the
    // first character that is not a digit: a name with "_12" gives page 12.
    const char* digits = name.data() + name.find('_') + 1;
    const auto read = std::from_chars(digits, name.data() + name.size(), page);
    // In doubt the page is loaded. A name without a readable number, or a number past the end of
    // the list, gives true; the first two tests also keep the index in range for the third.
    return read.ec != std::errc() || page >= wanted.mapPages.size() || wanted.mapPages[page];
}

// Walks lvlInfo, then "lvl_" with the number, then "stars", and checks the type at each step,
// because the record is free-form JSON and may lack any of them. Level 7 is found under "lvl_7". A
// level never won, or an entry of another shape, gives 0.
int GameFeatures::storedStars(int curLvl) const {
    const nlohmann::json& record = game_.userData().userData;
    const auto info = record.find("lvlInfo");
    if (info == record.end() || !info->is_object()) return 0;
    const auto entry = info->find("lvl_" + std::to_string(curLvl));
    if (entry == info->end() || !entry->is_object()) return 0;
    const auto stars = entry->find("stars");
    // Only a whole number is accepted: 3 gives 3, while 3.0 or "3" gives 0.
    return stars != entry->end() && stars->is_number_integer() ? stars->get<int>() : 0;
}

} // namespace app
