/*
 * Keeps loaded assets in one store per kind and answers lookups by name. Textures have two homes,
 * single pictures and atlas regions, which the texture lookups combine. Fonts are also mirrored
 * into an optional shared registry, so adding, removing and clearing them has to keep both places
 * in step. The other kinds go straight to their own store.
 */
#include "platform/assets/AssetCatalog.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"

namespace platform {

AssetCatalog::AssetCatalog(std::shared_ptr<FontRegistry> fonts) : fontRegistry_(std::move(fonts)) {}

// Calls the private helper, not the virtual purge; the stores then empty themselves as members.
AssetCatalog::~AssetCatalog() { unregisterAll(); }

void AssetCatalog::addTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    textures_.put(name, std::move(texture));
}

void AssetCatalog::addAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas) {
    atlases_.put(name, std::move(atlas));
}

void AssetCatalog::addFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
    // The registry gets its own shared reference before the pointer is moved into the store; the
    // reverse order would register null.
    if (fontRegistry_) fontRegistry_->registerFont(name, font);
    fonts_.put(name, std::move(font));
}

void AssetCatalog::addSound(const std::string& name, std::shared_ptr<const SoundData> sound) {
    sounds_.put(name, std::move(sound));
}

void AssetCatalog::addXml(const std::string& name, std::shared_ptr<const XmlAsset> xml) {
    xmls_.put(name, std::move(xml));
}

void AssetCatalog::addJson(const std::string& name, std::shared_ptr<const nlohmann::json> json) {
    jsons_.put(name, std::move(json));
}

void AssetCatalog::addBytes(const std::string& name, std::shared_ptr<const Bytes> bytes) {
    bytes_.put(name, std::move(bytes));
}

// Single textures win, so one named "hero" hides an atlas region "hero" until it is removed.
std::shared_ptr<Texture> AssetCatalog::getTexture(std::string_view name) const {
    if (auto texture = textures_.find(name)) return texture;
    return atlases_.findRegion(name);
}

std::vector<std::string> AssetCatalog::getTextureNames(std::string_view prefix) const {
    std::vector<std::string> names = textures_.names(prefix);
    atlases_.collectRegionNames(prefix, names);
    // unique drops only neighbouring repeats, so the sort must come first: "b", "a" from single
    // textures and "a", "c" from atlases become "a", "b", "c".
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::vector<std::shared_ptr<Texture>> AssetCatalog::getTextures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> textures;
    for (const auto& name : getTextureNames(prefix)) textures.push_back(getTexture(name));
    return textures;
}

std::shared_ptr<TextureAtlas> AssetCatalog::getAtlas(std::string_view name) const { return atlases_.find(name); }
std::shared_ptr<BitmapFont> AssetCatalog::getFont(std::string_view name) const { return fonts_.find(name); }
std::shared_ptr<const SoundData> AssetCatalog::getSound(std::string_view name) const { return sounds_.find(name); }
std::shared_ptr<const XmlAsset> AssetCatalog::getXml(std::string_view name) const { return xmls_.find(name); }
std::shared_ptr<const nlohmann::json> AssetCatalog::getJson(std::string_view name) const { return jsons_.find(name); }
std::shared_ptr<const AssetCatalog::Bytes> AssetCatalog::getBytes(std::string_view name) const {
    return bytes_.find(name);
}

void AssetCatalog::removeFont(std::string_view name) {
    // Taking the font out returns it, which keeps it alive for the identity check in unregister.
    if (auto font = fonts_.take(name)) unregister(std::string(name), font);
}

// Touches only the store of the given kind: removing the XML "menu_0" leaves an atlas "menu_0" in
// place.
void AssetCatalog::remove(AssetKind kind, std::string_view name) {
    switch (kind) {
    case AssetKind::Texture: removeTexture(name); return;
    case AssetKind::Atlas: removeAtlas(name); return;
    case AssetKind::Font: removeFont(name); return;
    case AssetKind::Sound: removeSound(name); return;
    case AssetKind::Xml: removeXml(name); return;
    case AssetKind::Json: removeJson(name); return;
    case AssetKind::Bytes: removeBytes(name); return;
    }
}

void AssetCatalog::unregister(const std::string& name, const std::shared_ptr<BitmapFont>& font) {
    // Compares pointers, not names: if another owner has since registered a different font as
    // "title", that one stays registered when this catalog drops its own "title".
    if (fontRegistry_ && fontRegistry_->find(name) == font) fontRegistry_->unregisterFont(name);
}

void AssetCatalog::unregisterAll() {
    for (const auto& [name, font] : fonts_.all()) unregister(name, font);
}

void AssetCatalog::purge() {
    // Must run before the stores are cleared, because it walks fonts_ to learn which names to
    // unregister.
    unregisterAll();
    textures_.clear();
    atlases_.clear();
    fonts_.clear();
    sounds_.clear();
    xmls_.clear();
    jsons_.clear();
    bytes_.clear();
}

} // namespace platform
