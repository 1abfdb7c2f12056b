#pragma once

// Where each entry of a location bundle goes: which file of the location's cache folder keeps
// it (raw, or as a signed data file of its JSON) and what the location asset set receives. The
// rules are tried in order and the first that fits takes the entry:
//
//   1 "img_<k>.png|atf|xml"           tile atlas img_<k> (picture and descriptor)   raw, same name
//   2 "level_<n>" (no extension)      JSON object level_<n>                          signed
//   3 "comics"                        JSON object comics (story texts)               signed
//   4 "particles/<name>.pex"          XML <name>                                     raw, no folder
//     "particles/<atlas>.png|atf|xml" particle atlas "particlesAtlas"               raw, particlesAtlas.<ext>
//   5 headers, .zip or .pex           nothing                                        raw in headers/
//   6 headers, .jpg or .png           nothing                                        raw in headers/
//   7 any other ".zip"                bytes under the name before the first "."     raw, same name
//   8 headers, anything else          nothing                                        signed in headers/
//
// An entry's category is the part of its name before the first "/" or, without one, before the
// first "_"; its extension is the part after the first ".". Folder entries take no rule.

#include <string>
#include <string_view>

#include "platform/assets/AssetKind.h"

namespace internetServices {

enum class BundleRule { None, TileAtlas, Level, Comics, Particle, HeaderRaw, HeaderPicture, Decorations, HeaderData };

// The name the particle atlas is registered under, whatever its file is called.
inline constexpr std::string_view kParticlesAtlas = "particlesAtlas";

struct BundleEntryPlan {
    BundleRule rule = BundleRule::None;
    std::string cachePath;     // relative to the location's cache folder; "" when not kept
    bool isSigned = false;     // kept as a signed data file of the entry's JSON
    bool toAssets = false;     // the location asset set receives it ...
    std::string assetName;     // ... under this name ...
    platform::AssetKind assetKind = platform::AssetKind::Bytes; // ... as this kind
};

std::string entryCategory(std::string_view name);
std::string entryExtension(std::string_view name);

BundleEntryPlan classifyBundleEntry(std::string_view name);

// A tile atlas of the map's pages, "img_<digits>" (the story's is "img_comics"): an asset name
// whose pictures only the map shows.
bool isMapPageAtlas(std::string_view assetName);

// An entry of a header bundle: kept in "headers/" under its own name, pictures, animation bundles
// and particle configurations raw, anything else as a signed data file. Folder entries: no path.
BundleEntryPlan classifyHeaderEntry(std::string_view name);

} // namespace internetServices
