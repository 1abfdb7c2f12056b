#pragma once

#include <filesystem>
#include <string_view>

namespace devserver {

// Writes a temporary file beside `path`, flushes it to disk, renames it over `path` and flushes
// the folder, so that after a crash the file holds either the old or the new bytes, whole.
// Throws std::runtime_error on failure.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes `path` (absent is fine) and flushes the folder so the removal survives a crash.
void removeFileDurably(const std::filesystem::path& path);

} // namespace devserver
