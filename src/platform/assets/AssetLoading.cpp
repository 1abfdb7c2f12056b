/*
 * Turns queued sources into catalog entries, including the assets that are built from others.
 * Plain kinds are read, decoded and added in one step. An XML whose root is TextureAtlas also
 * claims a picture already in the catalog and becomes an atlas, while a font claims its page
 * pictures or reads them from elsewhere. A claimed picture stops being a single texture only once
 * the atlas or font is built, so a failure leaves it in place. Results therefore depend on load
 * order, which loadStage expresses as a number.
 */
#include "platform/assets/AssetLoading.h"

#include <algorithm>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetCatalog.h"
#include "platform/assets/AssetDecoding.h"
#include "platform/assets/AssetError.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontMetrics.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes readAll(AssetSource& source) {
    auto bytes = source.take();
    if (!bytes) throw AssetError(bytes.error());
    return std::move(*bytes);
}

// The single texture an atlas XML describes: the one of the XML's own name, else the one
// its imagePath names ("menu_0_Xml" with imagePath "menu_0.png").
std::string atlasPageName(const AssetCatalog& catalog, const std::string& xmlName, const XmlAsset& xml) {
    // The XML's own name is tried first, so imagePath is parsed only when no picture has that
    // name. For "menu_0_Xml" with "menu_0.png" the second try looks up "menu_0".
    if (catalog.getSingleTexture(xmlName)) return xmlName;
    const std::string imagePath = TextureAtlas::imagePathOf(xml.text());
    const std::string byPath = assetNameOf(imagePath);
    if (!byPath.empty() && catalog.getSingleTexture(byPath)) return byPath;
    throw AssetError("atlas XML kept as XML only: no picture named \"" + xmlName + "\"" +
                     (byPath.empty() ? std::string() : " or \"" + byPath + "\""));
}

void loadXml(AssetCatalog& catalog, const std::string& name, const Bytes& bytes) {
    auto xml = decodeXml(bytes);
    // Stored before any atlas work, so the XML can still be looked up when a later step throws.
    catalog.addXml(name, xml);
    if (xml->rootName() != "TextureAtlas") return;
    const std::string pageName = atlasPageName(catalog, name, *xml);
    try {
        catalog.addAtlas(pageName, TextureAtlas::fromXml(catalog.getSingleTexture(pageName), xml->text()));
    } catch (const AtlasError& error) {
        throw AssetError(std::string("atlas XML kept as XML only: ") + error.what());
    }
    // The atlas now holds the picture. Left in place, it would still be listed among the single
    // textures and could be claimed again as a font page.
    catalog.removeTexture(pageName);
}

// Builds the font, taking each page from the catalog's single textures of its name when there
// is one (it then stops being a single texture), else from `pageFile`.
void buildFont(AssetCatalog& catalog, const std::string& name, const Bytes& descriptor,
               const std::function<std::shared_ptr<Texture>(const std::string& file)>& pageFile) {
    // Pages are only noted while the font loads and removed after it was added, so a font that
    // fails to build takes no picture from the catalog. A page noted twice is harmless, as
    // removing a missing name does nothing.
    std::vector<std::string> pagesTaken;
    auto loadPage = [&](const std::string& file) -> std::shared_ptr<Texture> {
        const std::string pageName = assetNameOf(file);
        if (auto texture = catalog.getSingleTexture(pageName)) {
            pagesTaken.push_back(pageName);
            return texture;
        }
        return pageFile(file);
    };
    try {
        catalog.addFont(name, BitmapFont::load(std::string_view(reinterpret_cast<const char*>(descriptor.data()),
                                                                descriptor.size()),
                                               loadPage));
    } catch (const FontError& error) {
        // Only FontError is translated here; an AssetError from the page callback needs no change.
        throw AssetError(error.what());
    }
    for (const auto& page : pagesTaken) catalog.removeTexture(page);
}

// Uses the source again after its own bytes were taken, this time to read pages that lie beside
// the descriptor.
void loadFont(AssetCatalog& catalog, const std::string& name, const AssetSource& source, const Bytes& bytes) {
    buildFont(catalog, name, bytes, [&source](const std::string& file) {
        auto pageBytes = source.readBeside(file);
        if (!pageBytes) throw AssetError("font page: " + pageBytes.error());
        return decodeTexture(*pageBytes);
    });
}

} // namespace

// Lower stages belong first. Pictures (0) must be in the catalog before an atlas XML (1) looks for
// its page, and fonts (2) come last, when atlases have claimed theirs.
int loadStage(AssetKind kind) {
    switch (kind) {
    case AssetKind::Xml: return 1;
    case AssetKind::Font: return 2;
    default: return 0;
    }
}

void loadDecodedFont(AssetCatalog& catalog, const std::string& name, const DecodedFont& font) {
    if (!font.error.empty()) throw AssetError(font.error);
    // Made on the worker with its shrunk glyphs, unless the catalog holds a page of it by name:
    // that one is the page then.
    const bool pageInCatalog = std::any_of(font.pages.begin(), font.pages.end(), [&catalog](const auto& page) {
        return catalog.getSingleTexture(assetNameOf(page.first)) != nullptr;
    });
    if (font.font && !pageInCatalog) {
        catalog.addFont(name, font.font);
        return;
    }
    // Rebuilds from the descriptor when there is no finished font or the catalog has one of its
    // pages. Pages the catalog lacks come from the decoded list, and a page's decoding error
    // surfaces only if that page is really needed.
    buildFont(catalog, name, font.descriptor, [&font](const std::string& file) -> std::shared_ptr<Texture> {
        for (const auto& [pageFile, page] : font.pages) {
            // Matches the file text exactly as the descriptor gives it, unlike the catalog check
            // above, which uses the stripped asset name.
            if (pageFile != file) continue;
            if (!page.texture) throw AssetError("font page: " + page.error);
            return page.texture;
        }
        throw AssetError("font page: \"" + file + "\" has no folder to be read from");
    });
}

// The source is consumed before the kind is looked at, so the asset cannot be loaded from it a
// second time, even after a failure. Adding happens after decoding, so bytes that fail to decode
// leave an earlier asset of that name untouched.
void loadInto(AssetCatalog& catalog, QueuedAsset& asset) {
    Bytes bytes = readAll(asset.source);
    switch (asset.kind) {
    case AssetKind::Texture: catalog.addTexture(asset.name, decodeTexture(bytes)); return;
    case AssetKind::Xml: loadXml(catalog, asset.name, bytes); return;
    case AssetKind::Font: loadFont(catalog, asset.name, asset.source, bytes); return;
    case AssetKind::Sound: catalog.addSound(asset.name, decodeSound(std::move(bytes))); return;
    case AssetKind::Json: catalog.addJson(asset.name, decodeJson(bytes)); return;
    case AssetKind::Bytes: catalog.addBytes(asset.name, std::make_shared<const Bytes>(std::move(bytes))); return;
    // Leaves the switch to reach the throw below; the other kinds return from their case.
    case AssetKind::Atlas: break;
    }
    throw AssetError("an atlas loads from its picture and its XML, not from one source");
}

} // namespace platform
