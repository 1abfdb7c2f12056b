/*
 * Parses the text once in the constructor and throws if that fails, so a constructed asset starts
 * with a document that has a root element.
 */
#include "platform/assets/XmlAsset.h"

#include <tinyxml2.h>

#include "platform/assets/AssetError.h"

namespace platform {

XmlAsset::XmlAsset(std::string text) : text_(std::move(text)), document_(std::make_unique<tinyxml2::XMLDocument>()) {
    if (document_->Parse(text_.data(), text_.size()) != tinyxml2::XML_SUCCESS)
        throw AssetError(std::string("malformed XML: ") + document_->ErrorStr());
    if (!document_->RootElement()) throw AssetError("XML without a root element");
}

// Defined here because the unique_ptr needs the complete XMLDocument type, which the header only
// declares.
XmlAsset::~XmlAsset() = default;

std::string XmlAsset::rootName() const {
    const tinyxml2::XMLElement* root = document_->RootElement();
    return root ? root->Name() : "";
}

} // namespace platform
