/*
 * Runs one packaged level as a whole scene, from loading its files to tearing it down. onStart
 * loads the shared assets, reads the level file, loads the header files that the level names, and
 * only then builds the level, because each stage needs the one before. What it makes is kept in
 * parts_, which the other methods test first, as it is null before the start and after the stop. A
 * failed start is logged and leaves the plain background without a level.
 */
#include "core/view/LevelDemoScene.h"

#include "core/view/LevelScreen.h"
#include "platform/archive/ArchiveError.h"
#include "platform/archive/ZipReader.h"
#include "platform/assets/AssetKind.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Storage.h"
#include "platform/shell/Application.h"

#include <nlohmann/json.hpp>

namespace core::view {

namespace {

constexpr float kLayoutHeight = 1920;
constexpr std::uint32_t kBackground = 0x0082DD;
constexpr const char* kPackagedLocation = "location_0.zip";
constexpr const char* kPackagedHeaders = "headers_0.zip";

// The level's header files (background, action and progress scenes, particles) from the packaged
// header bundle, as the game finds them in the location's header folder.
void enqueueHeaderFiles(platform::AssetStore& assets, const std::filesystem::path& package,
                        const nlohmann::json& level, platform::Log& log) {
    // A failure here costs only the header: it is logged as a warning and the level is still
    // built. Files queued before the failure stay in the queue.
    try {
        auto bundle = platform::ZipReader::fromFile(package / kPackagedHeaders);
        const auto inBundle = [&bundle](const std::string& entry) { return bundle.contains(entry); };
        for (const core::HeaderFile& file : headerEntriesOf(level, inBundle)) {
            const std::string bytes = bundle.read(file.path);
            assets.enqueueBytes(file.assetName, std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                platform::kindOfFile(file.path));
        }
    } catch (const std::exception& e) {
        log.warn(std::string("level screen: no header: ") + e.what());
    }
}

} // namespace

// Members are destroyed in reverse order, so the scene lets go of its level before the asset store
// that the level refers to.
struct LevelDemoScene::Parts {
    explicit Parts(platform::Application& a) : app(a), assets(a.log(), a.stage().fontRegistry()) {}
    platform::Application& app;
    platform::AssetStore assets;
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::shared_ptr<Level> level;
    float scale = 1;
    int number = 0;
};

LevelDemoScene::LevelDemoScene(Texts texts) : texts_(std::move(texts)) {}

LevelDemoScene::~LevelDemoScene() = default;

void LevelDemoScene::onStart(platform::Application& app) {
    parts_ = std::make_unique<Parts>(app);
    Parts& p = *parts_;
    // A screen option without a level number plays level 1.
    p.number = levelScreenNumber(app.options().screen).value_or(1);
    for (const char* folder : {"atlases", "fonts", "particles", "bundles"})
        p.assets.enqueueFolder(app.storage().package(), folder);
    p.assets.loadQueue([](double) {});
    p.assets.finishLoading();

    platform::Stage& stage = app.stage();
    stage.setColor(kBackground);
    // The height always fills the stage and the width follows: a stage 720 by 960 gives a scale of
    // 0.5 and a layout 1440 wide.
    p.scale = stage.stageHeight() / kLayoutHeight;
    const float width = stage.stageWidth() / p.scale;
    p.root->setScale(p.scale);
    p.root->addChild(std::make_shared<platform::Quad>(width, kLayoutHeight, kBackground));
    stage.addChild(p.root);

    // Level files of the first location ship inside its packaged bundle.
    const std::string name = "level_" + std::to_string(p.number);
    nlohmann::json file;
    try {
        auto bundle = platform::ZipReader::fromFile(app.storage().package().root() / kPackagedLocation);
        if (!bundle.contains(name)) {
            // parts_ stays set on this early return, so onBack can still quit and onStop still
            // clears the root.
            app.log().error("level screen: " + name + " is not in the packaged location");
            return;
        }
        file = nlohmann::json::parse(bundle.read(name));
    } catch (const std::exception& e) {
        app.log().error(std::string("level screen: ") + e.what());
        return;
    }
    enqueueHeaderFiles(p.assets, app.storage().package().root(), file, app.log());
    // A second loading pass, since the header files are known only once the level file has been
    // read.
    p.assets.loadQueue([](double) {});
    p.assets.finishLoading();
    // One store serves as both catalogues. No booster seams are set here, and the sound and music
    // callbacks stay empty.
    LevelServices services{p.assets, p.assets, app.juggler(), app.timers(), &app.log()};
    services.texts = texts_;
    services.layoutWidth = width;
    LevelScreen screen = buildLevelScreen(*p.root, services, file, name);
    if (!screen.level) app.log().error("level screen: " + screen.error);
    p.level = screen.level;
}

void LevelDemoScene::onBack() {
    if (parts_) parts_->app.quit();
}

void LevelDemoScene::onStop() {
    if (!parts_) return;
    // The level is torn down while its root, assets and clocks still exist; only then are the root
    // and the parts released.
    if (parts_->level) parts_->level->destroyLevel();
    parts_->root->removeFromParent(true);
    parts_.reset();
}

std::string LevelDemoScene::currentScreenName() const { return parts_ && parts_->level ? "level" : ""; }

platform::ShotLayout LevelDemoScene::shotLayout() const {
    if (!parts_) return {};
    const Parts& p = *parts_;
    // Dividing by the scale gives the width in layout units, the same value onStart used for the
    // level.
    return {p.root.get(), p.app.stage().stageWidth() / p.scale, kLayoutHeight, {&p.assets}};
}

platform::Point LevelDemoScene::layoutToStage(platform::Point layout) const {
    // At a scale of 0.5 the layout point 540, 960 becomes 270, 480 on the stage. Before the start
    // the point comes back unchanged.
    const float scale = parts_ ? parts_->scale : 1.0f;
    return {layout.x * scale, layout.y * scale};
}

} // namespace core::view
