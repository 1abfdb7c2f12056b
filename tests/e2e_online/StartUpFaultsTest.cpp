// The online start-up under the dev server's fault switches, one start-up request at a time: the
// real Server, Location and location asset set over the real HTTP client, against a dev server
// whose bucket lists a second location and serves its bundle. Only the map's drawing is left out:
// a built map is counted.
#include "DevServerProcess.h"
#include "OnlineRig.h"

#include "internetServices/location/CachePaths.h"
#include "internetServices/location/Location.h"
#include "platform/archive/ZipWriter.h"
#include "platform/assets/AssetStore.h"
#include "platform/runtime/BackgroundWork.h"
#include "records/DefaultTables.h"

#include <gtest/gtest.h>

using nlohmann::json;
using records::testing::databaseKey;
using records::testing::OnlineRig;
using records::testing::TempFolder;

namespace {

struct FaultCase {
    const char* name;
    const char* fault;   // the switch, as POST /admin/fault takes it
    bool mapWhileFaulty; // a map stands before the fault is cleared (the stored location serves)
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.fault; }

std::string bundleOf(int firstLevel) {
    platform::ZipWriter zip;
    for (int level : {firstLevel, firstLevel + 9})
        zip.add("level_" + std::to_string(level), json{{"level", {{"moves", 20 + level}}}}.dump());
    zip.add("comics", R"({"en": [""], "ru": [""]})");
    return zip.toBytes();
}

// The bucket's table: location 0 as built in, and a second location served by the bucket.
json bucketTable(const std::string& bucketUrl) {
    json table = records::defaultMapData(bucketUrl);
    json second = table["data"][0];
    second["name"] = "HARBOUR";
    second["linc"] = bucketUrl + "/o/locations%2Flocation_1.zip?alt=media";
    second["icon"] = bucketUrl + "/o/icons%2Ficon_1.png?alt=media";
    second["headers"] = bucketUrl + "/o/headers%2Fheaders_1.zip?alt=media";
    table["data"].push_back(second);
    table["v"] = 3;
    return table;
}

class StartUpUnderFault : public ::testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(e2e::DevServerProcess::executable())) GTEST_SKIP() << "devserver is not built";
        devserver.start();
        const std::string bucketUrl = "http://127.0.0.1:" + std::to_string(devserver.port()) + "/bucket";
        devserver.putObject("configurators/locations", bucketTable(bucketUrl).dump());
        devserver.putObject("locations/location_1.zip", bundleOf(51));
        ASSERT_TRUE(devserver.adminPut("configuratorsVersions/locations", "3"));
        ASSERT_TRUE(platform::FileRoot(package.path(), false).write(internetServices::kPackagedBundle, bundleOf(1)));
    }

    // A desktop start of a player whose next level is 60, on location 1, never cached.
    void launch() {
        rig.useBackend(devserver.port());
        ASSERT_TRUE(devserver.setClock(rig.clock.wallMillis()));
        internetServices::ServerOptions desktop;
        desktop.probeSeconds = 1;
        rig.build(desktop);
        ASSERT_TRUE(rig.files->wrightData({{"lvlInfo", {{"maxLvl", 60}}}}, "configurators/user"));
        location = std::make_unique<internetServices::Location>(
            internetServices::LocationWorld{*rig.root, packageRoot, *rig.files, assets, rig.log, rig.tables->locations,
                                            rig.user->userData, rig.settings.bucketUrl, unpacks},
            internetServices::LocationHooks{{}, [this] { ++builds; }});
        location->setRequests(rig.server.get());
        rig.stepLog.realLoad = [this] { location->ensureLoaded(!rig.stepLog.mapForemost); };
        rig.eachFrame = [this] {
            unpacks.finishAll();
            assets.advance();
        };
        rig.server->start();
    }

    // The next online report: the probe fails until the game has seen the drop, then answers.
    void dropAndReconnect() {
        ASSERT_TRUE(devserver.fault(R"({"prefix":"/probe","kind":"status","status":503})"));
        ASSERT_TRUE(rig.pumpUntil([&] { return !rig.server->online; }));
        ASSERT_TRUE(devserver.clearFaults());
        ASSERT_TRUE(rig.pumpUntil([&] { return rig.server->online; }));
    }

    TempFolder world;
    TempFolder package;
    platform::FileRoot packageRoot{package.path(), true};
    e2e::DevServerProcess devserver{world.path() / "server", databaseKey};
    OnlineRig rig;
    platform::AssetStore assets{rig.log};
    platform::BackgroundWork unpacks;
    std::unique_ptr<internetServices::Location> location;
    int builds = 0;
};

