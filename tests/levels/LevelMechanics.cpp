/*
 * Walks one level's JSON through its tiles, pieces, walls and transporters and gathers names in a
 * set, so a mechanic used many times is listed once. Piece states and wall types go in just as the
 * file spells them, while the other names are worked out here. Escalators and rivers share the
 * transporter list, and the level's two flags decide how it is read.
 */
#include "LevelMechanics.h"

namespace levelfiles {

using nlohmann::json;

std::set<std::string> mechanicsOf(const json& file) {
    std::set<std::string> out;
    const json& level = file["level"];
    for (const json& t : level["tile"])
        if (t.value("state", "") == "dead") out.insert("hole");
    for (const json& p : level["piece"]) {
        if (p.contains("type") && !p.contains("state")) out.insert("fixed colour");
        if (p.contains("state")) out.insert(p["state"].get<std::string>());
    }
    for (const json& w : level.value("wall", json::array())) {
        out.insert(w["type"].get<std::string>());
        std::string at = w["location"];
        // A location with a space in it names more than one side, as a corner does; bridges are
        // left out of that test.
        if (at.find(' ') != std::string::npos && w["type"] != "bridge") out.insert("corner wall");
    }
    if (level.value("escalator_mechanics", false)) {
        out.insert("escalator");
        for (const json& t : level["transporter"])
            if (std::string(t["chain"]).find(' ') != std::string::npos) out.insert("diagonal escalator");
    }
    if (level.value("river_mechanics", false)) {
        out.insert("river " + level["transporter"][0]["chain"].get<std::string>());
        for (const json& t : level["transporter"])
            if (!t["boat"].get<bool>()) out.insert("open water");
    }
    return out;
}

} // namespace levelfiles
