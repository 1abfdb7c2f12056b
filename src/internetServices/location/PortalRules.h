#pragma once

// What a tap on a portal does, and which portals a location shows.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "internetServices/location/MapPosition.h"

namespace internetServices {

enum class PortalSide { Previous, Next };

enum class PortalOutcome {
    Travel,          // `loadLocation(target)`
    NoConnection,    // toast INTERNET_ERROR
    NoNextLocation,  // toast NOLOCATION_ERROR (the last location's portal to the next one)
};

struct PortalTap {
    PortalOutcome outcome = PortalOutcome::Travel;
    int target = 0;
    // "down" after the portal to the previous location (its map opens at its top), "up" after the
    // next; only set when the tap sets the map's `vector`.
    std::string vector;
};

// `targetCached`: the target location has a cache folder.
PortalTap tapPortal(PortalSide side, int currentPart, int locationCount, bool targetCached, bool online);

// Where the portal of `side` stands on location `part` (entry 0 or 1 of its
// `portalsCoordinates`); nothing when the entry is "", missing or no position. A portal to the
// previous location never stands on the first one, which has none.
std::optional<MapPosition> portalPosition(const nlohmann::json& locations, int part, PortalSide side);

// The label of the portal: the name of the location it leads to, "" when there is none.
std::string portalLabel(const nlohmann::json& locations, int part, PortalSide side);

} // namespace internetServices
