#pragma once

// Stores the entries of a location bundle or a header bundle in a folder, each where BundleEntry
// puts it; the asset set reads them from there once the bundle has proved whole. Bundles come from the network, so
// every entry name is checked before it becomes a path: a name that could reach outside the
// cache folder ("../", an absolute path, a backslash) is refused and reported, never written. An
// entry that cannot be inflated, or a JSON entry that does not parse to an object, is skipped and
// reported; the rest of the bundle is still unpacked. Each file is written atomically (a reader sees
// it whole or not at all) and the bundle's files are made durable by one sync at the end, before
// the caller writes the marker (a version file) that lets the folder be read.

#include <string>
#include <vector>

namespace records {
class Utilities;
}
namespace platform {
class Log;
class ZipReader;
} // namespace platform

namespace internetServices {

struct UnpackReport {
    int stored = 0;                    // entries kept in the cache folder
    int ignored = 0;                   // folder entries and entries that no rule takes
    std::vector<std::string> problems; // one line per refused or broken entry
};

class BundleUnpacker {
public:
    // Both must outlive the unpacker.
    BundleUnpacker(const records::Utilities& files, platform::Log& log);

    // A location bundle into `folder` (the unpacking folder of "map/location_<n>").
    UnpackReport storeBundle(const platform::ZipReader& zip, const std::string& folder);

    // A header bundle into `folder`/headers.
    UnpackReport unpackHeaders(const platform::ZipReader& zip, const std::string& folder);

private:
    template <typename Classify>
    UnpackReport unpack(const platform::ZipReader& zip, const std::string& folder, Classify classify);

    const records::Utilities& files_;
    platform::Log& log_;
};

} // namespace internetServices
