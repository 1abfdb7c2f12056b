#pragma once

// A texture atlas: one page picture and its named regions, read from Starling/Sparrow-style
// XML: <TextureAtlas imagePath="..."><SubTexture name x y width height [frameX frameY
// frameWidth frameHeight] [rotated]/>...</TextureAtlas>.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Texture;

class AtlasError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TextureAtlas {
public:
    // Throws AtlasError naming the fault (malformed XML, a missing attribute, a region off the page).
    static std::shared_ptr<TextureAtlas> fromXml(std::shared_ptr<Texture> page, std::string_view xml);
    // The imagePath attribute of an atlas XML, to find its page before loading it.
    static std::string imagePathOf(std::string_view xml);

    const std::string& imagePath() const { return imagePath_; }
    const std::shared_ptr<Texture>& page() const { return page_; }
    // Null when no region has that name.
    std::shared_ptr<Texture> texture(std::string_view name) const;
    // Regions whose names start with `prefix`, sorted by name (the frames of a movie clip).
    std::vector<std::shared_ptr<Texture>> textures(std::string_view prefix = {}) const;
    std::vector<std::string> names(std::string_view prefix = {}) const;

private:
    std::string imagePath_;
    std::shared_ptr<Texture> page_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> regions_;
};

} // namespace platform
