#include "internetServices/location/CachedLocation.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "records/Utilities.h"
#include "internetServices/location/BundleEntry.h"
#include "internetServices/location/CachePaths.h"
#include "platform/assets/AssetStore.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"

namespace internetServices {

namespace {

bool isSignedObject(const std::string& file) { return file == "comics" || entryCategory(file) == "level"; }

} // namespace

int queueCachedLocation(const platform::FileRoot& storage, const records::Utilities& files, platform::AssetStore& assets,
                        platform::Log& log, int part, int* damaged) {
    const std::string folder = locationFolder(part);
    const auto names = storage.list(folder);
    if (!names) {
        log.warn("location " + std::to_string(part) + ": " + names.error());
        return 0;
    }
    int taken = 0;
    for (const std::string& file : *names) {
        const std::string path = folder + "/" + file;
        // A kept-aside copy of a file that once failed its check is no part of the location.
        if (file == "v" || records::Utilities::isKeptAsideCopy(file) || storage.isFolder(path)) continue;
        if (isSignedObject(file)) {
            // A file whose signature fails is kept aside by readData and read as an empty object.
            auto data = std::make_shared<const nlohmann::json>(files.readData(nlohmann::json::object(), path));
            if (damaged && data->empty()) ++*damaged;
            assets.addJson(file, std::move(data));
        } else {
            assets.enqueue(storage, path);
        }
        ++taken;
    }
    return taken;
}

} // namespace internetServices
