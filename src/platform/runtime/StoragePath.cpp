/*
 * Judges a path by its text alone, without touching the disk, and returns the reason for a refusal
 * or nothing when it is accepted.
 */
#include "platform/runtime/StoragePath.h"

namespace platform {

std::optional<std::string> refusePath(std::string_view relative, bool allowRoot) {
    if (relative.empty()) {
        if (allowRoot) return std::nullopt;
        return std::string("the path is empty");
    }
    // C file functions stop at a NUL, so they would open a shorter path than the one checked.
    if (relative.find('\0') != std::string_view::npos) return std::string("the path contains a NUL byte");
    if (relative.front() == '/') return std::string("absolute paths are not allowed");
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = relative.find('/', start);
        const std::string_view part =
            relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Catches "a//b" and also "a/", where the last part is empty.
        if (part.empty()) return std::string("the path has an empty component");
        if (part == "..") return std::string("'..' components are not allowed");
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return std::nullopt;
}

} // namespace platform
