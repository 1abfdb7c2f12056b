/*
 * Wraps either bytes in memory or a path under a root; whether root_ is set decides how reads and
 * descriptions work.
 */
#include "platform/assets/AssetSource.h"

#include <utility>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

AssetSource AssetSource::fromBytes(Bytes bytes) {
    AssetSource source;
    source.bytes_ = std::move(bytes);
    return source;
}

AssetSource AssetSource::fromFile(const std::filesystem::path& path) {
    // A bare name such as "a.fnt" has an empty parent path, so "." becomes the root.
    std::filesystem::path folder = path.parent_path();
    return fromRoot(FileRoot(folder.empty() ? "." : folder, true), path.filename().string());
}

AssetSource AssetSource::fromRoot(const FileRoot& root, std::string relative) {
    AssetSource source;
    source.root_ = root;
    source.relative_ = std::move(relative);
    return source;
}

StorageResult<Bytes> AssetSource::take() {
    if (root_) return root_->readBytes(relative_);
    // The exchange empties bytes_, so a second call succeeds with no bytes, whereas a file is read
    // again.
    return StorageResult<Bytes>::success(std::exchange(bytes_, {}));
}

StorageResult<Bytes> AssetSource::readBeside(const std::string& fileName) const {
    if (!root_) return StorageResult<Bytes>::failure("\"" + fileName + "\" has no folder to be read from");
    const std::filesystem::path folder = std::filesystem::path(relative_).parent_path();
    // For relative_ "fonts/a.fnt", "a.png" becomes "fonts/a.png", still relative to the root.
    return root_->readBytes(folder.empty() ? fileName : (folder / fileName).generic_string());
}

std::string AssetSource::describe() const {
    if (!root_) return "bytes in memory";
    return (root_->root() / relative_).string();
}

} // namespace platform
