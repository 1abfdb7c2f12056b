/*
 * Builds the relative paths of cached bundles, headers and icons from a location number; the
 * longer paths are built on the shorter ones, so changing a base name moves everything below it.
 */
#include "internetServices/location/CachePaths.h"

namespace internetServices {

std::string locationFolder(int part) { return "map/location_" + std::to_string(part); }
std::string locationVersionFile(int part) { return locationFolder(part) + "/v"; }
std::string unpackingFolder(int part) { return locationFolder(part) + ".unpacking"; }
std::string headersFolder(int part) { return locationFolder(part) + "/headers"; }
std::string headersVersionFile(int part) { return headersFolder(part) + "/v"; }
std::string iconFile(int part) { return "map/icons/" + iconName(part) + ".png"; }
std::string iconName(int part) { return "icon_" + std::to_string(part); }

} // namespace internetServices
