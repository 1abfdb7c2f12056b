// The game itself (the chainpaw program, headless, on virtual time) against the dev server's
// bucket as scripts/play fills it: the locations table of the bucket, location 0's bundle and the
// later locations' baked bundles. A player travels through the portal and the locations list,
// starts again offline from the cache, and broken bundles are refused without a write outside the
// cache folder. Shots are kept under the build tree for a look.
#include "DevServerProcess.h"
#include "RecordsFixtures.h"
#include "e2e/RunProgram.h"

#include "platform/archive/ZipWriter.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Log.h"
#include "records/Utilities.h"

#include <gtest/gtest.h>

#include <fstream>

using nlohmann::json;
using records::testing::databaseKey;
using records::testing::fileKey;
using records::testing::TempFolder;

namespace fs = std::filesystem;

namespace {

const fs::path kBuild = CHAINPAW_BINARY_DIR;
// Outside the temporary folder, so the shots outlast the test.
const fs::path kShots = kBuild / "tests" / "e2e_online" / "shots";

// Layout points of the screens the runs go through.
constexpr const char* kPlay = "540 1517";
constexpr const char* kFooterLocations = "800 1820";
// Indexed by location number: [0] taps at y 940 and [2] at y 1340, the rows being 200 apart.
constexpr const char* kListRowOfLocation[] = {"540 940", "540 1140", "540 1340"}; // a list of three
constexpr const char* kPortalToTheNext = "860 330"; // location 0's, with the map at its top

// Each test gets one temporary world holding the server's folder, the game's storage, two settings
// files and the script. Storage is kept between the runs of a test, which is how a bundle
// downloaded by one run can be opened by the next.
class BucketRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Build products that are absent skip the test rather than fail it.
        for (const fs::path& needed : {fs::path(e2e::DevServerProcess::executable()), fs::path(CHAINPAW_EXE),
                                       kBuild / "assets" / "location_0.zip", kBuild / "assets" / "textures" / "icon_0.png",
                                       kBuild / "bucket" / "locations" / "location_2.zip"})
            if (!fs::exists(needed)) GTEST_SKIP() << needed << " is not built";
        // Started before the bucket is filled because the port is known only from here on, and
        // both the table and the settings need it.
        devserver.start();
        const fs::path bucket = world.path() / "server" / "bucket";
        fs::create_directories(bucket / "locations");
        fs::copy_file(kBuild / "assets" / "location_0.zip", bucket / "locations" / "location_0.zip");
        fs::create_directories(bucket / "icons");
        fs::copy_file(kBuild / "assets" / "textures" / "icon_0.png", bucket / "icons" / "icon_0.png");
        // Merges the baked tree into folders that already hold files. Without overwriting, a file
        // present in both places would make the copy throw.
        fs::copy(kBuild / "bucket", bucket, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const std::string base = "http://127.0.0.1:" + std::to_string(devserver.port());
        // The table is generated for each test because its base address carries this server's
        // port.
        const ProgramResult table = runProgram(
            "/usr/bin/env",
            {"python3", CHAINPAW_SOURCE_DIR "/tools/devserver/bucket/locations.py", "--base", base + "/bucket", "--assets",
             CHAINPAW_SOURCE_DIR "/assets", "--out", (bucket / "configurators" / "locations").string()},
            world.path());
        ASSERT_EQ(table.exitCode, 0) << table.output;
        ASSERT_TRUE(devserver.adminPut("configuratorsVersions/locations", "3"));
        writeSettings(online, base);
        writeSettings(offline, "");
        fs::create_directories(kShots);
    }

    // Both settings files carry the same two keys, so a record sealed with `fileKey` suits the
    // online and the offline run alike. An empty `base` leaves out every address, and that is all
    // that makes a run offline.
    void writeSettings(const fs::path& file, const std::string& base) {
        json settings = {{"localFileKey", fileKey}, {"databaseKey", databaseKey}};
        if (!base.empty()) {
            settings.update({{"databaseUrl", base + "/db"}, {"bucketUrl", base + "/bucket"}, {"webUrl", base + "/web"},
                             {"probeUrl", base + "/probe"}, {"storePage", base + "/web/store"}});
        }
        std::ofstream(file) << settings.dump();
    }

    // A player whose next level is `maxLvl`, with every story seen.
    void seedPlayer(int maxLvl) {
        platform::FileRoot root(storage, false);
        platform::Log log;
        records::Utilities files(root, fileKey, log);
        // Written with the same `fileKey` the settings give the game. Nothing here clears storage,
        // so a second call in a test changes the player but leaves cached locations in place. A
        // failed assertion returns from this helper alone, not from the test.
        ASSERT_TRUE(files.wrightData({{"lvlInfo", {{"maxLvl", maxLvl}}}, {"comics", {true, true, true}}},
                                     "configurators/user"));
    }

    // Every run has the same seed and storage and differs by settings and script. The script file
    // is overwritten each time, so runs must follow one another.
    ProgramResult play(const fs::path& settings, const std::string& script) {
        const fs::path file = world.path() / "run.script";
        std::ofstream(file) << script;
        return runProgram(CHAINPAW_EXE,
                          {"--headless", "--seed", "4", "--storage", storage.string(), "--settings", settings.string(),
                           "--script", file.string()},
                          world.path());
    }
    // Ends with a newline, so the next piece of a script must start straight with its command.
    static std::string shot(const std::string& name) { return "shot " + (kShots / name).string() + "\n"; }
    // cached(1) looks for storage/map/location_1/v, a file inside the location's folder, so a bare
    // folder doesn't count.
    bool cached(int part) const {
        return fs::exists(storage / "map" / ("location_" + std::to_string(part)) / "v");
    }

