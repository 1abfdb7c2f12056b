#pragma once

// The texture atlases of a store in the order they were first added: a region name is looked
// up in the first atlas that has it, so that order decides between atlases sharing a name.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Texture;
class TextureAtlas;

class AtlasShelf {
public:
    // A new name goes last; an atlas replacing one of the same name keeps its place.
    void put(const std::string& name, std::shared_ptr<TextureAtlas> atlas);
    std::shared_ptr<TextureAtlas> find(std::string_view name) const;
    std::shared_ptr<TextureAtlas> take(std::string_view name);
    void clear() { atlases_.clear(); }

    // The region of that name in the first atlas holding one, null when none does.
    std::shared_ptr<Texture> findRegion(std::string_view regionName) const;
    // Region names starting with `prefix` across every atlas (unsorted, may repeat).
    void collectRegionNames(std::string_view prefix, std::vector<std::string>& out) const;
    std::vector<std::string> names() const;

private:
    std::vector<std::pair<std::string, std::shared_ptr<TextureAtlas>>> atlases_;
};

} // namespace platform
