#pragma once

#include <filesystem>
#include <string>

namespace devserver {

// The database key from the game's settings file ("databaseKey"), read with the game's settings
// reader. Throws std::runtime_error (or platform::SettingsError) naming the file and the fault,
// never the key itself.
std::string readDatabaseKey(const std::filesystem::path& settingsFile);

} // namespace devserver