TEST_P(StartUpUnderFault, TheMapArrivesWithinOneRetryAfterTheFaultIsClearedAndNothingIsLost) {
    const FaultCase& c = GetParam();
    ASSERT_TRUE(devserver.fault(c.fault));
    launch();
    ASSERT_TRUE(rig.pumpUntil([&] { return rig.stepLog.locationLoads > 0; }));
    ASSERT_TRUE(rig.settle(3));
    EXPECT_EQ(location->hasMap(), c.mapWhileFaulty);
    EXPECT_FALSE(location->isLoading()) << "no load is left hanging";

    ASSERT_TRUE(devserver.clearFaults());
    dropAndReconnect();
    ASSERT_TRUE(rig.settle(3));
    EXPECT_TRUE(location->hasMap());
    EXPECT_GE(builds, 1);
    EXPECT_EQ(rig.storedFile("configurators/locations").value("v", 0), 3) << "the table was checked again";
    const json record = rig.storedFile("configurators/user");
    ASSERT_TRUE(record.is_object()) << "the record still verifies";
    EXPECT_EQ(record["lvlInfo"]["maxLvl"], 60);
    // A map built from the stored table while the bucket's could not be had moves to the
    // player's location once the bucket's table is in.
    EXPECT_EQ(location->currentPart, 1);
    EXPECT_TRUE(location->hasCacheFolder(1));
    EXPECT_TRUE(assets.getJson("level_60"));
    // Nothing half-unpacked is left beside the cache.
    EXPECT_FALSE(rig.root->exists(internetServices::unpackingFolder(1)));
}

INSTANTIATE_TEST_SUITE_P(
    EachStartUpRequest, StartUpUnderFault,
    ::testing::Values(
        FaultCase{"VersionStatus", R"({"prefix":"/db/v.json","kind":"status","status":500})", true},
        FaultCase{"VersionHang", R"({"prefix":"/db/v.json","kind":"hang","delayMs":300})", true},
        FaultCase{"VersionGarbage", R"({"prefix":"/db/v.json","kind":"garbage"})", true},
        FaultCase{"VersionSlow", R"({"prefix":"/db/v.json","kind":"slow","delayMs":200})", true},
        FaultCase{"TableVersionStatus", R"({"prefix":"/db/configuratorsVersions/locations","kind":"status"})", true},
        FaultCase{"TableVersionHang", R"({"prefix":"/db/configuratorsVersions/locations","kind":"hang","delayMs":300})",
                  true},
        FaultCase{"TableVersionGarbage", R"({"prefix":"/db/configuratorsVersions/locations","kind":"garbage"})", true},
        FaultCase{"TableStatus", R"({"prefix":"/bucket/o/configurators%2Flocations","kind":"status","status":503})",
                  true},
        FaultCase{"TableHang", R"({"prefix":"/bucket/o/configurators%2Flocations","kind":"hang","delayMs":300})", true},
        FaultCase{"TableGarbage", R"({"prefix":"/bucket/o/configurators%2Flocations","kind":"garbage"})", true},
        FaultCase{"BundleStatus", R"({"prefix":"/bucket/o/locations%2Flocation_1.zip","kind":"status"})", false},
        FaultCase{"BundleHang", R"({"prefix":"/bucket/o/locations%2Flocation_1.zip","kind":"hang","delayMs":300})",
                  false},
        FaultCase{"BundleGarbage", R"({"prefix":"/bucket/o/locations%2Flocation_1.zip","kind":"garbage"})", false},
        FaultCase{"BundleSlow", R"({"prefix":"/bucket/o/locations%2Flocation_1.zip","kind":"slow","delayMs":200})",
                  true}),
    [](const ::testing::TestParamInfo<FaultCase>& tested) { return std::string(tested.param.name); });

} // namespace
