#pragma once

// Puts wantedPictures into effect on the asset sets once a frame: each picture not wanted is
// sent away from the renderer, each wanted one brought back (AssetStore::sendAway, bringBack;
// both do nothing without a renderer, as headless). The pictures are looked up by name each
// time, so a location change or a reload is followed without notice.

#include <memory>
#include <string>

#include "app/PictureResidency.h"

namespace platform {
class AssetStore;
class Texture;
} // namespace platform

namespace app {

class PictureKeeper {
public:
    static constexpr const char* kMenuBackground = "background_menu";
    // Every story picture is a region of this one's page, the atlas kStoryAtlas.
    static constexpr const char* kStoryPage = "comicsPage_0";
    static constexpr const char* kStoryAtlas = "img_comics";
    // The map page of index k is "map_<k>".
    static std::string mapPageName(int index) { return "map_" + std::to_string(index); }

    PictureKeeper(platform::AssetStore& assetsGUI, platform::AssetStore& assetsLocation);

    void apply(const WantedPictures& wanted);

private:
    static void keep(platform::AssetStore& store, const std::shared_ptr<platform::Texture>& texture, bool wanted);

    platform::AssetStore& assetsGUI_;
    platform::AssetStore& assetsLocation_;
};

} // namespace app
