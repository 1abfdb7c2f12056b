#include "internetServices/location/BundlePlacement.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "records/Utilities.h"
#include "internetServices/location/CachePaths.h"
#include "platform/archive/ArchiveError.h"
#include "platform/archive/ZipReader.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"

namespace internetServices {

namespace {

nlohmann::json versionFile(double version) { return {{"v", version}}; }

std::string locationName(int part) { return "location " + std::to_string(part); }

// Copies the stored header files that the unpacked bundle lacks into it. The header bundle is
// fetched on its own into "headers/" with its version file; a newer location bundle must not take
// those away, or the unchanged header bundle is fetched again. Header files the new bundle brings
// itself take the place of the old ones. The version file goes last, and only when every other
// file was kept, so a loss still fetches the bundle.
void keepFetchedHeaders(const CacheFiles& cache, int part, const std::string& unpacking) {
    const std::string old = headersFolder(part);
    const auto names = cache.storage.list(old);
    if (!names) return;
    auto keep = [&](const std::string& name) {
        const std::string from = old + "/" + name;
        const std::string to = unpacking + "/headers/" + name;
        if (!cache.storage.exists(from) || cache.storage.isFolder(from) || cache.storage.exists(to)) return true;
        const auto bytes = cache.storage.readBytes(from);
        return bytes && cache.storage.write(to, *bytes);
    };
    bool whole = true;
    for (const std::string& name : *names)
        if (name != "v") whole = keep(name) && whole;
    if (whole && keep("v")) return;
    cache.log.warn(locationName(part) + ": the stored header files could not all be kept; the header bundle is "
                   "fetched again");
}

std::string placeUnpacked(const CacheFiles& cache, const platform::ZipReader& zip, int part, double version,
                          UnpackReport& report) {
    const std::string unpacking = unpackingFolder(part);
    cache.storage.removeTree(unpacking);
    report = BundleUnpacker(cache.files, cache.log).storeBundle(zip, unpacking);
    std::string problem;
    if (!report.problems.empty())
        problem = std::to_string(report.problems.size()) + " entries were refused or broken";
    else if (report.stored == 0)
        problem = "it holds nothing of a location";
    else if (!cache.files.wrightData(versionFile(version), unpacking + "/v"))
        problem = "its version file could not be written";
    if (problem.empty()) {
        keepFetchedHeaders(cache, part, unpacking);
        if (const auto moved = cache.storage.replaceFolder(unpacking, locationFolder(part)); !moved)
            problem = moved.error();
    }
    if (!problem.empty()) cache.storage.removeTree(unpacking);
    return problem;
}

} // namespace

PlacedBundle placeBundleBytes(const CacheFiles& cache, std::string bytes, int part, double version) {
    PlacedBundle result;
    try {
        const auto zip = platform::ZipReader::fromBytes(std::move(bytes), "bundle of " + locationName(part));
        const std::string problem = placeUnpacked(cache, zip, part, version, result.unpack);
        if (problem.empty()) {
            result.placed = true;
            return result;
        }
        result.refusal = "bundle refused, " + problem + "; the cache is unchanged";
    } catch (const platform::ArchiveError& error) {
        result.refusal = error.what();
    } catch (const std::exception& error) {
        // Out of memory or a file system fault: refused like a broken bundle, and nothing half
        // placed stays behind.
        cache.storage.removeTree(unpackingFolder(part));
        result.refusal = "bundle refused, " + std::string(error.what()) + "; the cache is unchanged";
    }
    return result;
}

PlacedBundle placePackagedBundle(const CacheFiles& cache, int part, double version) {
    auto bytes = cache.package.readBytes(kPackagedBundle);
    if (!bytes) {
        PlacedBundle result;
        result.unreadable = true;
        result.refusal = bytes.error();
        return result;
    }
    return placeBundleBytes(cache, std::string(bytes->begin(), bytes->end()), part, version);
}

StoredHeaders storeHeaderBytes(const CacheFiles& cache, std::string bytes, int part, double headersVersion) {
    try {
        const auto zip = platform::ZipReader::fromBytes(std::move(bytes), "header bundle of " + locationName(part));
        BundleUnpacker(cache.files, cache.log).unpackHeaders(zip, locationFolder(part));
        // Written only after the files, so a cut-short run tries again next time.
        cache.files.wrightData(versionFile(headersVersion), headersVersionFile(part));
        return {};
    } catch (const std::exception& error) {
        return {{}, error.what()};
    }
}

StoredHeaders storePackagedHeaders(const CacheFiles& cache, int part, double headersVersion) {
    auto bytes = cache.package.readBytes(kPackagedHeaders);
    if (!bytes) return {locationName(part) + ": no packaged header bundle: " + bytes.error(), {}};
    return storeHeaderBytes(cache, std::string(bytes->begin(), bytes->end()), part, headersVersion);
}

} // namespace internetServices
