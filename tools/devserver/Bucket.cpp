/*
 * Looks up an object by its encoded name and answers with the file's bytes and a content type
 * chosen by extension. A name is decoded, checked as text, joined to the folder and then checked
 * again on disk with links resolved; only after that is the file opened. Refusals and failures
 * come back as a status with a short text.
 */
#include "Bucket.h"

#include "NodePath.h"
#include "platform/archive/SafePath.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace devserver {
namespace {

std::string contentTypeOf(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    if (extension == ".zip") return "application/zip";
    if (extension == ".png") return "image/png";
    if (extension == ".json") return "application/json";
    return "application/octet-stream";
}

// True when `path` (after resolving links) still lies inside `root`.
bool staysInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    std::error_code error;
    auto canonicalRoot = std::filesystem::canonical(root, error);
    if (error) return false;
    auto canonicalPath = std::filesystem::canonical(path, error);
    if (error) return false;
    // Compares whole path components, so /data/bucket2 does not count as inside /data/bucket,
    // which a plain string prefix test would accept.
    auto [rootEnd, pathIt] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), canonicalPath.begin(),
                                           canonicalPath.end());
    return rootEnd == canonicalRoot.end();
}

} // namespace

Bucket::Bucket(std::filesystem::path folder) : folder_(std::move(folder)) {}

BucketAnswer Bucket::fetch(std::string_view encodedName) const {
    auto name = percentDecode(encodedName);
    if (!name || !platform::isSafeRelativePath(*name) || name->back() == '/') {
        return {400, "refused object name", "text/plain"};
    }
    const std::filesystem::path path = folder_ / *name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {404, "no such object", "text/plain"};
    // The check on the name cannot see symbolic links; this one refuses a link that leads out of
    // the folder.
    if (!staysInside(folder_, path)) return {400, "refused object name", "text/plain"};

    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) return {500, "cannot read object", "text/plain"};
    return {200, std::move(bytes).str(), contentTypeOf(path)};
}

} // namespace devserver
