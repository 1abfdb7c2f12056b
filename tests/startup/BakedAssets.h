#pragma once

// Where the baked assets of this build are (CHAINPAW_BAKED_ASSETS may name another folder).

#include <cstdlib>
#include <filesystem>

namespace startup_test {

inline std::filesystem::path bakedFolder() {
    if (const char* folder = std::getenv("CHAINPAW_BAKED_ASSETS")) return folder;
    return std::filesystem::path(CHAINPAW_BINARY_DIR) / "assets";
}

inline bool hasBakedAssets() { return std::filesystem::is_directory(bakedFolder() / "atlases"); }

} // namespace startup_test
