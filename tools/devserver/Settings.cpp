#include "Settings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace devserver {

std::string readDatabaseKey(const std::filesystem::path& settingsFile) {
    std::ifstream in(settingsFile, std::ios::binary);
    if (!in) throw std::runtime_error(settingsFile.string() + ": cannot open the settings file");
    std::ostringstream text;
    text << in.rdbuf();
    auto settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        throw std::runtime_error(settingsFile.string() + ": settings are not a JSON object");
    }
    auto key = settings.find("databaseKey");
    if (key == settings.end() || !key->is_string() || key->get<std::string>().empty()) {
        throw std::runtime_error(settingsFile.string() + ": \"databaseKey\" is missing or not a text");
    }
    return key->get<std::string>();
}

} // namespace devserver
