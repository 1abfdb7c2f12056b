#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// When a write reaches the disk. `Synced`: before the call returns. `Deferred`: the file and its
// rename are in place for every reader at once, but a power loss may leave it empty or cut short
// until syncTree runs over its folder; for a batch of files (a bundle unpacked into a folder that is only
// taken once a marker file, written Synced after the sync, says it is whole).
enum class Durability { Synced, Deferred };

// Replaces `target` with `bytes` so that a crash at any moment leaves either
// the old content or the new: write a temporary file beside it, sync it, rename
// it over the target, sync the folder (the syncs only when `Synced`). Returns an empty string on
// success, else the cause; on failure the temporary file is removed and the target untouched.
// The file is the user's alone (0600).
std::string writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                Durability durability = Durability::Synced);

// Makes every file under `folder`, and the folders themselves, durable: the end of a batch of
// Deferred writes. The write-back of all files is started before the first is waited for, so the
// file system commits them together rather than once a file. Returns an empty string on success,
// else the cause.
std::string syncTree(const std::filesystem::path& folder);

// Removes `target` (an absent file is fine) and syncs its folder so the removal survives a crash.
// Returns an empty string on success, else the cause.
std::string removeFileDurably(const std::filesystem::path& target);

// Whether a file name has the form of the temporary files above: such a file is a write that a
// crash cut short, never data.
bool isTemporaryName(std::string_view name);

} // namespace platform
