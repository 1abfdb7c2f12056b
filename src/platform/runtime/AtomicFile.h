#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Replaces `target` with `bytes` so that a crash at any moment leaves either
// the old content or the new: write a temporary file beside it, sync it, rename
// it over the target, sync the folder. Returns an empty string on success, else
// the cause; on failure the temporary file is removed and the target untouched.
// The file is the user's alone (0600).
std::string writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Removes `target` (an absent file is fine) and syncs its folder so the removal survives a crash.
// Returns an empty string on success, else the cause.
std::string removeFileDurably(const std::filesystem::path& target);

// Whether a file name has the form of the temporary files above: such a file is a write that a
// crash cut short, never data.
bool isTemporaryName(std::string_view name);

} // namespace platform
