/*
 * Picks the folder by looking at the disk when called, but returns a given option unchecked.
 */
#include "platform/runtime/PackageFolder.h"

#include <SDL.h>

#include <system_error>

namespace platform {

std::filesystem::path findPackageFolder(const std::string& option, const std::filesystem::path& binaryFolder) {
    if (!option.empty()) return option;
    const std::filesystem::path installed = binaryFolder / "assets";
    // The ".." parts are folded as text: /b/src/app gives /b/assets.
    const std::filesystem::path buildTree = (binaryFolder / ".." / ".." / "assets").lexically_normal();
    // With an error_code, a failed lookup counts as "no directory" and does not throw.
    std::error_code ignored;
    if (std::filesystem::is_directory(installed, ignored)) return installed;
    if (std::filesystem::is_directory(buildTree, ignored)) return buildTree;
    return installed;
}

std::filesystem::path binaryFolder() {
    char* base = SDL_GetBasePath(); // with a trailing separator; null when unknown
    std::filesystem::path folder = base ? std::filesystem::path(base) : std::filesystem::current_path();
    // The path holds its own copy of the text by now, and SDL_free accepts null.
    SDL_free(base);
    return folder;
}

} // namespace platform
