/*
 * Saves and loads one atlas page as a TextureAtlas document through tinyxml2. Both directions
 * spell the same element and attribute names, so a change on one side needs the same change on the
 * other. Failures on either side become a BakeError that starts with the path.
 */
#include "bake/AtlasXml.h"

#include "bake/BakeError.h"

#include <tinyxml2.h>

namespace bake {

void writeAtlasXml(const AtlasPage& page, const std::string& path) {
    tinyxml2::XMLDocument doc;
    doc.InsertFirstChild(doc.NewDeclaration());
    // Elements made by the document belong to it and are freed with it, so nothing here is deleted
    // by hand.
    tinyxml2::XMLElement* root = doc.NewElement("TextureAtlas");
    root->SetAttribute("imagePath", page.imagePath.c_str());
    doc.InsertEndChild(root);
    for (const Region& r : page.regions) {
        tinyxml2::XMLElement* sub = doc.NewElement("SubTexture");
        sub->SetAttribute("name", r.name.c_str());
        sub->SetAttribute("x", r.x);
        sub->SetAttribute("y", r.y);
        sub->SetAttribute("width", r.width);
        sub->SetAttribute("height", r.height);
        root->InsertEndChild(sub);
    }
    if (doc.SaveFile(path.c_str()) != tinyxml2::XML_SUCCESS) throw BakeError(path + ": cannot write the atlas file");
}

AtlasPage readAtlasXml(const std::string& path) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        throw BakeError(path + ": cannot read the atlas file (" + doc.ErrorStr() + ")");
    const tinyxml2::XMLElement* root = doc.FirstChildElement("TextureAtlas");
    // Only the root and its imagePath are compulsory; an atlas without any SubTexture loads as a
    // page with no regions.
    if (!root || !root->Attribute("imagePath")) throw BakeError(path + ": not a TextureAtlas with an imagePath");
    AtlasPage page;
    page.imagePath = root->Attribute("imagePath");
    for (const tinyxml2::XMLElement* sub = root->FirstChildElement("SubTexture"); sub;
         sub = sub->NextSiblingElement("SubTexture")) {
        Region r;
        const char* name = sub->Attribute("name");
        // The queries return zero on success, so a missing or non-integer attribute gives a
        // nonzero code and leads to the throw.
        if (!name || sub->QueryIntAttribute("x", &r.x) || sub->QueryIntAttribute("y", &r.y) ||
            sub->QueryIntAttribute("width", &r.width) || sub->QueryIntAttribute("height", &r.height))
            throw BakeError(path + ": a SubTexture lacks its name or rectangle");
        r.name = name;
        page.regions.push_back(r);
    }
    return page;
}

}  // namespace bake
