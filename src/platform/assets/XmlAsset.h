#pragma once

// An XML asset (an atlas descriptor, a particle configuration): the parsed document and the
// text it came from.

#include <memory>
#include <string>

namespace tinyxml2 {
class XMLDocument;
}

namespace platform {

class XmlAsset {
public:
    // Throws AssetError naming the parse fault when `text` is not well-formed XML.
    explicit XmlAsset(std::string text);
    ~XmlAsset();
    XmlAsset(const XmlAsset&) = delete;
    XmlAsset& operator=(const XmlAsset&) = delete;

    const std::string& text() const { return text_; }
    const tinyxml2::XMLDocument& document() const { return *document_; }
    // The root element's name ("TextureAtlas", "particleEmitterConfig"), empty when there is none.
    std::string rootName() const;

private:
    std::string text_;
    std::unique_ptr<tinyxml2::XMLDocument> document_;
};

} // namespace platform
