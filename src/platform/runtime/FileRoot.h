#pragma once

#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/StorageResult.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One folder on disk that the program addresses by relative paths ("map/icons/
// icon_1.png"). Every path is checked first (see refusePath), so nothing outside
// the folder is ever read, written or removed. A read-only root refuses every
// change. Writes are atomic: a reader sees the old file or the new, never a part.
class FileRoot {
public:
    FileRoot(std::filesystem::path root, bool readOnly);

    const std::filesystem::path& root() const { return root_; }
    bool readOnly() const { return readOnly_; }

    StorageResult<std::string> readText(std::string_view relative) const;
    StorageResult<std::vector<uint8_t>> readBytes(std::string_view relative) const;
    bool exists(std::string_view relative) const;
    bool isFolder(std::string_view relative) const;
    // Names in a folder ("" is the root), sorted, without "." and "..".
    StorageResult<std::vector<std::string>> list(std::string_view folder) const;

    // Writes the whole file, creating missing parent folders: a temporary file
    // in the same folder is written, synced, renamed over the target, and the
    // folder is synced. On failure the old file, if any, is left as it was.
    // `Deferred`: without the syncs, which syncWrites then does for a whole batch at once.
    StorageStatus write(std::string_view relative, std::string_view bytes,
                        Durability durability = Durability::Synced) const;
    StorageStatus write(std::string_view relative, const std::vector<uint8_t>& bytes,
                        Durability durability = Durability::Synced) const;
    // Makes every file under folder `relative` durable: the end of a batch of Deferred writes.
    StorageStatus syncWrites(std::string_view relative) const;
    // Removes one file or empty folder; removing what is not there succeeds.
    StorageStatus remove(std::string_view relative) const;
    // Removes a file or a folder with everything in it (never the root itself).
    StorageStatus removeTree(std::string_view relative) const;
    // Puts folder `from` in the place of `to`: whatever stood at `to` is removed first, then the
    // folder is renamed, so `to` is either gone or whole, never a mix of old and new files.
    StorageStatus replaceFolder(std::string_view from, std::string_view to) const;
    // Creates a folder and its missing parents.
    StorageStatus makeFolders(std::string_view relative) const;
    // Deletes the temporary files that writes cut short by a crash left anywhere under the root
    // (a writable root only). Listings never show them either way.
    void removeTemporaries() const;

private:
    void makePrivateFolders(const std::filesystem::path& folder, std::error_code& ec) const;
    // The absolute path for a checked relative path, or the refusal message.
    StorageResult<std::filesystem::path> resolve(std::string_view relative, bool allowRoot = false) const;
    StorageStatus refuseIfReadOnly(std::string_view relative) const;
    std::string describe(std::string_view relative, const std::string& what) const;

    std::filesystem::path root_;
    bool readOnly_;
};

} // namespace platform
