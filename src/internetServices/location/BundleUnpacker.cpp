#include "internetServices/location/BundleUnpacker.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "records/Utilities.h"
#include "internetServices/location/BundleEntry.h"
#include "platform/archive/ArchiveError.h"
#include "platform/archive/SafePath.h"
#include "platform/archive/ZipReader.h"
#include "platform/assets/AssetStore.h"
#include "platform/runtime/Log.h"

namespace internetServices {

BundleUnpacker::BundleUnpacker(const records::Utilities& files, platform::AssetStore& assets, platform::Log& log)
    : files_(files), assets_(assets), log_(log) {}

UnpackReport BundleUnpacker::unpackBundle(const platform::ZipReader& zip, const std::string& folder) {
    return unpack(zip, folder, classifyBundleEntry, true);
}

UnpackReport BundleUnpacker::storeBundle(const platform::ZipReader& zip, const std::string& folder) {
    return unpack(zip, folder, classifyBundleEntry, false);
}

UnpackReport BundleUnpacker::unpackHeaders(const platform::ZipReader& zip, const std::string& folder) {
    return unpack(zip, folder, classifyHeaderEntry, false);
}

template <typename Classify>
UnpackReport BundleUnpacker::unpack(const platform::ZipReader& zip, const std::string& folder, Classify classify,
                                    bool toAssets) {
    UnpackReport report;
    const auto& entries = zip.entries();
    auto refuse = [&](const std::string& name, const std::string& why) {
        report.problems.push_back("bundle entry \"" + name + "\": " + why);
        log_.warn("location " + folder + ": " + report.problems.back());
    };
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const std::string& name = entries[index].name;
        if (!platform::isSafeRelativePath(name)) {
            refuse(name, "refused, the name could reach outside the cache folder");
            continue;
        }
        const BundleEntryPlan plan = classify(name);
        if (entries[index].isFolder || plan.rule == BundleRule::None) {
            ++report.ignored;
            continue;
        }
        std::string bytes;
        try {
            bytes = zip.read(index);
        } catch (const platform::ArchiveError& error) {
            refuse(name, error.what());
            continue;
        }
        const std::string path = folder + "/" + plan.cachePath;
        if (plan.isSigned) {
            nlohmann::json data = nlohmann::json::parse(bytes, nullptr, false);
            if (!data.is_object()) {
                refuse(name, "not a JSON object");
                continue;
            }
            if (!files_.wrightData(data, path)) {
                refuse(name, "could not be stored");
                continue;
            }
            if (toAssets && plan.toAssets)
                assets_.addJson(plan.assetName, std::make_shared<const nlohmann::json>(std::move(data)));
        } else {
            std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
            if (!files_.wrightByteArray(raw, path)) {
                refuse(name, "could not be stored");
                continue;
            }
            if (toAssets && plan.toAssets) assets_.enqueueBytes(plan.assetName, std::move(raw), plan.assetKind);
        }
        ++report.stored;
    }
    return report;
}

} // namespace internetServices
