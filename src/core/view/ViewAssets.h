#pragma once

// The pictures, frame lists and particle settings the board shows, looked up by the names the
// board uses. A name of the game's texture table is looked up where the table says; any other
// in the level set first, then in the GUI set, so the board need not know which set holds a
// picture. A missing picture gives null (an image without a
// picture draws nothing) and is logged once, so a wrong name shows as a gap, not a crash.

#include "core/board/Colors.h"
#include "core/board/Item.h"
#include "platform/particles/ParticleConfig.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AssetCatalog;
class Log;
class Texture;
} // namespace platform

namespace core::view {

class ViewAssets {
public:
    ViewAssets(const platform::AssetCatalog& gui, const platform::AssetCatalog& level, platform::Log* log = nullptr);
    ~ViewAssets();
    ViewAssets(const ViewAssets&) = delete;
    ViewAssets& operator=(const ViewAssets&) = delete;

    std::shared_ptr<platform::Texture> texture(std::string_view name) const;
    // The picture of an item kind in a colour: "chip_<colour>", "<colour>_balloon",
    // "<colour>_paint"; empty for a dead item or no colour.
    static std::string itemTextureName(ItemKind kind, ColorId color);
    std::shared_ptr<platform::Texture> itemTexture(ItemKind kind, ColorId color) const;
    // The frames of a clip: every picture whose name starts with `prefix`, sorted by name.
    std::vector<std::shared_ptr<platform::Texture>> frames(std::string_view prefix) const;
    // A particle configuration by name, parsed once; none (logged once) when missing or broken.
    std::optional<platform::ParticleConfig> particles(std::string_view config) const;
    // Raw bytes of an asset (header bundles), null when absent.
    std::shared_ptr<const std::vector<std::uint8_t>> bytes(std::string_view name) const;

    const platform::AssetCatalog& gui() const { return gui_; }
    const platform::AssetCatalog& level() const { return level_; }

private:
    void missing(std::string_view what, std::string_view name) const;

    const platform::AssetCatalog& gui_;
    const platform::AssetCatalog& level_;
    platform::Log* log_;
    mutable std::set<std::string, std::less<>> reported_;
    mutable std::map<std::string, std::shared_ptr<platform::ParticleConfig>, std::less<>> configs_;
};

} // namespace core::view
