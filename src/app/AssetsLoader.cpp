/*
 * Fills three named asset stores from the package and the private folder, and fades one spinner in
 * and out over the waiting. A load is only queued by its method; `advance`, called once a frame,
 * moves it on, and the progress callbacks pass completion to the caller. Starting a level reads
 * its header from the location set, so that set must hold the level file before `loadLevel` is
 * called. The fades run apart from the loads, on the lasting clock.
 */
#include "app/AssetsLoader.h"

#include "app/Preloader.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"

using namespace platform;

namespace app {

AssetsLoader::AssetsLoader(Context context)
    : assetsGUI(context.log, context.fonts),
      assetsLocation(context.log, context.fonts),
      assetsLevel(context.log, context.fonts),
      context_(context) {
    for (AssetStore* set : {&assetsGUI, &assetsLocation, &assetsLevel}) set->setBudget(context_.budget);
    // `context_` is a copy, so this drops only the second set of spinner files; the parameter
    // still holds its own, which the next statement moves from.
    context_.spinnerFiles.reset(); // the spinner keeps what it shows
    SpinnerFiles spinnerFiles =
        context.spinnerFiles ? std::move(*context.spinnerFiles) : SpinnerFiles::read(context_.package);
    preloader_ = std::make_shared<Preloader>(std::move(spinnerFiles), *context_.fonts, context_.lastingClock,
                                             context_.log);
    preloader_->setVisible(false);
    preloader_->setTouchable(false);
}

AssetsLoader::~AssetsLoader() = default;

void AssetsLoader::enqueuePackage(AssetStore& set, const std::vector<core::PackageAsset>& list) {
    for (const core::PackageAsset& asset : list) set.enqueue(context_.package, asset.path, asset.name);
}

void AssetsLoader::loadGUI(Callback after) {
    enqueuePackage(assetsGUI, core::GUIAssets());
    assetsGUI.loadQueue([this, after = std::move(after)](double progress) {
        if (progress < 1.0) return;
        if (auto bytes = assetsGUI.getBytes("magic_box"); bytes && convertBundle_) convertBundle_(*bytes);
        if (after) after();
    });
}

// Parsing here doesn't throw: malformed bytes give a discarded value, which fails the object check
// below and ends as a warning and no header.
std::optional<nlohmann::json> AssetsLoader::levelHeaderOf(int curLvl) const {
    const std::string name = "level_" + std::to_string(curLvl);
    nlohmann::json level;
    if (auto json = assetsLocation.getJson(name)) {
        level = *json;
    } else if (auto bytes = assetsLocation.getBytes(name)) {
        // Level files of a bundle may come without an extension, and so as bytes.
        level = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    } else {
        context_.log.warn("level " + std::to_string(curLvl) + ": no level file \"" + name + "\" in the location");
        return std::nullopt;
    }
    if (!level.is_object() || !level.contains("header") || !level["header"].is_object()) {
        context_.log.warn("level " + std::to_string(curLvl) + ": the level file has no `header` object");
        return std::nullopt;
    }
    return level["header"];
}

// Without a usable header the embedded level list still loads and `after` still runs;
// `lastHeaderFiles_` then stays empty instead of keeping the previous level's files.
void AssetsLoader::loadLevel(int curLvl, int currentPart, Callback after, Callback stored) {
    enqueuePackage(assetsLevel, core::LevelAssets());
    lastHeaderFiles_.clear();
    if (auto own = levelHeaderOf(curLvl)) {
        const FileRoot& folder = context_.privateFolder;
        const nlohmann::json header = core::resolveLevelHeader(
            *own, currentPart, [&folder](const std::string& path) { return folder.exists(path); },
            [this, currentPart]() -> std::optional<nlohmann::json> {
                const std::string path = core::sharedHeaderSetPath(currentPart);
                if (!readSignedFile_ || !context_.privateFolder.exists(path)) return std::nullopt;
                return readSignedFile_(path);
            });
        std::vector<std::string> problems;
        lastHeaderFiles_ = core::headerFilesOf(header, currentPart, &problems);
        for (const std::string& problem : problems)
            context_.log.warn("level " + std::to_string(curLvl) + ": " + problem);
    }
    for (const core::HeaderFile& file : lastHeaderFiles_)
        assetsLevel.enqueue(context_.privateFolder, file.path, file.assetName);
    // Progress below 1 calls `stored`, and the final call runs `after` alone, so work on the last
    // files to arrive belongs in `after`.
    assetsLevel.loadQueue([after = std::move(after), stored = std::move(stored)](double progress) {
        if (progress < 1.0) {
            if (stored) stored();
        } else if (after) {
            after();
        }
    });
}

void AssetsLoader::loading(Callback after) {
    ++showCount_;
    const LayoutSpace& layout = context_.layout;
    preloader_->setPosition(static_cast<float>(layout.realWidth / 2), static_cast<float>(layout.realHeight / 2));
    preloader_->setAlpha(0.0f);
    preloader_->setVisible(true);
    context_.mainStage.addChild(preloader_);
    fade(1.0, std::move(after), false);
}

void AssetsLoader::unloading(Callback after) { fade(0.0, std::move(after), true); }

// The count is taken when the fade begins. If `unloading` starts at count 1 and `loading` raises
// it to 2, the old fade ends with 1 against 2 and leaves the spinner visible, yet its `after`
// still runs. The callback holds `this`, so the clock must drop these tweens before the loader is
// destroyed.
void AssetsLoader::fade(double alpha, Callback after, bool hideAtEnd) {
    const unsigned showCount = showCount_;
    std::weak_ptr<Preloader> weak = preloader_;
    context_.lastingClock.tween(
        preloader_, kFadeSeconds,
        {.to = {{TweenProperty::Alpha, alpha}}, .onComplete = [this, weak, showCount, hideAtEnd, after] {
             auto spinner = weak.lock();
             if (spinner && hideAtEnd && showCount == showCount_) spinner->setVisible(false);
             if (after) after();
         }});
}

// Each set spends its own budget: at one file per frame, three running loads may take three files
// in a frame.
void AssetsLoader::advance() {
    assetsGUI.advance();
    assetsLocation.advance();
    assetsLevel.advance();
}

} // namespace app
