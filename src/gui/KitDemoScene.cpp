/*
 * Runs the kit demo as an application scene. Starting loads the assets, sets up the language, the
 * scaled main stage, the services and the sound, and builds the demo last; stopping takes things
 * down from the demo outwards. What lives between the two is held in one Parts object, and its
 * presence tells the other methods whether the scene is running: without it they do nothing or
 * return defaults.
 */
#include "gui/KitDemoScene.h"

#include "gui/GuiKit.h"
#include "gui/KitDemo.h"
#include "records/Language.h"
#include "gui/NativeFunctions.h"
#include "gui/Sound_Manager.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Storage.h"
#include "platform/shell/Application.h"

namespace gui {

namespace {
constexpr float kLayoutHeight = 1920.0f;
} // namespace

// Members are destroyed in reverse order, so the demo and the kit go before the main stage and the
// services they refer to. Keep those two declared after them.
struct KitDemoScene::Parts {
    explicit Parts(platform::Application& application)
        : app(application),
          assets(app.log(), app.stage().fontRegistry()),
          native(app.timers()),
          sound(app.sound(), app.log()) {}

    platform::Application& app;
    platform::AssetStore assets;
    NativeFunctions native;
    Sound_Manager sound;
    records::Language language;
    std::shared_ptr<platform::Sprite> mainStage = std::make_shared<platform::Sprite>();
    std::unique_ptr<GuiKit> gui;
    std::unique_ptr<KitDemo> demo;
    float scale = 1.0f;
};

KitDemoScene::KitDemoScene() = default;
KitDemoScene::~KitDemoScene() {
    // Without onStop (a run that ended by an exception) the application these parts refer to is
    // already gone, and taking them apart would reach into it; the process is ending anyway.
    if (parts_) static_cast<void>(parts_.release());
}

void KitDemoScene::onStart(platform::Application& app) {
    parts_ = std::make_unique<Parts>(app);
    Parts& p = *parts_;
    p.assets.enqueueFolder(app.storage().package(), "atlases");
    p.assets.enqueueFolder(app.storage().package(), "fonts");
    p.assets.enqueueFolder(app.storage().package(), "sounds");
    p.assets.loadQueue([](double) {});
    // Pictures look up their textures while they are being built, so loading has to finish before
    // the demo is made.
    p.assets.finishLoading();

    p.language.init(app.device().language());
    const auto& stage = app.stage();
    // The height sets the scale and the layout width follows: a stage of 540 by 960 gives 0.5 and
    // a layout 1080 wide.
    p.scale = stage.stageHeight() / kLayoutHeight;
    p.mainStage->setScale(p.scale);
    app.stage().setColor(0x0082DD);
    app.stage().addChild(p.mainStage);

    // The kit takes its texts from the language, which therefore has to be initialised before this
    // point.
    p.gui = std::make_unique<GuiKit>(KitServices{app.stage(), *p.mainStage, app.juggler(), app.timers(), p.assets, app.log(),
                                         p.native, p.language.L(), stage.stageWidth() / p.scale, kLayoutHeight});
    p.native.setPauseTargets(&p.sound, [&app](int fps) { app.setFrameRate(fps); },
                             [] { return SoundSwitches{true, true}; });
    p.native.setCloseOperation(KitDemo::kScreen, [&app] { app.quit(); });
    p.native.init();
    p.sound.init({true, true});
    p.sound.load_main_sounds(p.assets);
    p.sound.handle_music("menu");
    p.demo = std::make_unique<KitDemo>(*p.gui, *p.mainStage);
}

void KitDemoScene::onBack() {
    if (parts_) parts_->native.onBackKey();
}

void KitDemoScene::onActivate() {
    if (parts_) parts_->native.onActivate();
}

void KitDemoScene::onDeactivate() {
    if (parts_) parts_->native.onDeactivate();
}

void KitDemoScene::onStop() {
    if (!parts_) return;
    // The demo goes first because its destructor still reaches the close operations through the
    // kit.
    parts_->demo.reset();
    parts_->mainStage->removeFromParent(true);
    parts_.reset();
}

std::string KitDemoScene::currentScreenName() const { return parts_ ? parts_->native.curScreen : std::string(); }

platform::ShotLayout KitDemoScene::shotLayout() const {
    if (!parts_ || !parts_->gui) return {};
    const Parts& p = *parts_;
    return {p.mainStage.get(), p.app.stage().stageWidth() / p.scale, kLayoutHeight, {&p.assets}};
}

// At scale 0.5 the layout point (540, 735) becomes (270, 367.5); before the start the point comes
// back unchanged.
platform::Point KitDemoScene::layoutToStage(platform::Point layout) const {
    const float scale = parts_ ? parts_->scale : 1.0f;
    return {layout.x * scale, layout.y * scale};
}

} // namespace gui
