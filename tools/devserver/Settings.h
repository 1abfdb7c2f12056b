#pragma once

#include <filesystem>
#include <string>

namespace devserver {

// The database key from the game's settings file ("databaseKey"); the other settings are the
// game's own. Throws std::runtime_error naming the file and the fault, never the key itself.
std::string readDatabaseKey(const std::filesystem::path& settingsFile);

} // namespace devserver
