#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class Log;

// A settings file that cannot be used: malformed JSON, a key of the wrong type.
// The message names the file and the key.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The backend addresses and keys, read from one JSON settings file (the dev
// server reads the same file). Every key is optional; a missing one stays empty.
struct Settings {
    std::string databaseUrl; // database REST base: node paths are appended as "/<path>.json"
    std::string bucketUrl;   // storage bucket base: objects at "/o/<url-encoded name>?alt=media"
    std::string webUrl;      // web endpoints: POST "/lvl" and "/score"
    std::string probeUrl;    // connectivity probe
    std::string storePage;   // the application's store page
    std::string socialAppId;
    std::string graphUrl;      // the social network's graph and dialog host ("/v2.8/..." appended)
    std::string communityPage; // the game's community page on the social network
    std::string storePublicKey; // the store billing's public key (one line of Base64); not a secret
    std::string localFileKey; // signs the files in the private folder
    std::string databaseKey;  // signs the auth tokens of database requests

    // Reads the file. A missing file gives the defaults and a note in the log;
    // a file that cannot be read or parsed, or a key of the wrong type, throws
    // SettingsError. Both keys are registered with the log as secrets.
    static Settings load(const std::filesystem::path& file, Log& log);
    // Parses settings text; `source` names it in error messages.
    static Settings parse(std::string_view json, const std::string& source);

    std::string toJson() const;

    // Keys are 40 letters and digits.
    static bool isWellFormedKey(std::string_view key);

    // Addresses built the way the backend expects them.
    std::string databaseNodeUrl(std::string_view nodePath) const; // databaseUrl + "/" + path + ".json"
    std::string bucketObjectUrl(std::string_view objectName) const; // encodes the name: "/" becomes "%2F"
    std::string bucketMediaUrl(std::string_view encodedName) const;  // for names given already encoded
    std::string webEndpointUrl(std::string_view endpoint) const;    // webUrl + "/" + endpoint
};

// Percent-encodes everything except unreserved characters (RFC 3986), so "/"
// becomes "%2F" as storage buckets expect in object names.
std::string urlEncode(std::string_view text);

} // namespace platform
