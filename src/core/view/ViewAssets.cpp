/*
 * Resolves board names to pictures, frame lists, particle settings and raw bytes from two asset
 * catalogs, held by reference, so both must outlive this object. The lookups are const yet fill
 * two mutable members without a lock: the misses already reported and the particle configurations
 * already parsed. Concurrent calls would therefore need locking from outside.
 */
#include "core/view/ViewAssets.h"

#include "core/Names.h"
#include "core/assets/ResourceTables.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/display/Texture.h"
#include "platform/particles/PexReader.h"
#include "platform/runtime/Log.h"

namespace core::view {

ViewAssets::ViewAssets(const platform::AssetCatalog& gui, const platform::AssetCatalog& level, platform::Log* log)
    : gui_(gui), level_(level), log_(log) {}

ViewAssets::~ViewAssets() = default;

void ViewAssets::missing(std::string_view what, std::string_view name) const {
    std::string key = std::string(what) + ":" + std::string(name);
    // The key joins kind and name, so a picture and a frame list of the same name are each
    // reported. The insert comes first, so a miss counts as reported even without a log.
    if (!reported_.insert(key).second || log_ == nullptr) return;
    log_->warn("board view: no " + std::string(what) + " '" + std::string(name) + "'");
}

std::shared_ptr<platform::Texture> ViewAssets::texture(std::string_view name) const {
    if (name.empty()) return nullptr;
    // The game's own table first: it names the set and the picture of a board name (the
    // boosters show the GUI pictures of their slots).
    if (auto source = textureSourceOf(name)) {
        const platform::AssetCatalog& set = source->set == AssetSet::GUI ? gui_ : level_;
        // A table entry whose picture is absent from its set does not end the search: the board
        // name itself is still tried below.
        if (auto t = set.getTexture(source->texture)) return t;
    }
    if (auto t = level_.getTexture(name)) return t;
    if (auto t = gui_.getTexture(name)) return t;
    missing("picture", name);
    return nullptr;
}

std::string ViewAssets::itemTextureName(ItemKind kind, ColorId color) {
    std::string_view colorName = Utils::intToName(color);
    // The empty name makes texture() return null without logging a miss.
    if (colorName.empty()) return {};
    switch (kind) {
    case ItemKind::Piece: return "chip_" + std::string(colorName);
    case ItemKind::Balloon: return std::string(colorName) + "_" + std::string(Names::BALLOON);
    case ItemKind::Paint: return std::string(colorName) + "_" + std::string(Names::PAINT);
    case ItemKind::Dead: break;
    }
    return {};
}

std::shared_ptr<platform::Texture> ViewAssets::itemTexture(ItemKind kind, ColorId color) const {
    return texture(itemTextureName(kind, color));
}

std::vector<std::shared_ptr<platform::Texture>> ViewAssets::frames(std::string_view prefix) const {
    auto list = level_.getTextures(prefix);
    // The sets are not merged: one matching frame in the level set hides all those of the GUI set.
    if (list.empty()) list = gui_.getTextures(prefix);
    if (list.empty()) missing("frame list", prefix);
    return list;
}

std::optional<platform::ParticleConfig> ViewAssets::particles(std::string_view config) const {
    auto found = configs_.find(config);
    if (found != configs_.end()) {
        // A null entry marks a configuration that was missing or failed to parse.
        if (!found->second) return std::nullopt;
        return *found->second;
    }
    std::shared_ptr<platform::ParticleConfig> parsed;
    auto xml = level_.getXml(config);
    if (!xml) xml = gui_.getXml(config);
    if (xml) {
        try {
            parsed = std::make_shared<platform::ParticleConfig>(platform::parsePex(xml->text(), config));
        } catch (const platform::PexError& e) {
            if (log_ != nullptr) log_->warn(std::string("board view: ") + e.what());
        }
    } else {
        missing("particle configuration", config);
    }
    // Failures are stored too, so a broken configuration is not parsed and logged again on each
    // request.
    configs_.emplace(std::string(config), parsed);
    if (!parsed) return std::nullopt;
    return *parsed;
}

std::shared_ptr<const std::vector<std::uint8_t>> ViewAssets::bytes(std::string_view name) const {
    if (auto b = level_.getBytes(name)) return b;
    return gui_.getBytes(name);
}

} // namespace core::view
