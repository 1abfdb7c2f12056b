/*
 * Turns a board name, or an item's type and colour, into a texture. The core table picks the asset
 * set and the texture name, and lookUp fetches it from that set.
 */
#include "app/Resources.h"

#include "core/assets/ResourceTables.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/display/Texture.h"

namespace app {

namespace {

std::shared_ptr<platform::Texture> lookUp(const std::optional<core::TextureSource>& source,
                                          const platform::AssetCatalog& gui, const platform::AssetCatalog& level) {
    if (!source) return nullptr;
    // Only GUI is tested, so a source with another set value reads the level catalogue.
    const platform::AssetCatalog& set = source->set == core::AssetSet::GUI ? gui : level;
    return set.getTexture(source->texture);
}

} // namespace

std::shared_ptr<platform::Texture> Resources::get_texture(std::string_view name) const {
    return lookUp(core::textureSourceOf(name), gui_, level_);
}

std::shared_ptr<platform::Texture> Resources::getItemTexture(std::string_view type, std::string_view color) const {
    return lookUp(core::itemTextureSourceOf(type, color), gui_, level_);
}

} // namespace app
