/*
 * Keeps named atlases in a list searched from the front, where position matters: when several
 * atlases hold a region of the same name, the one put on the shelf first answers for it.
 */
#include "platform/assets/AtlasShelf.h"

#include <algorithm>

#include "platform/display/TextureAtlas.h"

namespace platform {

void AtlasShelf::put(const std::string& name, std::shared_ptr<TextureAtlas> atlas) {
    auto it = std::find_if(atlases_.begin(), atlases_.end(), [&](const auto& entry) { return entry.first == name; });
    // Replacing in place keeps the atlas's position, and so its precedence in findRegion; a new
    // name goes last.
    if (it != atlases_.end())
        it->second = std::move(atlas);
    else
        atlases_.emplace_back(name, std::move(atlas));
}

std::shared_ptr<TextureAtlas> AtlasShelf::find(std::string_view name) const {
    for (const auto& [atlasName, atlas] : atlases_)
        if (atlasName == name) return atlas;
    return nullptr;
}

std::shared_ptr<TextureAtlas> AtlasShelf::take(std::string_view name) {
    auto it = std::find_if(atlases_.begin(), atlases_.end(), [&](const auto& entry) { return entry.first == name; });
    if (it == atlases_.end()) return nullptr;
    // The pointer is moved out before erase destroys the entry; the remaining atlases keep their
    // order.
    auto atlas = std::move(it->second);
    atlases_.erase(it);
    return atlas;
}

std::shared_ptr<Texture> AtlasShelf::findRegion(std::string_view regionName) const {
    // Entries are dereferenced unchecked, so a null atlas must not be put.
    for (const auto& entry : atlases_)
        if (auto texture = entry.second->texture(regionName)) return texture;
    return nullptr;
}

void AtlasShelf::collectRegionNames(std::string_view prefix, std::vector<std::string>& out) const {
    for (const auto& entry : atlases_) {
        auto names = entry.second->names(prefix);
        // Appends after what out already holds; a name found in two atlases appears twice.
        out.insert(out.end(), names.begin(), names.end());
    }
}

std::vector<std::string> AtlasShelf::names() const {
    std::vector<std::string> out;
    for (const auto& entry : atlases_) out.push_back(entry.first);
    return out;
}

} // namespace platform
