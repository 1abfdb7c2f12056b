#include "internetServices/location/LoadDecisions.h"

namespace internetServices {

BundleSource chooseBundleSource(bool hasCacheFolder, int part, bool online) {
    if (hasCacheFolder) return BundleSource::Cache;
    if (part == 0) return BundleSource::Package;
    return online ? BundleSource::Download : BundleSource::Nothing;
}

bool isCachedBundleStale(bool online, double tableVersion, double cachedVersion) {
    return online && tableVersion > cachedVersion;
}

bool shouldFetchHeaders(bool online, bool hasVersionFile, double storedVersion, double tableVersion) {
    if (!online) return false;
    return !hasVersionFile || tableVersion > storedVersion;
}

bool shouldReadPackagedHeaders(bool online, bool hasVersionFile, int part) {
    return !online && !hasVersionFile && part == 0;
}

} // namespace internetServices
