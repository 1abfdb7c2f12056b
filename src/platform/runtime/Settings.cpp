/*
 * Turns JSON text into Settings and back through one table of keys and members that parse and
 * toJson both walk. load reads the file, passes its text to parse and then registers the two
 * signing keys with the log. The address builders trim the slashes where base and path meet, so
 * settings may be written with or without them.
 */
#include "platform/runtime/Settings.h"

#include "platform/runtime/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

// Ties a JSON key to a pointer to the member that holds its value.
struct Field {
    const char* key;
    std::string Settings::*member;
};

// A setting left out of this table is neither read by parse nor written by toJson. Keys in the
// JSON that are not listed here are ignored.
constexpr Field kFields[] = {
    {"databaseUrl", &Settings::databaseUrl}, {"bucketUrl", &Settings::bucketUrl},
    {"webUrl", &Settings::webUrl},           {"probeUrl", &Settings::probeUrl},
    {"storePage", &Settings::storePage},     {"socialAppId", &Settings::socialAppId},
    {"graphUrl", &Settings::graphUrl},       {"communityPage", &Settings::communityPage},
    {"storePublicKey", &Settings::storePublicKey},
    {"localFileKey", &Settings::localFileKey}, {"databaseKey", &Settings::databaseKey},
};

// Drops every slash at the end, not just one: "base//" becomes "base".
std::string withoutTrailingSlash(std::string_view base) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return std::string(base);
}

std::string withoutLeadingSlash(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return std::string(path);
}

// The parser quotes the text it read last, which may be a key: keep only the
// position and the reason.
std::string withoutLastRead(std::string message) {
    const std::size_t at = message.find("; last read");
    if (at != std::string::npos) message.erase(at);
    return message;
}

} // namespace

Settings Settings::parse(std::string_view json, const std::string& source) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        throw SettingsError("settings " + source + ": malformed JSON: " + withoutLastRead(e.what()));
    }
    // find on a JSON value that is not an object finds nothing, so without this check an array
    // would pass as settings with every field empty.
    if (!doc.is_object()) throw SettingsError("settings " + source + ": the top level must be a JSON object");
    Settings settings;
    for (const Field& field : kFields) {
        const auto it = doc.find(field.key);
        // A null counts as a missing key and leaves the member empty.
        if (it == doc.end() || it->is_null()) continue;
        if (!it->is_string())
            throw SettingsError("settings " + source + ": \"" + field.key + "\" must be a string, not " +
                                it->type_name());
        settings.*field.member = it->get<std::string>();
    }
    for (const char* key : {"localFileKey", "databaseKey"}) {
        // The first letter tells the two keys apart, so a name added to this list needs its own
        // case here; otherwise it would be checked against the wrong member.
        const std::string& value = key[0] == 'l' ? settings.localFileKey : settings.databaseKey;
        // An empty key is accepted because every setting is optional. The message names the key
        // but leaves out its value.
        if (!value.empty() && !isWellFormedKey(value))
            throw SettingsError("settings " + source + ": \"" + key + "\" must be 40 letters and digits");
    }
    return settings;
}

Settings Settings::load(const fs::path& file, Log& log) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        log.info("settings " + file.string() + " not found: no backend addresses, playing offline");
        return Settings{};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SettingsError("settings " + file.string() + ": cannot open for reading");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Settings settings = parse(text, file.string());
    // addSecret ignores an empty string, so an unset key needs no check here.
    log.addSecret(settings.localFileKey);
    log.addSecret(settings.databaseKey);
    return settings;
}

std::string Settings::toJson() const {
    nlohmann::json doc = nlohmann::json::object();
    // Unset members are written as empty strings, which parse reads back as unset.
    for (const Field& field : kFields) doc[field.key] = this->*field.member;
    return doc.dump(2) + "\n";
}

bool Settings::isWellFormedKey(std::string_view key) {
    if (key.size() != 40) return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// The base "db/" and the node "/a/b" give "db/a/b.json". The path is not percent-encoded, so its
// inner slashes still separate nodes.
std::string Settings::databaseNodeUrl(std::string_view nodePath) const {
    return withoutTrailingSlash(databaseUrl) + "/" + withoutLeadingSlash(nodePath) + ".json";
}

std::string Settings::bucketObjectUrl(std::string_view objectName) const {
    return withoutTrailingSlash(bucketUrl) + "/o/" + urlEncode(objectName) + "?alt=media";
}

// Encoding such a name again would turn the "%" of "%2F" into "%25" and ask for another object.
std::string Settings::bucketMediaUrl(std::string_view encodedName) const {
    return withoutTrailingSlash(bucketUrl) + "/o/" + std::string(encodedName) + "?alt=media";
}

std::string Settings::webEndpointUrl(std::string_view endpoint) const {
    return withoutTrailingSlash(webUrl) + "/" + withoutLeadingSlash(endpoint);
}

std::string urlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // As a signed char, a byte above 127 could be negative and index kHex out of range. The
        // byte 0xC3 gives 12 and 3, written as "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace platform
