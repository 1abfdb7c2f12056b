#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Replaces `target` with `bytes` so that a crash at any moment leaves either
// the old content or the new: write a temporary file beside it, sync it, rename
// it over the target, sync the folder. Returns an empty string on success, else
// the cause; on failure the temporary file is removed and the target untouched.
std::string writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

} // namespace platform
