/*
 * Reads an atlas's XML into a map from region name to sub-texture of one shared page, then answers
 * lookups by exact name or by prefix. Loading is all or nothing: a fault in an entry throws
 * AtlasError, and the half-filled atlas is dropped. Lookups don't throw for an unknown name; they
 * give null or an empty list.
 */
#include "platform/display/TextureAtlas.h"

#include <tinyxml2.h>

#include "platform/display/Texture.h"

namespace platform {

namespace {

// The name serves only the error text, which tells an absent attribute from one that doesn't
// parse.
float requiredFloat(const tinyxml2::XMLElement& e, const char* attribute, const std::string& name) {
    float value = 0;
    auto result = e.QueryFloatAttribute(attribute, &value);
    if (result == tinyxml2::XML_NO_ATTRIBUTE)
        throw AtlasError("atlas SubTexture \"" + name + "\" lacks " + attribute);
    if (result != tinyxml2::XML_SUCCESS)
        throw AtlasError("atlas SubTexture \"" + name + "\": " + attribute + " is not a number");
    return value;
}

// The returned element belongs to `doc`, so the caller must keep the document alive while using
// it.
const tinyxml2::XMLElement& rootOf(tinyxml2::XMLDocument& doc, std::string_view xml) {
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        throw AtlasError(std::string("atlas XML is malformed: ") + doc.ErrorStr());
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::string_view(root->Name()) != "TextureAtlas")
        throw AtlasError("atlas XML has no TextureAtlas root element");
    return *root;
}

} // namespace

std::string TextureAtlas::imagePathOf(std::string_view xml) {
    tinyxml2::XMLDocument doc;
    const char* path = rootOf(doc, xml).Attribute("imagePath");
    // Attribute gives null when absent, and a std::string must not be built from null.
    return path ? path : "";
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromXml(std::shared_ptr<Texture> page, std::string_view xml) {
    if (!page) throw AtlasError("atlas without a page texture");
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement& root = rootOf(doc, xml);
    auto atlas = std::make_shared<TextureAtlas>();
    atlas->page_ = page;
    if (const char* path = root.Attribute("imagePath")) atlas->imagePath_ = path;

    for (const auto* e = root.FirstChildElement("SubTexture"); e; e = e->NextSiblingElement("SubTexture")) {
        const char* nameAttribute = e->Attribute("name");
        if (!nameAttribute || !*nameAttribute) throw AtlasError("atlas SubTexture without a name");
        std::string name = nameAttribute;
        Rectangle region{requiredFloat(*e, "x", name), requiredFloat(*e, "y", name), requiredFloat(*e, "width", name),
                         requiredFloat(*e, "height", name)};
        std::optional<Rectangle> frame;
        // One frame attribute makes all four required: frameWidth alone throws for the lacking
        // frameX.
        if (e->Attribute("frameWidth") || e->Attribute("frameHeight") || e->Attribute("frameX") ||
            e->Attribute("frameY")) {
            frame = Rectangle{requiredFloat(*e, "frameX", name), requiredFloat(*e, "frameY", name),
                              requiredFloat(*e, "frameWidth", name), requiredFloat(*e, "frameHeight", name)};
        }
        // An absent or unreadable value counts as not rotated.
        bool rotated = e->BoolAttribute("rotated", false);
        try {
            // A repeated name replaces the earlier region.
            atlas->regions_[name] = Texture::fromRegion(page, region, frame, rotated);
        } catch (const TextureError& error) {
            throw AtlasError("atlas SubTexture \"" + name + "\": " + error.what());
        }
    }
    return atlas;
}

std::shared_ptr<Texture> TextureAtlas::texture(std::string_view name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::textures(std::string_view prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // Names sharing a prefix sit together in the sorted map: among idle, run1, run10, run2 and
    // walk, "run" starts at run1 and stops at walk. Order is by character, so run10 precedes run2.
    // An empty prefix matches everything.
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::names(std::string_view prefix) const {
    std::vector<std::string> out;
    // The same walk as in textures, so equal prefixes give lists that match index by index.
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

} // namespace platform
