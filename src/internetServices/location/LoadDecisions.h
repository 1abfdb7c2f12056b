#pragma once

#include <string_view>

// The choices of a location load, as plain functions of what is known at that moment: where the
// bundle comes from, whether a cached one is stale, whether the header bundle is fetched.

namespace internetServices {

enum class BundleSource {
    Cache,    // the location's cache folder
    Package,  // the bundle shipped with the program (location 0 only)
    Download, // the entry's `linc`
    Nothing,  // offline with nothing cached: no map this time
};

// Where location `part` loads from, before any version check: its cache folder when it has one,
// else the package for location 0, else a download when online.
BundleSource chooseBundleSource(bool hasCacheFolder, int part, bool online);

// A cached bundle is fetched again only online and only when the table lists a newer version.
bool isCachedBundleStale(bool online, double tableVersion, double cachedVersion);

// The header bundle is fetched online when there is no header version file, or when the table's
// `headersV` is above the stored one; offline never.
bool shouldFetchHeaders(bool online, bool hasVersionFile, double storedVersion, double tableVersion);

// Offline, location 0 without a header version file takes the header bundle shipped in the
// package, so the first levels show their header before the game has ever been online.
bool shouldReadPackagedHeaders(bool online, bool hasVersionFile, int part);

// Downloads come only from the storage bucket: `url` must begin with the bucket's base address
// (`bucketBase`, a trailing "/" ignored), "/o/" and an object name of its own, which travels
// encoded and so holds no "/" or "\\" before its query. An empty base admits nothing.
bool isBucketAddress(std::string_view url, std::string_view bucketBase);

} // namespace internetServices
