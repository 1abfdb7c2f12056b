/*
 * Reads, lists, writes and removes files below one root folder, addressed by relative paths. A
 * public call that takes a path first sends it through resolve, and one that changes the disk then
 * asks refuseIfReadOnly before it touches anything. File system calls use error codes, which
 * become results whose message names the path. No method changes a member, so the root and the
 * read-only flag stay as constructed.
 */
#include "platform/runtime/FileRoot.h"

#include "platform/runtime/AtomicFile.h"
#include "platform/runtime/StoragePath.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

template <typename Bytes>
StorageResult<Bytes> readWhole(const fs::path& file, const std::string& name) {
    // Some systems let a folder be opened as a stream and fail only on reading, so folders are
    // refused before the open. An error in this check itself is ignored, and the open then
    // decides.
    std::error_code ec;
    if (fs::is_directory(file, ec)) return StorageResult<Bytes>::failure(name + ": is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return StorageResult<Bytes>::failure(name + ": cannot open for reading (missing or not readable)");
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives empty bytes and counts as success.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return StorageResult<Bytes>::failure(name + ": read error");
    return StorageResult<Bytes>::success(std::move(bytes));
}

} // namespace

FileRoot::FileRoot(fs::path root, bool readOnly) : root_(std::move(root)), readOnly_(readOnly) {}

std::string FileRoot::describe(std::string_view relative, const std::string& what) const {
    return "storage " + (root_ / std::string(relative)).string() + ": " + what;
}

// The gate between callers' paths and the disk. Only list and isFolder pass allowRoot, because
// they may be asked about the root itself.
StorageResult<fs::path> FileRoot::resolve(std::string_view relative, bool allowRoot) const {
    if (auto refusal = refusePath(relative, allowRoot))
        return StorageResult<fs::path>::failure("storage: refused path \"" + std::string(relative) + "\" under " +
                                                root_.string() + ": " + *refusal);
    // Joining an empty path would add a trailing separator ("data" becomes "data/"), so the root
    // is returned as it is.
    return StorageResult<fs::path>::success(relative.empty() ? root_ : root_ / std::string(relative));
}

StorageStatus FileRoot::refuseIfReadOnly(std::string_view relative) const {
    if (readOnly_) return StorageStatus::failure(describe(relative, "the folder is read-only"));
    return StorageStatus::success();
}

StorageResult<std::string> FileRoot::readText(std::string_view relative) const {
    auto path = resolve(relative);
    if (!path) return StorageResult<std::string>::failure(path.error());
    return readWhole<std::string>(*path, "storage " + path->string());
}

StorageResult<std::vector<uint8_t>> FileRoot::readBytes(std::string_view relative) const {
    auto path = resolve(relative);
    if (!path) return StorageResult<std::vector<uint8_t>>::failure(path.error());
    // Read as text, then copied byte by byte; a char of -1 becomes 255. Both copies are in memory
    // until the return.
    auto text = readWhole<std::string>(*path, "storage " + path->string());
    if (!text) return StorageResult<std::vector<uint8_t>>::failure(text.error());
    return StorageResult<std::vector<uint8_t>>::success(std::vector<uint8_t>(text->begin(), text->end()));
}

// A refused path and a failed lookup both answer false, so false does not prove that the name is
// free.
bool FileRoot::exists(std::string_view relative) const {
    auto path = resolve(relative);
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

bool FileRoot::isFolder(std::string_view relative) const {
    auto path = resolve(relative, true);
    std::error_code ec;
    return path && fs::is_directory(*path, ec);
}

StorageResult<std::vector<std::string>> FileRoot::list(std::string_view folder) const {
    using Names = std::vector<std::string>;
    auto path = resolve(folder, true);
    if (!path) return StorageResult<Names>::failure(path.error());
    std::error_code ec;
    Names names;
    // A failed increment sets ec and ends the loop; the check below then fails the whole listing
    // instead of returning part of the names.
    for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!isTemporaryName(name)) names.push_back(std::move(name));
    }
    if (ec) return StorageResult<Names>::failure(describe(folder, "cannot list: " + ec.message()));
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return StorageResult<Names>::success(std::move(names));
}

void FileRoot::makePrivateFolders(const fs::path& folder, std::error_code& ec) const {
    // Every folder from the root down to `folder` that is made here is the user's alone (0700),
    // whatever the umask.
    std::vector<fs::path> missing;
    // The missing folders are noted before creation, since afterwards new and old ones look alike.
    // With /data present and /data/a/b wanted, this collects /data/a/b and /data/a; /data keeps
    // its permissions.
    for (fs::path at = folder; !at.empty() && !fs::exists(at, ec); at = at.parent_path()) {
        missing.push_back(at);
        // The top of a file system is its own parent, so without this the walk would never end.
        if (at == at.parent_path()) break;
    }
    // An error left by probing must not pass for a failed creation.
    ec.clear();
    fs::create_directories(folder, ec);
    if (ec) return;
    for (const fs::path& made : missing) fs::permissions(made, fs::perms::owner_all, fs::perm_options::replace, ec);
}

