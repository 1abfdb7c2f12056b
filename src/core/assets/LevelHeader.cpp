/*
 * Turns a level's header JSON into the paths to load, in two separate steps. resolveLevelHeader
 * picks which header applies, and headerFilesOf maps a header's entries to files through two rule
 * tables. Both read names through entryName, which gives none for a malformed entry. The disk is
 * reached only through the callbacks passed in.
 */
#include "core/assets/LevelHeader.h"

namespace core {

namespace {

// The `name` of header entry `key`, when it is an object with a text `name`.
std::optional<std::string> entryName(const nlohmann::json& header, const char* key) {
    if (!header.is_object()) return std::nullopt;
    const auto entry = header.find(key);
    if (entry == header.end() || !entry->is_object()) return std::nullopt;
    const auto name = entry->find("name");
    // The type is tested before the read because get<std::string>() throws on a value that is not
    // text.
    if (name == entry->end() || !name->is_string()) return std::nullopt;
    return name->get<std::string>();
}

// Ties a listed asset name to the header entry that names the file and the extension to add. Two
// rules may share a key: one "ps" name gives both a .png and a .pex.
struct FileRule {
    const char* assetName;
    const char* key;
    const char* extension;
};

constexpr FileRule kAlways[] = {
    {"h_background", "bgr", ".jpg"},
    {"h_progress", "progress", ".zip"},
    {"h_action", "action", ".zip"},
};
constexpr FileRule kWithParticles[] = {
    {"h_part", "ps", ".png"},
    {"h_pex", "ps", ".pex"},
};

// For location 3 and a `bgr` name of "sky", the h_background rule gives
// map/location_3/headers/sky.jpg. With null `problems` a missing name is skipped silently.
void addFile(std::vector<HeaderFile>& files, const nlohmann::json& header, int location, const FileRule& rule,
             std::vector<std::string>* problems) {
    if (auto name = entryName(header, rule.key)) {
        files.push_back({rule.assetName, headerFolder(location) + *name + rule.extension});
    } else if (problems) {
        problems->push_back(std::string("the header has no `name` text in `") + rule.key + "` for " +
                            rule.assetName);
    }
}

} // namespace

std::string headerFolder(int location) { return "map/location_" + std::to_string(location) + "/headers/"; }

std::string sharedHeaderSetPath(int location) { return headerFolder(location) + "headers"; }

// Repeats the key and extension of the h_background rule; change both together, or
// resolveLevelHeader tests a different file from the one loaded.
std::optional<std::string> backgroundFileOf(const nlohmann::json& header, int location) {
    auto name = entryName(header, "bgr");
    if (!name) return std::nullopt;
    return headerFolder(location) + *name + ".jpg";
}

nlohmann::json resolveLevelHeader(const nlohmann::json& own, int location, const FileExists& exists,
                                  const SharedHeaderSet& sharedSet) {
    if (auto background = backgroundFileOf(own, location); background && exists(*background)) return own;
    if (!own.is_object()) return own;
    const auto type = own.find("h_type");
    if (type == own.end()) return own;
    // Asked for only after the cheaper tests, so a level with its own background never fetches the
    // set. An empty callback counts as no set.
    const std::optional<nlohmann::json> set = sharedSet ? sharedSet() : std::nullopt;
    if (!set || !set->is_object()) return own;
    // The set is keyed by type; a level file may give the type as a number or as a text.
    const std::string key = type->is_string() ? type->get<std::string>() : type->dump();
    // dump() writes the number 3 as "3", so both forms of the type find the same key.
    const auto entry = set->find(key);
    if (entry == set->end() || !entry->is_object()) return own;
    return *entry;
}

std::vector<HeaderFile> headerFilesOf(const nlohmann::json& header, int location, std::vector<std::string>* problems) {
    std::vector<HeaderFile> files;
    for (const FileRule& rule : kAlways) addFile(files, header, location, rule, problems);
    // A header without `ps` is normal and adds no report, while a `ps` without a name text adds
    // two, one for each rule.
    if (header.is_object() && header.contains("ps"))
        for (const FileRule& rule : kWithParticles) addFile(files, header, location, rule, problems);
    return files;
}

} // namespace core
