#pragma once

// Stored assets by name and kind: the lookup half of the asset store, with no loading.
// Code that only shows pictures or plays sounds can take a `const AssetCatalog&`.
//
// Each kind has its own names, so "menu_0" may be an atlas and an XML at once. Adding under a
// name already present for that kind replaces the earlier asset. Lookups of a missing name
// give null and write nothing to any log.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/AssetKind.h"
#include "platform/assets/AtlasShelf.h"
#include "platform/assets/NamedAssets.h"
#include "platform/assets/SoundData.h"
#include "platform/assets/XmlAsset.h"

namespace platform {

class BitmapFont;
class FontRegistry;
class Texture;
class TextureAtlas;

class AssetCatalog {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Fonts added are registered with `fonts` (when given; the stage's fontRegistry(), say)
    // under their asset names, so text fields find them.
    explicit AssetCatalog(std::shared_ptr<FontRegistry> fonts = nullptr);
    // Unregisters the catalog's fonts, as purge does.
    virtual ~AssetCatalog();
    AssetCatalog(const AssetCatalog&) = delete;
    AssetCatalog& operator=(const AssetCatalog&) = delete;

    void addTexture(const std::string& name, std::shared_ptr<Texture> texture);
    void addAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas);
    void addFont(const std::string& name, std::shared_ptr<BitmapFont> font);
    void addSound(const std::string& name, std::shared_ptr<const SoundData> sound);
    void addXml(const std::string& name, std::shared_ptr<const XmlAsset> xml);
    void addJson(const std::string& name, std::shared_ptr<const nlohmann::json> json);
    void addBytes(const std::string& name, std::shared_ptr<const Bytes> bytes);

    // A single texture of that name, else the region of that name in the first atlas (in the
    // order the atlases were added) that has one.
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    // Every texture whose name starts with `prefix`, single textures and atlas regions alike,
    // sorted by name (byte order: "f_02" before "f_10", so number frames with leading zeros);
    // a name held twice counts once, resolved as getTexture does. The frames of a movie clip.
    std::vector<std::shared_ptr<Texture>> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getTextureNames(std::string_view prefix = {}) const;
    std::shared_ptr<TextureAtlas> getAtlas(std::string_view name) const;
    std::shared_ptr<BitmapFont> getFont(std::string_view name) const;
    std::shared_ptr<const SoundData> getSound(std::string_view name) const;
    std::shared_ptr<const XmlAsset> getXml(std::string_view name) const;
    std::shared_ptr<const nlohmann::json> getJson(std::string_view name) const;
    std::shared_ptr<const Bytes> getBytes(std::string_view name) const;

    // Single textures only: the pictures that have not become an atlas or a font page.
    std::shared_ptr<Texture> getSingleTexture(std::string_view name) const { return textures_.find(name); }
    std::vector<std::string> atlasNames() const { return atlases_.names(); }
    std::vector<std::string> fontNames() const { return fonts_.names(); }
    std::vector<std::string> soundNames() const { return sounds_.names(); }
    std::vector<std::string> xmlNames() const { return xmls_.names(); }
    std::vector<std::string> jsonNames() const { return jsons_.names(); }
    std::vector<std::string> bytesNames() const { return bytes_.names(); }

    // Removing a name that is not there does nothing.
    void removeTexture(std::string_view name) { textures_.take(name); }
    void removeAtlas(std::string_view name) { atlases_.take(name); }
    void removeFont(std::string_view name);
    void removeSound(std::string_view name) { sounds_.take(name); }
    void removeXml(std::string_view name) { xmls_.take(name); }
    void removeJson(std::string_view name) { jsons_.take(name); }
    void removeBytes(std::string_view name) { bytes_.take(name); }
    void remove(AssetKind kind, std::string_view name);

    // Empties the catalog and unregisters its fonts.
    virtual void purge();

private:
    // Only a font this catalog registered leaves the registry: another store may have
    // registered one under the same name since.
    void unregister(const std::string& name, const std::shared_ptr<BitmapFont>& font);
    void unregisterAll();

    std::shared_ptr<FontRegistry> fontRegistry_;
    NamedAssets<Texture> textures_;
    AtlasShelf atlases_;
    NamedAssets<BitmapFont> fonts_;
    NamedAssets<const SoundData> sounds_;
    NamedAssets<const XmlAsset> xmls_;
    NamedAssets<const nlohmann::json> jsons_;
    NamedAssets<const Bytes> bytes_;
};

} // namespace platform
