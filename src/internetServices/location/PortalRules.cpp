/*
 * Answers portal questions from the locations table and the caller's flags alone, keeping no
 * state. A tap becomes an outcome that the caller carries out, while a malformed table entry
 * becomes an absent portal or an empty label rather than an error.
 */
#include "internetServices/location/PortalRules.h"

namespace internetServices {

namespace {

// The range check serves portalLabel too, which passes neighbours unchecked: on location 0 the
// previous one is -1 and gives null here.
const nlohmann::json* entryAt(const nlohmann::json& locations, int part) {
    if (!locations.is_array() || part < 0 || part >= static_cast<int>(locations.size())) return nullptr;
    return &locations[static_cast<std::size_t>(part)];
}

} // namespace

PortalTap tapPortal(PortalSide side, int currentPart, int locationCount, bool targetCached, bool online) {
    PortalTap tap;
    if (side == PortalSide::Next && currentPart + 1 >= locationCount) {
        // `vector` stays empty on this path, so the caller must look at the outcome before copying
        // it.
        tap.outcome = PortalOutcome::NoNextLocation;
        return tap;
    }
    // From location 3, Previous gives target 2 with "down" and Next gives 4 with "up".
    tap.vector = side == PortalSide::Previous ? "down" : "up";
    tap.target = side == PortalSide::Previous ? currentPart - 1 : currentPart + 1;
    tap.outcome = targetCached || online ? PortalOutcome::Travel : PortalOutcome::NoConnection;
    return tap;
}

std::optional<MapPosition> portalPosition(const nlohmann::json& locations, int part, PortalSide side) {
    if (side == PortalSide::Previous && part <= 0) return std::nullopt;
    const nlohmann::json* entry = entryAt(locations, part);
    if (!entry || !entry->is_object()) return std::nullopt;
    const auto portals = entry->find("portalsCoordinates");
    const std::size_t index = side == PortalSide::Previous ? 0 : 1;
    if (portals == entry->end() || !portals->is_array() || portals->size() <= index) return std::nullopt;
    const nlohmann::json& spot = (*portals)[index];
    if (!spot.is_string()) return std::nullopt;
    return parsePosition(spot.get<std::string>());
}

std::string portalLabel(const nlohmann::json& locations, int part, PortalSide side) {
    const nlohmann::json* entry = entryAt(locations, side == PortalSide::Previous ? part - 1 : part + 1);
    if (!entry || !entry->is_object()) return {};
    const auto name = entry->find("name");
    return name != entry->end() && name->is_string() ? name->get<std::string>() : std::string();
}

} // namespace internetServices
