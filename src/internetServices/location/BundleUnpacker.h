#pragma once

// Stores the entries of a location bundle or a header bundle in the location's cache folder and
// hands the location asset set what it gets (see BundleEntry). Bundles come from the network, so
// every entry name is checked before it becomes a path: a name that could reach outside the
// cache folder ("../", an absolute path, a backslash) is refused and reported, never written. An
// entry that cannot be inflated, or a JSON entry that does not parse to an object, is skipped and
// reported; the rest of the bundle is still unpacked.

#include <string>
#include <vector>

namespace records {
class Utilities;
}
namespace platform {
class AssetStore;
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
    // All three must outlive the unpacker.
    BundleUnpacker(const records::Utilities& files, platform::AssetStore& assets, platform::Log& log);

    // A location bundle into `folder` ("map/location_<n>"). Pictures, descriptors, particle files
    // and the decoration bundle are enqueued into the asset set (the caller runs the queue);
    // level files and story texts are added as objects at once.
    UnpackReport unpackBundle(const platform::ZipReader& zip, const std::string& folder);
    // A location bundle into `folder` only; the asset set gets nothing (it is read from the
    // folder once the bundle has proved whole).
    UnpackReport storeBundle(const platform::ZipReader& zip, const std::string& folder);

    // A header bundle into `folder`/headers; the asset set gets nothing.
    UnpackReport unpackHeaders(const platform::ZipReader& zip, const std::string& folder);

private:
    template <typename Classify>
    UnpackReport unpack(const platform::ZipReader& zip, const std::string& folder, Classify classify, bool toAssets);

    const records::Utilities& files_;
    platform::AssetStore& assets_;
    platform::Log& log_;
};

} // namespace internetServices
