/*
 * Walks an archive's entries once, gets a plan from a classify function for each entry that passes
 * the name check, and writes the bytes to the path in that plan, with the outcome collected in an
 * UnpackReport. The two public methods differ only in the classifier they pass to unpack(). A bad
 * entry adds a line to `problems` and the loop goes on; placeUnpacked later turns down a location
 * bundle whose report has such a line.
 */
#include "internetServices/location/BundleUnpacker.h"

#include <nlohmann/json.hpp>

#include "records/Utilities.h"
#include "internetServices/location/BundleEntry.h"
#include "platform/archive/ArchiveError.h"
#include "platform/archive/SafePath.h"
#include "platform/archive/ZipReader.h"
#include "platform/runtime/Log.h"

namespace internetServices {

BundleUnpacker::BundleUnpacker(const records::Utilities& files, platform::Log& log) : files_(files), log_(log) {}

UnpackReport BundleUnpacker::storeBundle(const platform::ZipReader& zip, const std::string& folder) {
    return unpack(zip, folder, classifyBundleEntry);
}

UnpackReport BundleUnpacker::unpackHeaders(const platform::ZipReader& zip, const std::string& folder) {
    // The plans' paths already begin with "headers/", so `folder` is the location's folder and not
    // its header folder.
    return unpack(zip, folder, classifyHeaderEntry);
}

template <typename Classify>
UnpackReport BundleUnpacker::unpack(const platform::ZipReader& zip, const std::string& folder, Classify classify) {
    UnpackReport report;
    const auto& entries = zip.entries();
    auto refuse = [&](const std::string& name, const std::string& why) {
        report.problems.push_back("bundle entry \"" + name + "\": " + why);
        log_.warn("location " + folder + ": " + report.problems.back());
    };
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const std::string& name = entries[index].name;
        // Checked before classify, since cachePath is built from this name and is appended to
        // `folder` below.
        if (!platform::isSafeRelativePath(name)) {
            refuse(name, "refused, the name could reach outside the cache folder");
            continue;
        }
        const BundleEntryPlan plan = classify(name);
        // Ignored entries are counted but are no problem, so unknown extras do not get a bundle
        // refused.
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
            // With exceptions off, broken text yields a discarded value, which is not an object,
            // so the one test below covers both bad syntax and a wrong type.
            nlohmann::json data = nlohmann::json::parse(bytes, nullptr, false);
            if (!data.is_object()) {
                refuse(name, "not a JSON object");
                continue;
            }
            if (!files_.wrightData(data, path, platform::Durability::Deferred)) {
                refuse(name, "could not be stored");
                continue;
            }
        } else if (!files_.wrightByteArray(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), path,
                                           platform::Durability::Deferred)) {
            refuse(name, "could not be stored");
            continue;
        }
        ++report.stored;
    }
    // One sync for the whole bundle instead of one a file: the caller marks the folder whole only
    // after this, so a power loss before it leaves a folder that is never taken as a cache.
    if (report.stored > 0 && !files_.syncWrites(folder)) report.problems.push_back("the stored files could not be synced");
    return report;
}

} // namespace internetServices
