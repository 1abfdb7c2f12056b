#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Why a level file was refused: the level, the key (a path such as "level.piece[3].row")
// and the offending value as JSON text ("absent" when missing).
struct LevelProblem {
    std::string level;
    std::string key;
    std::string value;
    std::string reason;

    std::string message() const;
};

// Level files are downloaded, so they are outside input: every rule the board relies on
// is checked here before any board is built. Returns the first problem, or none. Values
// the format ignores (an unknown state, wall type or piece colour) are not refused: each
// is added to `warnings` when given.
std::optional<LevelProblem> validateLevel(const nlohmann::json& file, std::string_view levelName,
                                          std::vector<LevelProblem>* warnings = nullptr);

} // namespace core
