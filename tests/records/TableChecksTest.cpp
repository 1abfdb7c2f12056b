// What a downloaded locations or balance table must look like before it replaces the one in
// force: a broken one is refused, whether it arrives by download or sits in the stored file.

#include <gtest/gtest.h>

#include "RecordsFixtures.h"
#include "records/Configurator.h"
#include "records/DefaultTables.h"
#include "records/GameConfigurators.h"
#include "records/TableChecks.h"

using nlohmann::json;

namespace {

TEST(LocationsTable, ShapeAndBoundsAreCheckedEntryByEntry) {
    const json good = records::defaultMapData("http://bucket.test");
    EXPECT_EQ(records::locationsTableProblem(good), "");
    const char* const broken[] = {
        R"([{"op":"remove","path":"/data"}])",
        R"([{"op":"replace","path":"/data","value":[]}])",
        R"([{"op":"replace","path":"/data/0","value":7}])",
        R"([{"op":"remove","path":"/data/0/linc"}])",
        R"([{"op":"replace","path":"/data/0/icon","value":5}])",
        R"([{"op":"replace","path":"/data/0/v","value":"1"}])",
        R"([{"op":"add","path":"/data/0/levelsCoordinates/-","value":"100x100"}])", // 51 buttons
        R"([{"op":"remove","path":"/data/0/levelsCoordinates/49"}])",                // 49 buttons
        R"([{"op":"replace","path":"/data/0/levelsCoordinates/3","value":"100-100"}])",
        R"([{"op":"replace","path":"/data/0/levelsCoordinates/3","value":"x100"}])",
        R"([{"op":"replace","path":"/data/0/levelsCoordinates/3","value":[100,100]}])",
        R"([{"op":"replace","path":"/data/0/gafs","value":"car1_366x1592"}])",
        R"([{"op":"replace","path":"/data/0/particles/0","value":3}])",
    };
    for (const char* patch : broken) EXPECT_NE(records::locationsTableProblem(good.patch(json::parse(patch))), "") << patch;
    EXPECT_NE(records::locationsTableProblem(json{{"v", 9}}), "") << "an object with a numeric v alone";
}

TEST(BalanceTable, PriceRowsNeedAPriceAndAnAmountAboveZero) {
    const json good = records::defaultBalanceData();
    EXPECT_EQ(records::balanceTableProblem(good), "");
    const char* const broken[] = {
        R"([{"op":"replace","path":"/prem_game/0/give","value":-9}])",          // a price that pays
        R"([{"op":"replace","path":"/prem_energyUnlimitTime/0/get","value":0}])", // 0 hours for gold
        R"([{"op":"replace","path":"/game_keys/1/give","value":"200"}])",
        R"([{"op":"remove","path":"/prem_step/0/get"}])",
        R"([{"op":"replace","path":"/prem_energyCoins","value":[]}])",
        R"([{"op":"remove","path":"/prem_game"}])",
        R"([{"op":"replace","path":"/game_boosterPack/2/give","value":0}])",
        R"([{"op":"replace","path":"/game_heroUp/1","value":-1}])",
        R"([{"op":"remove","path":"/game_heroUp"}])",
    };
    for (const char* patch : broken) EXPECT_NE(records::balanceTableProblem(good.patch(json::parse(patch))), "") << patch;
}

// The table that bricked every start: stored as the locations table, it is refused at read and
// the built-in one serves; downloaded, it is neither taken nor stored.
TEST(LocationsTable, ABrokenTableNeitherReplacesNorOutlivesTheOneInForce) {
    records::testing::FilesFixture fixture;
    records::GameConfigurators tables("http://bucket.test");
    ASSERT_TRUE(fixture.files.wrightData(json{{"v", 9}}, "configurators/locations"));
    tables.readData(fixture.files, "en");
    EXPECT_EQ(tables.locations.data(), tables.locations.builtIn());

    json tooMany = tables.locations.builtIn();
    tooMany["v"] = 10;
    tooMany["data"][0]["levelsCoordinates"].push_back("10x10");
    EXPECT_FALSE(tables.locations.replace(tooMany));
    EXPECT_FALSE(tables.locations.replace(json{{"v", 11}}));
    EXPECT_EQ(tables.locations.data(), tables.locations.builtIn());
}

} // namespace
