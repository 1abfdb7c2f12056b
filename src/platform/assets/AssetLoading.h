#pragma once

// Loading one queued asset into a catalog.
//
// An atlas XML (root element TextureAtlas) is stored as XML and also turns the single texture
// of the same name, or else the one its imagePath names, into an atlas under that texture's
// name. A font takes its page pictures from the catalog's single textures of the pages' names,
// or else reads them from the descriptor's folder; the pictures it takes stop being single
// textures. Queues therefore load pictures before XML and fonts (see loadStage).

#include "platform/assets/PictureDecoder.h"
#include "platform/assets/QueuedAsset.h"

namespace platform {

class AssetCatalog;

// Stores the asset; throws AssetError naming the fault when it cannot be read or decoded. An
// atlas XML whose picture is missing or does not fit is stored as XML before the error.
void loadInto(AssetCatalog& catalog, QueuedAsset& asset);

// Stores a font whose descriptor was read, and whose pages were decoded, on the decoder's
// thread. A page comes from the catalog's single textures first, as for any font; else from
// `pages`. Throws AssetError as loadInto does.
void loadDecodedFont(AssetCatalog& catalog, const std::string& name, const DecodedFont& font);

// The order a queue loads kinds in: 0 first. Atlas XML needs its picture loaded, a font its pages.
int loadStage(AssetKind kind);

} // namespace platform