    // Comes first because the members below build their paths from it. Going in reverse order, the
    // server is stopped before it.
    TempFolder world;
    e2e::DevServerProcess devserver{world.path() / "server", databaseKey};
    fs::path storage = world.path() / "storage";
    fs::path online = world.path() / "online.json";
    fs::path offline = world.path() / "offline.json";
};

TEST_F(BucketRoad, ThePortalDownloadsTheNextLocationAnOfflineStartOpensItFromTheCacheAndTheListTravels) {
    seedPlayer(51); // level 50 won: the map of location 0, the portal at its top
    std::string toThePortal = "wait 8\nexpect-screen menu\ntap " + std::string(kPlay) + "\nwait 3\nexpect-screen map\n";
    // Each drag pulls the map down by 1500 points, 9000 in all, to bring the portal at its top
    // into view.
    for (int i = 0; i < 6; ++i) toThePortal += "drag 540 300 540 1800\n";
    const ProgramResult first = play(online, toThePortal + "wait 1\n" + shot("portal.png") + "tap " +
                                                 kPortalToTheNext + "\nwait 8\nexpect-screen map\n" +
                                                 shot("location_1_downloaded.png"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // The screen is called map before and after the portal, so the script alone can't tell that
    // the player travelled. The cached folder does.
    EXPECT_TRUE(cached(1));

    // Offline, a player on location 1 gets its map from the cache (nothing else could build it).
    seedPlayer(60);
    // Storage still holds what the first run downloaded, and level 60 puts the player on location
    // 1.
    const ProgramResult second =
        play(offline, "wait 8\nexpect-screen menu\ntap " + std::string(kPlay) + "\nwait 3\nexpect-screen map\n" +
                          shot("location_1_offline.png"));
    ASSERT_EQ(second.exitCode, 0) << second.output;

    // The locations list travels on to location 2 (downloaded) and back to location 0.
    const ProgramResult third = play(
        online, "wait 8\ntap " + std::string(kPlay) + "\nwait 3\nexpect-screen map\ntap " + kFooterLocations +
                    "\nwait 2\nexpect-screen locations\n" + shot("locations_list.png") + "tap " +
                    kListRowOfLocation[2] + "\nwait 8\nexpect-screen map\n" + shot("location_2_from_list.png") +
                    "tap " + kFooterLocations + "\nwait 2\nexpect-screen locations\ntap " + kListRowOfLocation[0] +
                    "\nwait 6\nexpect-screen map\n" + shot("location_0_from_list.png"));
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_TRUE(cached(0));
    EXPECT_TRUE(cached(2));
}

TEST_F(BucketRoad, ACriticalVersionCoversTheStartWithTheUpdateScreen) {
    // The inner quotes are needed because the body is JSON: the node gets a string, unlike the
    // bare number 3 in SetUp.
    ASSERT_TRUE(devserver.adminPut("v", "\"3_c\""));
    // Level 60 needs location 1, which isn't cached yet, so a start that got past the update
    // screen would have a reason to download it.
    seedPlayer(60);
    const ProgramResult run = play(online, "wait 8\nexpect-screen logo\n" + shot("update_screen.png"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_FALSE(fs::exists(storage / "map" / "location_1")) << "no location behind the update screen";
}

// One ordinary entry, then three that climb out. From storage/map/location_1, "../../outside"
// lands at storage/outside, and "headers/../../../escape.jpg" at storage/escape.jpg, since the
// first step up only undoes "headers". An absolute name joined to a folder path replaces that path
// altogether.
std::string escapingBundle() {
    platform::ZipWriter zip;
    zip.add("level_51", R"({"level": {}})");
    zip.add("../../outside", "x");
    zip.add("headers/../../../escape.jpg", "x");
    zip.add("/tmp/absolute.zip", "x");
    return zip.toBytes();
}

TEST_F(BucketRoad, ATruncatedBundleOrOneWhoseEntriesEscapeIsRefusedAndNothingIsWrittenOutside) {
    // The copy in this test's bucket, so the build tree's bundle stays whole.
    const fs::path served = world.path() / "server" / "bucket" / "locations" / "location_1.zip";
    std::string whole;
    {
        // Read before the loop overwrites the file; the block closes the stream first.
        std::ifstream in(served, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Half a zip lacks the directory at its end, while the second bundle is a complete zip with
    // bad names, so the two are refused on different grounds.
    for (const std::string& broken : {whole.substr(0, whole.size() / 2), escapingBundle()}) {
        // Clears what the previous bundle may have left, and has to come before seedPlayer, whose
        // record it would delete.
        fs::remove_all(storage);
        std::ofstream(served, std::ios::binary | std::ios::trunc) << broken;
        seedPlayer(60);
        // The player needs location 1 and can't get it, so the start is expected to stay on the
        // logo.
        const ProgramResult run = play(online, "wait 10\nexpect-screen logo\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_FALSE(fs::exists(storage / "map" / "location_1"));
        // The unpacking folder must be gone too, not just the final one.
        EXPECT_FALSE(fs::exists(storage / "map" / "location_1.unpacking"));
        // Storage is where both climbing names would land; the folders above and below it catch a
        // climb that is one level off.
        for (const char* name : {"outside", "escape.jpg"}) {
            EXPECT_FALSE(fs::exists(storage / name)) << name;
            EXPECT_FALSE(fs::exists(world.path() / name)) << name;
            EXPECT_FALSE(fs::exists(storage / "map" / name)) << name;
        }
    }
    // This path is outside the temporary world, so a file left there by anything else would fail
    // the test as well.
    EXPECT_FALSE(fs::exists("/tmp/absolute.zip"));
}

} // namespace
