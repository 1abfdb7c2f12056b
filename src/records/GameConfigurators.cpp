/*
 * Builds the configurators with their names, defaults and checks, and loads them through
 * Utilities. Language works on ordered JSON while files and downloads use plain JSON, so its
 * tables are converted on the way in and out by dumping and parsing again.
 */
#include "records/GameConfigurators.h"

#include "records/DefaultTables.h"
#include "records/TableChecks.h"

namespace records {

namespace {

// Language keeps its table in insertion order; signed files hold plain JSON objects.
nlohmann::json plain(const nlohmann::ordered_json& table) { return nlohmann::json::parse(table.dump()); }
// Plain JSON objects keep their keys sorted, so the result has that sorted order, not the one the
// text was written in.
nlohmann::ordered_json ordered(const nlohmann::json& table) { return nlohmann::ordered_json::parse(table.dump()); }

std::string languageProblem(const nlohmann::json& table) { return Language::tableProblem(ordered(table)); }

} // namespace

GameConfigurators::GameConfigurators(const std::string& bucketUrl)
    : locations(std::string(kLocationsConfigurator), defaultMapData(bucketUrl), locationsTableProblem),
      balance(std::string(kBalanceConfigurator), defaultBalanceData(), balanceTableProblem),
      daily(std::string(kDailyConfigurator), defaultDailyBonusData(), dailyTableProblem) {}

void GameConfigurators::readData(const Utilities& files, const std::string& deviceLanguageCode) {
    locations.readData(files);
    balance.readData(files);
    daily.readData(files);
    const nlohmann::json stored =
        files.readData(plain(Language::builtInData()), "configurators/" + std::string(Language::configuratorName));
    language.readData(deviceLanguageCode, ordered(stored));
}

ConfiguratorHolder GameConfigurators::languageHolder() {
    // The functions capture this, so the holder must not outlive this object.
    return ConfiguratorHolder{[this] { return language.version(); },
                              [this](const nlohmann::json& table) {
                                  // The check runs first and short-circuits, so a refused table
                                  // does not reach updateData; false from either means it was not
                                  // taken.
                                  return languageProblem(table).empty() && language.updateData(ordered(table));
                              }};
}

} // namespace records
