#pragma once

// The board's pictures by the names the board uses: each name is looked up in the asset set
// that holds it (core/assets/ResourceTables.h says which), so the board never needs to know
// whether a picture is a GUI or a level picture.

#include <memory>
#include <string_view>

namespace platform {
class AssetCatalog;
class Texture;
} // namespace platform

namespace app {

class Resources {
public:
    // Both sets must outlive this object.
    Resources(const platform::AssetCatalog& gui, const platform::AssetCatalog& level) : gui_(gui), level_(level) {}

    // Null for a name outside the table, or one its set does not hold (yet).
    std::shared_ptr<platform::Texture> get_texture(std::string_view name) const;
    // The picture of an item of a kind ("piece", "balloon", "paint") and a colour name; null
    // for any other kind.
    std::shared_ptr<platform::Texture> getItemTexture(std::string_view type, std::string_view color) const;

private:
    const platform::AssetCatalog& gui_;
    const platform::AssetCatalog& level_;
};

} // namespace app
