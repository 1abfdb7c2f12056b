#pragma once

// The three asset sets of the game and the loading spinner:
//   assetsGUI       the GUI assets, loaded once at start (loadGUI)
//   assetsLocation  the current location, filled and emptied by the location loader
//   assetsLevel     the level assets and the header files of the level being started (loadLevel)
// Every picture, font, sound, particle file and bundle is looked up by name in one of them.
//
// `loading` and `unloading` show and hide the one spinner, which is made with the loader. Its
// fades run on the lasting clock given at construction, as its turning does, so a level's
// tear-down (which empties the frame clock) never leaves it half faded or its callers waiting.
//
// The game root owns the one loader and calls advance() once a frame.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LayoutSpace.h"
#include "app/SpinnerFiles.h"
#include "core/assets/EmbeddedAssets.h"
#include "core/assets/LevelHeader.h"
#include "platform/assets/AssetStore.h"

namespace platform {
class FileRoot;
class FontRegistry;
class Juggler;
class Log;
class Sprite;
class Tween;
} // namespace platform

namespace app {

class Preloader;

class AssetsLoader {
public:
    using Callback = std::function<void()>;
    // Reads a signed data file of the private folder by its path; none when it is absent or
    // unusable.
    using SignedFileReader = std::function<std::optional<nlohmann::json>(const std::string& path)>;
    // Turns the mystery boxes' bundle bytes into a playable bundle (the timeline player).
    using BundleConverter = std::function<void(const std::vector<std::uint8_t>& bytes)>;

    struct Context {
        platform::Log& log;
        std::shared_ptr<platform::FontRegistry> fonts; // the stage's: fonts of the sets register there
        const platform::FileRoot& package;             // the embedded assets
        const platform::FileRoot& privateFolder;       // the header files of the locations
        platform::Sprite& mainStage;                   // where the spinner shows
        platform::Juggler& lastingClock;               // the spinner's turning and fades
        LayoutSpace layout;
        // How much each set loads per frame.
        platform::LoadBudget budget;
        // The spinner's files, when they were read ahead; else they are read from the package.
        std::optional<SpinnerFiles> spinnerFiles = std::nullopt;
    };

    static constexpr double kFadeSeconds = 0.5;

    explicit AssetsLoader(Context context);
    ~AssetsLoader();
    AssetsLoader(const AssetsLoader&) = delete;
    AssetsLoader& operator=(const AssetsLoader&) = delete;

    platform::AssetStore assetsGUI;
    platform::AssetStore assetsLocation;
    platform::AssetStore assetsLevel;

    // Queues the embedded GUI list into assetsGUI and loads it; when it is complete, the mystery
    // boxes' bundle starts converting and `after` runs.
    void loadGUI(Callback after);

    // Queues the embedded level list and the header files of level `curLvl` of location
    // `currentPart` into assetsLevel and loads them; `after` runs when they are loaded. The level
    // header comes from the level file "level_<curLvl>" in assetsLocation, or, when its own
    // background is not in the header folder, from the location's shared header set by `h_type`.
    // `stored` runs after each frame of the load that stored files, until the last one (work
    // on what has arrived, spread over the frames of the load).
    void loadLevel(int curLvl, int currentPart, Callback after, Callback stored = {});
    // The header files the last loadLevel queued.
    const std::vector<core::HeaderFile>& lastHeaderFiles() const { return lastHeaderFiles_; }

    // Shows the spinner: visible at alpha 0, centred on the layout space, on top of mainStage,
    // fading to 1 in 0.5 s; then `after`.
    void loading(Callback after = {});
    // Fades the spinner to 0 in 0.5 s and hides it; then `after`. A `loading` begun during the
    // fade keeps it shown.
    void unloading(Callback after = {});

    Preloader& preloader() { return *preloader_; }
    const std::shared_ptr<Preloader>& preloaderObject() const { return preloader_; }

    // Moves the running loads of the three sets on by one frame's budget.
    void advance();

    // How the shared header set is read (the game's signed data files).
    void setSignedFileReader(SignedFileReader reader) { readSignedFile_ = std::move(reader); }
    // Who converts the mystery boxes' bundle once the GUI set is loaded.
    void setBundleConverter(BundleConverter converter) { convertBundle_ = std::move(converter); }

private:
    void enqueuePackage(platform::AssetStore& set, const std::vector<core::PackageAsset>& list);
    std::optional<nlohmann::json> levelHeaderOf(int curLvl) const;
    void fade(double alpha, Callback after, bool hideAtEnd);

    Context context_;
    std::shared_ptr<Preloader> preloader_;
    SignedFileReader readSignedFile_;
    BundleConverter convertBundle_;
    std::vector<core::HeaderFile> lastHeaderFiles_;
    unsigned showCount_ = 0; // counts `loading` calls, so a fade-out ending late hides only if none came since
};

} // namespace app
