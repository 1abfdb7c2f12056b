#pragma once

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace levelfiles {

// The board mechanics a level file uses, by name: "hole", "fixed colour", a piece state ("dead", "nailed",
// "frozen", "blocker", "spoiled_sound"), a wall type ("wall_temporary", "wall_eternal", "bridge", "invisible"),
// "corner wall", "escalator", "diagonal escalator", "river <direction>" and "open water".
std::set<std::string> mechanicsOf(const nlohmann::json& file);

} // namespace levelfiles
