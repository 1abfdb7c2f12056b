#pragma once

#include "core/board/LevelFile.h"
#include "core/board/LevelValidator.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string_view>

namespace core {

// Either a level ready to build or the reason it was refused.
struct LevelLoad {
    std::optional<LevelFile> level;
    std::optional<LevelProblem> problem;
    std::vector<LevelProblem> warnings; // values the format ignores

    bool ok() const { return level.has_value(); }
};

// Reads a level file with the format's reading rules. It never throws: a key of the
// wrong type reads as its default, so call it on validated files (loadLevel does).
LevelFile readLevel(const nlohmann::json& file, std::string_view levelName);

// Validates, then reads: an invalid file is never handed on to be built.
LevelLoad loadLevel(const nlohmann::json& file, std::string_view levelName);
// The same from the file's UTF-8 text; text that is not JSON is refused.
LevelLoad loadLevelText(std::string_view text, std::string_view levelName);

} // namespace core
