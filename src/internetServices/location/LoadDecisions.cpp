/*
 * Holds the yes-or-no and source choices of a location load as functions without state, so the
 * caller gathers the facts and acts on the result.
 */
#include "internetServices/location/LoadDecisions.h"

#include <string>

namespace internetServices {

BundleSource chooseBundleSource(bool hasCacheFolder, int part, bool online) {
    if (hasCacheFolder) return BundleSource::Cache;
    if (part == 0) return BundleSource::Package;
    return online ? BundleSource::Download : BundleSource::Nothing;
}

bool isCachedBundleStale(bool online, double tableVersion, double cachedVersion) {
    // Equal versions are not stale, so an unchanged table causes no download.
    return online && tableVersion > cachedVersion;
}

bool shouldFetchHeaders(bool online, bool hasVersionFile, double storedVersion, double tableVersion) {
    if (!online) return false;
    return !hasVersionFile || tableVersion > storedVersion;
}

bool shouldReadPackagedHeaders(bool online, bool hasVersionFile, int part) {
    return !online && !hasVersionFile && part == 0;
}

bool isBucketAddress(std::string_view url, std::string_view bucketBase) {
    while (!bucketBase.empty() && bucketBase.back() == '/') bucketBase.remove_suffix(1);
    if (bucketBase.empty()) return false;
    const std::string prefix = std::string(bucketBase) + "/o/";
    // Comparing with "/o/" included keeps a longer bucket name that merely starts with the same
    // text from matching.
    if (url.substr(0, prefix.size()) != prefix) return false;
    // Without a query `find` gives npos, and the oversized length is cut by `substr` to the rest
    // of the address.
    const std::string_view name = url.substr(prefix.size(), url.find('?', prefix.size()) - prefix.size());
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos;
}

} // namespace internetServices
