#pragma once

// Where a location keeps its files in the private storage folder.

#include <string>

namespace internetServices {

// "map/location_<n>": the unpacked bundle; it is a cache only with its version file.
std::string locationFolder(int part);
// "map/location_<n>/v": {v} of the cached bundle, written after every entry is stored.
std::string locationVersionFile(int part);
// "map/location_<n>.unpacking": where a bundle is unpacked before it takes the cache's place.
std::string unpackingFolder(int part);
// "map/location_<n>/headers" and its version file "headers/v".
std::string headersFolder(int part);
std::string headersVersionFile(int part);
// "map/icons/icon_<i>.png" and the asset name "icon_<i>".
std::string iconFile(int part);
std::string iconName(int part);

// The file name the bundle of location 0 has in the package folder.
inline constexpr const char* kPackagedBundle = "location_0.zip";
// The header bundle of location 0 in the package folder, for a first start without a network.
inline constexpr const char* kPackagedHeaders = "headers_0.zip";

} // namespace internetServices
