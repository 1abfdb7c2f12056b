#pragma once

// The game's four configurators, owned by the game root and read once at start-up. The language
// table is held by Language (which merges stored texts over its built-in ones); the other three
// are plain Configurators that their features read.

#include <string>

#include "records/Language.h"
#include "records/Utilities.h"
#include "records/Configurator.h"

namespace records {

class GameConfigurators {
public:
    // `bucketUrl` gives the built-in locations table its bundle addresses.
    explicit GameConfigurators(const std::string& bucketUrl);

    Configurator locations; // `mapData`
    Configurator balance;   // `balanceData`
    Configurator daily;     // `dailyBonusData`
    Language language;      // `languageData`

    // Reads the locations, balance, daily-reward and language tables in that order (each file is
    // written with its default when absent); the language read also picks the device's texts.
    void readData(const Utilities& files, const std::string& deviceLanguageCode);

    // A holder for the version check of the language table: a downloaded table goes through
    // Language::updateData, so the texts are picked again at once.
    ConfiguratorHolder languageHolder();
};

} // namespace records
