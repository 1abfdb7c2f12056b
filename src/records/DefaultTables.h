#pragma once

// The built-in defaults of the game's configurators, as the game ships them. The features that
// own the tables (the locations table, the balance table, the daily rewards) read them through a
// Configurator; the language table's default lives with Language.

#include <string_view>

#include <nlohmann/json.hpp>

namespace records {

// Configurator names: each is the file name under "configurators/", the storage object's name and
// the version node's name.
inline constexpr std::string_view kLocationsConfigurator = "locations";
inline constexpr std::string_view kBalanceConfigurator = "balance";
inline constexpr std::string_view kDailyConfigurator = "daily";

// `mapData`: version 2 and the first location. Its bundle, icon and header bundle are bucket
// media addresses under `bucketUrl`.
nlohmann::json defaultMapData(std::string_view bucketUrl);

// `defaultBalanceData`: version 0 with every price, exchange row, ad quota and the mystery-box draw.
nlohmann::json defaultBalanceData();

// `defaultDailyBonusData`: version 0 and the 22 reward codes of the three-week streak.
nlohmann::json defaultDailyBonusData();

} // namespace records
