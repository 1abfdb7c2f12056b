/*
 * Keeps JSON objects in a folder as HS256-signed tokens, writes pictures and raw bytes there
 * unsigned, and replaces configurators with newer ones from the backend. Reading a signed file
 * with readData ends in a usable object: a file that fails the check is copied aside, and the
 * caller's default takes its place. An update runs in two requests, first the listed version and
 * then the table, and an accepted table goes to the holder before it is written to the folder.
 * setRequests has to come before checkDataVersion, which otherwise does nothing.
 */
#include "records/Utilities.h"

#include "records/ConfiguratorRules.h"
#include "platform/crypto/WebToken.h"
#include "platform/display/PngCodec.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

#include <stdexcept>

namespace records {

using nlohmann::json;

namespace {

// Copies beyond this many replace the last one, so a file that keeps failing cannot fill the disk.
constexpr int kMaxRejectedCopies = 20;
// The mark between a kept-aside file's name and its number.
constexpr std::string_view kRejectedMark = ".rejected-";

// Used both for the object's path in the bucket and for the local file, so the two names stay the
// same.
std::string configuratorFile(const std::string& name) { return "configurators/" + name; }

} // namespace

Utilities::Utilities(const platform::FileRoot& folder, std::string localFileKey, platform::Log& log)
    : folder_(folder), key_(std::move(localFileKey)), log_(log) {}

void Utilities::setRequests(TextRequests* requests, const platform::Settings* settings) {
    requests_ = requests;
    settings_ = settings;
}

bool Utilities::wrightData(const json& data, std::string_view name, platform::Durability durability) const {
    // readData rejects a token whose content is not an object, so such content is stopped before
    // it can replace a good file.
    if (!data.is_object()) {
        log_.error("signed file " + std::string(name) + ": not written, the content is a JSON " + data.type_name() +
                   ", not an object");
        return false;
    }
    const platform::StorageStatus written = folder_.write(name, platform::encodeHs256Token(data, key_), durability);
    if (!written) log_.error("signed file not written: " + written.error());
    return written.ok();
}

json Utilities::readData(const json& defaultData, std::string_view name) const {
    if (!folder_.exists(name)) {
        wrightData(defaultData, name);
        return defaultData;
    }
    const auto text = folder_.readText(name);
    // A failed read leaves the file as it is: its content was never seen, so there would be
    // nothing to keep aside before overwriting it.
    if (!text) {
        log_.error("signed file unreadable, using the default: " + text.error());
        return defaultData;
    }
    const platform::VerifiedToken token = platform::verifyHs256Token(*text, key_);
    if (!token) {
        // The copy has to be made first, because wrightData overwrites the same name.
        keepAside(name, *text, token.reason);
        wrightData(defaultData, name);
        return defaultData;
    }
    if (!token.payload->is_object()) {
        keepAside(name, *text, "the content is not a JSON object");
        wrightData(defaultData, name);
        return defaultData;
    }
    if (defaultWinsOverStored(*token.payload, defaultData, name)) return defaultData;
    return *token.payload;
}

// The reading without side effects: no default is written, no copy is kept aside and nothing is
// logged here, and every failure gives the same empty answer.
std::optional<json> Utilities::readVerified(std::string_view name) const {
    if (!folder_.exists(name)) return std::nullopt;
    const auto text = folder_.readText(name);
    if (!text) return std::nullopt;
    const platform::VerifiedToken token = platform::verifyHs256Token(*text, key_);
    if (!token || !token.payload->is_object()) return std::nullopt;
    return *token.payload;
}

bool Utilities::exists(std::string_view name) const { return folder_.exists(name); }

bool Utilities::isKeptAsideCopy(std::string_view fileName) {
    return fileName.find(kRejectedMark) != std::string_view::npos;
}

void Utilities::keepAside(std::string_view name, const std::string& content, const std::string& reason) const {
    std::string copy;
    // Takes the first free number: with copies 1 and 2 present, the third is written. When all
    // twenty exist the loop ends with copy still naming number 20, which is then overwritten.
    for (int n = 1; n <= kMaxRejectedCopies; ++n) {
        copy = std::string(name) + std::string(kRejectedMark) + std::to_string(n);
        if (!folder_.exists(copy)) break;
    }
    const platform::StorageStatus kept = folder_.write(copy, content);
    log_.warn("signed file " + std::string(name) + " rejected (" + reason + "); " +
              (kept ? "kept aside as " + copy : "could not keep it aside: " + kept.error()) + "; using the default");
    // Emptied when the copy failed, so it does not go on naming an earlier one.
    lastRejected_ = kept ? copy : std::string();
}

bool Utilities::wrightImage(const RgbaImage& image, std::string_view name) const {
    std::vector<std::uint8_t> png;
    try {
        // A failure in the encoder arrives as an exception and is turned into a logged false here,
        // like the storage failures.
        png = platform::encodePng(image.width, image.height, image.pixels);
    } catch (const std::exception& e) {
        log_.error("picture " + std::string(name) + " not written: " + e.what());
        return false;
    }
    return wrightByteArray(png, name);
}

bool Utilities::wrightImage(const std::vector<std::uint8_t>& encoded, std::string_view name) const {
    return wrightByteArray(encoded, name);
}

bool Utilities::wrightByteArray(const std::vector<std::uint8_t>& bytes, std::string_view name,
                                platform::Durability durability) const {
    const platform::StorageStatus written = folder_.write(name, bytes, durability);
    if (!written) log_.error("file not written: " + written.error());
    return written.ok();
}

bool Utilities::syncWrites(std::string_view folder) const {
    const platform::StorageStatus synced = folder_.syncWrites(folder);
    if (!synced) log_.error("files not made durable: " + synced.error());
    return synced.ok();
}

void Utilities::checkDataVersion(ConfiguratorHolder holder, const std::string& name,
                                 const std::string& serverVersionName, std::function<void()> after,
                                 std::function<void()> onError) {
    // Without both pointers neither callback is run, so a caller must not wait for one.
    if (!requests_ || !settings_) return;
    const std::string versionUrl = settings_->databaseNodeUrl("configuratorsVersions/" + serverVersionName);
    // The callbacks capture this, so the object has to outlive the requests it starts.
    requests_->getText(
        versionUrl,
        [this, holder = std::move(holder), name, after = std::move(after), onError](const std::string& listed) {
            // An answer that is no JSON at all came from something other than the backend.
            if (onError && json::parse(listed, nullptr, false).is_discarded()) {
                log_.warn("the listed version of configurator " + name + " is unreadable");
                onError();
                return;
            }
            // The holder is asked for its version when the answer arrives, so a table it took in
            // the meantime counts.
            if (!isListedVersionNewer(holder.version(), listed)) {
                if (after) after();
                return;
            }
            const std::string objectUrl = settings_->bucketObjectUrl(configuratorFile(name));
            requests_->getText(
                objectUrl,
                [this, holder, name, after, onError](const std::string& table) {
                    takeDownloadedTable(holder, name, table, after, onError);
                },
                onError);
        },
        onError);
}

void Utilities::takeDownloadedTable(const ConfiguratorHolder& holder, const std::string& name,
                                    const std::string& answer, const std::function<void()>& after,
                                    const std::function<void()>& onError) {
    // With exceptions switched off, a parse failure gives a discarded value, which the next line
    // has to test before anything else looks at the table.
    const json table = json::parse(answer, nullptr, false);
    std::string problem = table.is_discarded() ? "not JSON" : configuratorProblem(table);
    // The holder sees only a table that passed the general check, and it has the last word.
    if (problem.empty() && !holder.replace(table)) problem = "its holder refused it";
    if (!problem.empty()) {
        log_.warn("downloaded configurator " + name + " refused (" + problem + "); keeping the table in force");
        // The caller that can try again hears of the refusal; the others go on with the table in force.
        if (onError) {
            onError();
            return;
        }
    } else {
        // Written only after the holder has accepted the table, so a refused download leaves the
        // stored file alone. If the write fails, wrightData logs it and after still runs, with the
        // new table in force.
        wrightData(table, configuratorFile(name));
    }
    if (after) after();
}

} // namespace records
