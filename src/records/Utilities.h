#pragma once

// The game's local files: signed JSON data files (a JSON object kept as an HS256 web token under
// the local file key, used only when its signature matches), raw bytes and PNG pictures, all in
// the private storage folder; and the online version check of one configurator.
//
// The game root owns one instance. Reads and writes are synchronous; writes are atomic (the
// storage folder writes a temporary file and renames it), so a kill mid-write leaves the old file
// or the new one, never a torn one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/AtomicFile.h"

namespace platform {
class FileRoot;
class Log;
struct Settings;
} // namespace platform

namespace records {

// The request function as the version check needs it: a GET without token or body whose text
// answer is handed on. A failed request calls `onError` when one is given.
class TextRequests {
public:
    virtual ~TextRequests() = default;
    virtual void getText(const std::string& url, std::function<void(const std::string& answer)> onAnswer,
                         std::function<void()> onError = {}) = 0;
};

// What the version check needs of the table's holder: its current version, and a way to replace
// the table in memory (false when the holder refuses the table).
struct ConfiguratorHolder {
    std::function<double()> version;
    std::function<bool(const nlohmann::json& table)> replace;
};

// A decoded picture: width * height * 4 bytes, RGBA rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

class Utilities {
public:
    // `folder` is the private storage folder; both it and `log` must outlive this object.
    Utilities(const platform::FileRoot& folder, std::string localFileKey, platform::Log& log);

    // The version check reaches the backend through these; until set, it does nothing.
    void setRequests(TextRequests* requests, const platform::Settings* settings);

    // Writes `data` (a JSON object) as a signed data file at `name`, replacing any file whole.
    // False (with a log line) when it is not an object or cannot be written.
    // `Deferred` leaves the sync to syncWrites (a batch of files, see platform::Durability).
    bool wrightData(const nlohmann::json& data, std::string_view name,
                    platform::Durability durability = platform::Durability::Synced) const;

    // The stored object, or `defaultData`:
    // - no file: the default is written there and returned;
    // - a stored configurator ("configurators/..." holding a `v`) whose `v` is not above the
    //   default's `v`: the default, and the file stays as it is;
    // - a file that is not a valid signed object: it is kept aside under a new name
    //   ("<name>.rejected-<n>"), the default is written in its place and returned, so the game
    //   starts with defaults rather than not at all.
    nlohmann::json readData(const nlohmann::json& defaultData, std::string_view name) const;
    // The stored object when `name` holds a valid signed object; nothing otherwise. Reads only:
    // writes nothing, keeps nothing aside, logs nothing.
    std::optional<nlohmann::json> readVerified(std::string_view name) const;
    bool exists(std::string_view name) const;

    // Encodes the picture as PNG and writes it.
    bool wrightImage(const RgbaImage& image, std::string_view name) const;
    // Writes encoded picture bytes as they are.
    bool wrightImage(const std::vector<std::uint8_t>& encoded, std::string_view name) const;
    // Writes bytes as they are (entries of location bundles).
    bool wrightByteArray(const std::vector<std::uint8_t>& bytes, std::string_view name,
                         platform::Durability durability = platform::Durability::Synced) const;
    // Makes the files under `folder` durable (after Deferred writes); false (with a log line) when
    // the sync fails.
    bool syncWrites(std::string_view folder) const;

    // Online version check of one configurator: reads "configuratorsVersions/<serverVersionName>";
    // when it is above the holder's version, downloads "configurators/<name>" from the bucket,
    // replaces the holder's table at once, stores it signed as "configurators/<name>", then calls
    // `after`. An equal, lower, absent or non-numeric version calls `after` straight away. A
    // downloaded table that is not a JSON object with a numeric `v` (or that the holder refuses)
    // is not taken: the current table stays, nothing is stored, and `after` runs so start-up goes
    // on with the table in force. With `onError` given, a failed request, an unreadable listed
    // version and a refused table call `onError` instead of `after` (the caller tries again later).
    void checkDataVersion(ConfiguratorHolder holder, const std::string& name, const std::string& serverVersionName,
                          std::function<void()> after = {}, std::function<void()> onError = {});

    // Whether a file name is that of a rejected file kept aside ("<name>.rejected-<n>"): such a
    // copy is kept for a person to look at, never read as data.
    static bool isKeptAsideCopy(std::string_view fileName);

    // The file that a rejected file at `name` was last kept aside as ("" when none this run).
    const std::string& lastRejectedCopy() const { return lastRejected_; }

private:
    void keepAside(std::string_view name, const std::string& content, const std::string& reason) const;
    void takeDownloadedTable(const ConfiguratorHolder& holder, const std::string& name, const std::string& answer,
                             const std::function<void()>& after, const std::function<void()>& onError);

    const platform::FileRoot& folder_;
    std::string key_;
    platform::Log& log_;
    TextRequests* requests_ = nullptr;
    const platform::Settings* settings_ = nullptr;
    mutable std::string lastRejected_;
};

} // namespace records