void FileRoot::removeTemporaries() const {
    if (readOnly_) return;
    std::error_code ec;
    // Files are collected first and removed after the walk, because deleting entries during
    // iteration may or may not affect what the iterator still returns. Removal is best effort: a
    // file that cannot be deleted is skipped without a report.
    std::vector<fs::path> leftovers;
    for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && isTemporaryName(it->path().filename().string())) leftovers.push_back(it->path());
    }
    for (const auto& file : leftovers) fs::remove(file, ec);
}

StorageStatus FileRoot::write(std::string_view relative, std::string_view bytes, Durability durability) const {
    auto path = resolve(relative);
    if (!path) return StorageStatus::failure(path.error());
    if (auto status = refuseIfReadOnly(relative); !status) return status;
    std::error_code ec;
    makePrivateFolders(path->parent_path(), ec);
    if (ec) return StorageStatus::failure(describe(relative, "cannot create its folder: " + ec.message()));
    // An empty text means success. Parent folders made above stay even when this write fails.
    const std::string error = writeFileAtomically(*path, bytes, durability);
    if (!error.empty()) return StorageStatus::failure(describe(relative, "write failed: " + error));
    return StorageStatus::success();
}

StorageStatus FileRoot::write(std::string_view relative, const std::vector<uint8_t>& bytes,
                              Durability durability) const {
    // The explicit string_view selects the other overload and views the same bytes without copying
    // them. An empty vector gives a view of length zero.
    return write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), durability);
}

StorageStatus FileRoot::syncWrites(std::string_view relative) const {
    auto path = resolve(relative);
    if (!path) return StorageStatus::failure(path.error());
    if (auto status = refuseIfReadOnly(relative); !status) return status;
    const std::string error = syncTree(*path);
    if (!error.empty()) return StorageStatus::failure(describe(relative, "cannot be synced: " + error));
    return StorageStatus::success();
}

StorageStatus FileRoot::remove(std::string_view relative) const {
    auto path = resolve(relative);
    if (!path) return StorageStatus::failure(path.error());
    if (auto status = refuseIfReadOnly(relative); !status) return status;
    std::error_code ec;
    // A missing file sets no error, only a false return that is ignored here, so removing twice
    // succeeds. A folder that still has entries sets ec.
    fs::remove(*path, ec);
    if (ec) return StorageStatus::failure(describe(relative, "cannot remove: " + ec.message()));
    return StorageStatus::success();
}

StorageStatus FileRoot::removeTree(std::string_view relative) const {
    auto path = resolve(relative);
    if (!path) return StorageStatus::failure(path.error());
    if (auto status = refuseIfReadOnly(relative); !status) return status;
    std::error_code ec;
    fs::remove_all(*path, ec);
    if (ec) return StorageStatus::failure(describe(relative, "cannot remove: " + ec.message()));
    return StorageStatus::success();
}

StorageStatus FileRoot::replaceFolder(std::string_view from, std::string_view to) const {
    auto source = resolve(from);
    if (!source) return StorageStatus::failure(source.error());
    auto target = resolve(to);
    if (!target) return StorageStatus::failure(target.error());
    if (auto status = refuseIfReadOnly(to); !status) return status;
    std::error_code ec;
    // Checked before the target is removed, so a missing source does not cost the old folder.
    if (!fs::is_directory(*source, ec)) return StorageStatus::failure(describe(from, "is no folder"));
    fs::remove_all(*target, ec);
    if (ec) return StorageStatus::failure(describe(to, "cannot remove: " + ec.message()));
    // The rename needs the target's parent to exist. Either step's error reaches the one check
    // below; by then the old target is gone, while a failed rename leaves the source where it was.
    makePrivateFolders(target->parent_path(), ec);
    if (!ec) fs::rename(*source, *target, ec);
    if (ec) return StorageStatus::failure(describe(to, "cannot move into place: " + ec.message()));
    return StorageStatus::success();
}

StorageStatus FileRoot::makeFolders(std::string_view relative) const {
    auto path = resolve(relative);
    if (!path) return StorageStatus::failure(path.error());
    if (auto status = refuseIfReadOnly(relative); !status) return status;
    std::error_code ec;
    // A folder that already exists is a success and keeps its permissions.
    makePrivateFolders(*path, ec);
    if (ec) return StorageStatus::failure(describe(relative, "cannot create folder: " + ec.message()));
    return StorageStatus::success();
}

} // namespace platform
