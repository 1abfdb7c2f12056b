#include "app/Game.h"

#include "app/AssetsLoader.h"
#include "app/GameFeatures.h"
#include "app/Main.h"
#include "app/Preloader.h"
#include "app/Resources.h"
#include "app/SystemName.h"
#include "core/assets/EmbeddedAssets.h"
#include "gui/GuiKit.h"
#include "records/Utilities.h"
#include "records/GameConfigurators.h"
#include "internetServices/OnlineServices.h"
#include "platform/animation/Juggler.h"
#include "platform/archive/ZipReader.h"
#include "platform/crypto/Hmac.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/native/DesktopPushService.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/BackgroundWork.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/Storage.h"
#include "platform/runtime/TimerQueue.h"
#include "platform/shell/Application.h"
#include "platform/timeline/TimelineBundle.h"
#include "platform/timeline/TimelineConverter.h"

using namespace platform;

namespace app {

namespace {

constexpr float kLogoScale = 0.8f;
constexpr float kLogoTopShare = 0.1f; // of the layout height
constexpr float kCreditStep = 30.0f;
constexpr float kCreditHeight = 40.0f;
constexpr float kCreditSize = 29.0f;
constexpr float kCreditWidthShare = 0.9f;
constexpr float kCreditsTopFactor = 1.2f; // the credits' top stands 1.2 heights above the bottom

constexpr const char* kCreditLines[] = {
    "Chainpaw, made by the Chainpaw team, 2026",
    "Drawn with our own display engine over SDL2",
    "Music and sounds synthesized by the Chainpaw baker",
};

} // namespace

Game::Game(Application& app, const Main& main, LogoFiles logoFiles, SpinnerFiles spinnerFiles)
    : sound_handler(app.sound(), app.log()),
      app_(app),
      main_(main),
      layout_(layoutSpaceFor(static_cast<int>(app.stage().stageWidth()), static_cast<int>(app.stage().stageHeight()))),
      native_(app.timers()),
      lastingClock_(std::make_shared<Juggler>()),
      timelines_(std::make_unique<TimelineConverter>()),
      unpacks_(std::make_unique<BackgroundWork>()) {
    buildOnline();
    buildStage(std::move(logoFiles));
    startLoading(std::move(spinnerFiles));
    features_ = std::make_unique<GameFeatures>(*this);
    logoTimer_ = app_.timers().after(StartGate::kLogoSeconds, [this] {
        logoTimer_ = 0;
        gate_.isLogoSeen = true;
        start();
    });
}

Game::~Game() {
    if (logoTimer_ != 0) app_.timers().cancel(logoTimer_);
    // The features go first, the level and the map with them, while every service they use is
    // still there. Then the server: its requests' callbacks reach into the record and the
    // tables; then the kit, whose windows and toasts refer to the stage.
    features_.reset();
    // The unpacking worker writes through the local files: it finishes its job before they go.
    unpacks_.reset();
    online_.reset();
    gui_.reset();
    // The loader's fades and the spinner's tweens live in the lasting clock; drop them first.
    lastingClock_->purge();
    if (mainStage) mainStage->removeFromParent();
}

void Game::buildStage(LogoFiles logoFiles) {
    mainStage = std::make_shared<Sprite>();
    levelStage = std::make_shared<Sprite>();
    mapStage = std::make_shared<Sprite>();
    menuStage = std::make_shared<Sprite>();
    // Named for the reports that point at an object by the containers above it.
    mainStage->setName("mainStage");
    levelStage->setName("levelStage");
    mapStage->setName("mapStage");
    menuStage->setName("menuStage");
    mainStage->setScale(static_cast<float>(layout_.layoutScale));
    mapStage->setVisible(false);
    levelStage->setVisible(false);
    app_.stage().setColor(kBackgroundColor);
    app_.stage().addChild(mainStage);

    mainStage->addChild(std::make_shared<Quad>(static_cast<float>(layout_.realWidth),
                                               static_cast<float>(layout_.realHeight), kBackgroundColor));
    logoGroup_ = makeLogoGroup(std::move(logoFiles));
    mainStage->addChild(logoGroup_);
    mainStage->addChild(levelStage);
    mainStage->addChild(mapStage);
    mainStage->addChild(menuStage);

    // The lasting clock and the asset loads move once a frame, whatever the frame clock holds. On
    // virtual time a frame waits for the timeline conversions and the bundle unpacking started
    // before it, so a scripted run sees each bundle arrive at the same frame however busy the
    // machine is. The unpacking's completions queue the location's assets, which load next.
    mainStage->addEnterFrameHandler([this](double seconds) {
        if (!librariesAhead_.valid() && app_.frameCount() > 0) loadLibrariesAhead();
        lastingClock_->advanceTime(seconds);
        if (app_.clock().isVirtual()) {
            timelines_->finishAll();
            unpacks_->finishAll();
        } else {
            timelines_->poll();
            unpacks_->poll();
        }
        if (assets_) assets_->advance();
    });
}

std::shared_ptr<Sprite> Game::makeLogoGroup(LogoFiles logoFiles) {
    auto group = std::make_shared<Sprite>();
    const float width = static_cast<float>(layout_.realWidth);
    for (const std::string& problem : logoFiles.problems) app_.log().warn(problem);

    if (logoFiles.logo) {
        auto logo = std::make_shared<Image>(std::move(logoFiles.logo));
        logo->setScale(kLogoScale);
        logo->setPosition((width - logo->width()) / 2, LayoutSpace::layoutHeight * kLogoTopShare);
        group->addChild(logo);
    }

    // The credits have their own body font: the GUI set, which brings it for everything else,
    // is still loading while they show.
    auto fonts = std::make_shared<FontRegistry>();
    fonts->setLogSink([this](const std::string& line) { app_.log().warn("credits: " + line); });
    if (logoFiles.creditsFont) fonts->registerFont(core::StartupFiles::creditsFontName, std::move(logoFiles.creditsFont));
    auto credits = std::make_shared<Sprite>();
    float offset = 0.0f;
    for (const char* line : kCreditLines) {
        auto text = std::make_shared<TextField>(width * kCreditWidthShare, kCreditHeight, line,
                                                core::StartupFiles::creditsFontName, kCreditSize, kCreditsColor);
        text->setFontRegistry(fonts);
        text->setHAlign(HAlign::Center);
        text->setY(offset);
        credits->addChild(text);
        offset += kCreditStep;
    }
    const float creditsHeight = credits->height();
    credits->setPosition((width - credits->width()) / 2, LayoutSpace::layoutHeight - kCreditsTopFactor * creditsHeight);
    group->addChild(credits);
    return group;
}

// The libraries of signed files and zip archives would load at their first use, a few frames
// in; they load on a worker from the second frame instead. Not sooner: a worker loading a
// library while the first frame is drawn held that frame back by several milliseconds.
void Game::loadLibrariesAhead() {
    librariesAhead_ = std::async(std::launch::async, [] {
        platform::loadCryptoLibrary();
        platform::loadZipLibrary();
    });
}

void Game::buildOnline() {
    push_ = std::make_unique<DesktopPushService>();
    internetServices::ServerOptions options;
    options.isAndroid = main_.OS == kAndroid;
    options.appVersion = main_.v;
    options.deviceLanguage = app_.device().language();
    online_ = std::make_unique<internetServices::OnlineServices>(
        internetServices::PlatformServices{app_.storage().privateFolder(), app_.http(), app_.timers(), app_.log(),
                                           app_.settings(), *push_},
        options);
}

records::Utilities& Game::utilities() { return online_->files; }
internetServices::UserData& Game::userData() { return online_->user; }
records::GameConfigurators& Game::configurators() { return online_->tables; }
internetServices::Server& Game::server() { return online_->server; }

void Game::startLoading(SpinnerFiles spinnerFiles) {
    assets_ = std::make_unique<AssetsLoader>(AssetsLoader::Context{
        .log = app_.log(),
        .fonts = app_.stage().fontRegistry(),
        .package = app_.storage().package(),
        .privateFolder = app_.storage().privateFolder(),
        .mainStage = *mainStage,
        .lastingClock = *lastingClock_,
        .layout = layout_,
        // On virtual time a frame's share of the loading must not hang on the machine's speed,
        // or a scripted run would see the spinner end at another frame under load: one file a
        // frame, about what the time limit lets through on a desktop.
        .budget = app_.clock().isVirtual() ? platform::LoadBudget{.filesPerFrame = 1, .millisPerFrame = 0}
                                           : platform::LoadBudget{},
        .spinnerFiles = std::move(spinnerFiles),
    });
    if (app_.clock().isVirtual()) {
        // On virtual time a frame loads a fixed number of files: a budget in real milliseconds
        // would make the same script show other frames on a busier machine.
        for (platform::AssetStore* set : {&assets_->assetsGUI, &assets_->assetsLocation, &assets_->assetsLevel})
            set->setBudget({.filesPerFrame = set->budget().filesPerFrame, .millisPerFrame = 0.0});
    }
    if (app_.options().headless) {
        // Headless frames are drawn only to be saved, so most pictures are never drawn: they are
        // kept as PNG bytes and decoded when a shot first draws them.
        for (platform::AssetStore* set : {&assets_->assetsGUI, &assets_->assetsLocation, &assets_->assetsLevel})
            set->setDecodedPixels(platform::DecodedPixels::Released);
    } else {
        // In a window the pictures of a finished load go to the renderer over the next frames,
        // each as the part of its page that holds anything, and their decoded pixels go: the
        // frame that first shows one has nothing to upload.
        for (platform::AssetStore* set : {&assets_->assetsGUI, &assets_->assetsLocation, &assets_->assetsLevel}) {
            set->setPictureLoaded([&app = app_](const platform::TexturePixels& pixels) { app.prepareTexture(pixels); });
            set->setPictureLeaving([&app = app_](const platform::TexturePixels& pixels) { app.evictTexture(pixels); });
        }
    }
    resources_ = std::make_unique<Resources>(assets_->assetsGUI, assets_->assetsLevel);
    gui_ = std::make_unique<gui::GuiKit>(gui::KitServices{
        .stage = app_.stage(),
        .mainStage = *mainStage,
        .juggler = app_.juggler(),
        .timers = app_.timers(),
        .assets = assets_->assetsGUI,
        .log = app_.log(),
        .native = native_,
        .texts = online_->tables.language.L(),
        .realWidth = static_cast<float>(layout_.realWidth),
        .realHeight = static_cast<float>(layout_.realHeight),
    });
    assets_->setSignedFileReader([this](const std::string& path) -> std::optional<nlohmann::json> {
        nlohmann::json data = online_->files.readData(nlohmann::json::object(), path);
        if (!data.is_object() || data.empty()) return std::nullopt;
        return data;
    });
    assets_->setBundleConverter([this](const std::vector<std::uint8_t>& bytes) {
        timelines_->convert(
            bytes, "magic_box", [this](std::shared_ptr<TimelineBundle> bundle) { magicBox_ = std::move(bundle); },
            [this](const std::string& error) { app_.log().warn("mystery boxes: " + error); });
    });
    assets_->loading();
    assets_->loadGUI([this] { onGuiLoaded(); });
}

void Game::onGuiLoaded() {
    gate_.isAssetsLoaded = true;
    sound_handler.load_main_sounds(assets_->assetsGUI);
    start();
    online_->start();
}

void Game::start() { gate_.start(*this); }

void Game::onFirstMapBuild() {
    assets_->unloading();
    setMapLoaded();
    start();
}

void Game::removeLogo() {
    if (!logoGroup_) return;
    logoGroup_->removeFromParent(true);
    logoGroup_.reset();
}

gui::SoundSwitches Game::soundSwitches() const {
    const nlohmann::json& record = online_->user.userData;
    const auto on = [&record](const char* key) {
        const auto it = record.find(key);
        return it == record.end() || !it->is_boolean() || it->get<bool>();
    };
    return {.sound = on("sound"), .music = on("music")};
}

void Game::setSoundVolumes() { sound_handler.init(soundSwitches()); }

void Game::installBackKey() {
    native_.setPauseTargets(
        &sound_handler, [this](int rate) { app_.setFrameRate(rate); }, [this] { return soundSwitches(); });
    native_.init();
}

void Game::buildResourceBar() {
    if (hooks) hooks->buildResourceBar();
}

void Game::fadeSpinnerThenOpenMenu() {
    assets_->unloading([this] {
        if (hooks) hooks->openMainMenu();
    });
}

void Game::loadHeadersAndIcons() {
    if (!hooks) return;
    hooks->loadHeaders();
    hooks->loadIcons();
}

std::string Game::currentScreenName() const {
    if (!native_.curScreen.empty()) return native_.curScreen;
    return gate_.isFirstTime ? "logo" : "";
}

std::string Game::chooseSandbox(const std::string& service, const std::string& choice) {
    return features_ ? features_->phone.chooseSandbox(service, choice) : "the game has not started yet";
}

void Game::backKey() {
    // Until the gate installs the game's handler, the back key does what the platform does
    // without one: it leaves the application.
    if (native_.initialized()) native_.onBackKey();
    else app_.quit();
}

platform::ShotLayout Game::shotLayout() {
    return {mainStage.get(), static_cast<float>(realWidth()), static_cast<float>(realHeight()),
            {&assets().assetsGUI, &assets().assetsLocation, &assets().assetsLevel}};
}

Point Game::layoutToStage(Point layout) const {
    const auto scale = static_cast<float>(layout_.layoutScale);
    return {layout.x * scale, layout.y * scale};
}

} // namespace app
