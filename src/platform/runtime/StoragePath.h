#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Checks a path relative to a storage root. Names partly come from outside
// (downloaded bundle entries, server answers), so anything that could leave
// the root is refused: absolute paths, ".." components, empty components
// ("a//b", a trailing "/") and NUL bytes (which would cut the name short).
// Returns the reason for refusal, or nothing when the path is acceptable.
// An empty path names the root itself and is accepted only when allowRoot.
std::optional<std::string> refusePath(std::string_view relative, bool allowRoot = false);

} // namespace platform
