#pragma once

// Puts a location bundle or a header bundle into the cache folder of its location. These run on
// the unpacking worker (Location posts them to a platform::BackgroundWork), so they touch nothing
// but the files they are given and hand back what they did; the main thread logs it and goes on.
//
// A location bundle is unpacked into the unpacking folder; only when every entry was stored and
// synced does it get its version file and the header files fetched on their own, and then take
// the place of the cache folder whole. Refused, the unpacking folder is removed and the cache
// stays as it was. A header bundle is stored into the cache folder's "headers/", its version file
// last.

#include <string>

#include "internetServices/location/BundleUnpacker.h"

namespace records {
class Utilities;
}
namespace platform {
class FileRoot;
class Log;
} // namespace platform

namespace internetServices {

// What the placements read and write; all must outlive the worker that runs them.
struct CacheFiles {
    const platform::FileRoot& storage;
    const platform::FileRoot& package;
    const records::Utilities& files;
    platform::Log& log;
};

struct PlacedBundle {
    bool placed = false;
    // Why it was not placed, for the log ("bundle refused, ...; the cache is unchanged").
    std::string refusal;
    // The package file could not be read: nothing was unpacked (the reason is in `refusal`).
    bool unreadable = false;
    UnpackReport unpack;
};

// A downloaded bundle of location `part`, marked with `version`.
PlacedBundle placeBundleBytes(const CacheFiles& cache, std::string bytes, int part, double version);
// The bundle of location 0 in the package.
PlacedBundle placePackagedBundle(const CacheFiles& cache, int part, double version);

// What storing a header bundle has to say: a line to log at info or warning level, or nothing.
struct StoredHeaders {
    std::string info;
    std::string warning;
};

// A downloaded header bundle of location `part`, marked with `headersVersion` once stored.
StoredHeaders storeHeaderBytes(const CacheFiles& cache, std::string bytes, int part, double headersVersion);
// The header bundle in the package, stored with the table's version like a download.
StoredHeaders storePackagedHeaders(const CacheFiles& cache, int part, double headersVersion);

} // namespace internetServices
