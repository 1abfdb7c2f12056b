#include "Settings.h"

#include "platform/runtime/Settings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace devserver {

std::string readDatabaseKey(const std::filesystem::path& settingsFile) {
    std::ifstream in(settingsFile, std::ios::binary);
    if (!in) throw std::runtime_error(settingsFile.string() + ": cannot open the settings file");
    std::ostringstream text;
    text << in.rdbuf();
    // The game's own reader, so both sides accept and refuse the same files.
    const platform::Settings settings = platform::Settings::parse(text.str(), settingsFile.string());
    if (settings.databaseKey.empty()) {
        throw std::runtime_error(settingsFile.string() + ": \"databaseKey\" is missing");
    }
    return settings.databaseKey;
}

} // namespace devserver
