#pragma once

// A level built straight from its level file into a root sprite, for a demo screen
// (`chainpaw --screen level:N`), screenshots and benchmarks: the level object with its board
// and heads-up display, started, so the pieces appear and touch turns on.

#include "core/assets/LevelHeader.h"
#include "core/move/MoveEngine.h"
#include "core/view/Level.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AssetCatalog;
class Sprite;
} // namespace platform

namespace core::view {

// N of a screen name "level:N" (N from 1); none for any other name.
std::optional<int> levelScreenNumber(std::string_view screen);

// The header files of a level file as entries of a header bundle that holds them under their file
// names (the packaged "headers_0.zip"): asset name and entry name, for the files `inBundle` has.
std::vector<HeaderFile> headerEntriesOf(const nlohmann::json& file,
                                        const std::function<bool(const std::string&)>& inBundle);

struct LevelScreen {
    std::shared_ptr<Level> level; // null when the file was refused
    std::string error;            // why, in words
};

// Validates and reads the level file, builds the level on top of `root` and starts it.
LevelScreen buildLevelScreen(platform::Sprite& root, const LevelServices& services, const nlohmann::json& file,
                             std::string_view levelName, EngineOptions options = {});
// The same for the level file "level_<n>" of a location's asset set.
LevelScreen buildLevelScreen(platform::Sprite& root, const LevelServices& services,
                             const platform::AssetCatalog& location, int n, EngineOptions options = {});

} // namespace core::view
