// Loading a location: from the package on a first start, from the cache folder, again from the
// bucket when the table lists a newer bundle; the header bundle and the icons.

#include <gtest/gtest.h>

#include <algorithm>
#include <future>

#include "LocationsFixture.h"
#include "support/FileSizeLimit.h"
#include "internetServices/location/CachePaths.h"
#include "platform/assets/XmlAsset.h"
#include "platform/display/Sprite.h"
#include "platform/display/Quad.h"

namespace {

using locations_test::LocationsWorld;
using nlohmann::json;

// A file without a `v` gives -1, which no table in these tests lists, so a missing version cannot
// pass for a stored one.
double storedVersion(const LocationsWorld& world, const std::string& file) {
    return world.files.readData(json::object(), file).value("v", -1.0);
}

// Runs the whole way from package to map with no connection: the bundle is unpacked into the cache
// folder, its version file written, the asset set filled and the build hook called once. The
// checks look at the folder and at the asset set separately, because header files belong to the
// first but not to the second.
TEST(LocationLoad, FirstStartOfflineUnpacksThePackagedBundleAndBuildsTheMap) {
    LocationsWorld world;
    world.shipPackagedBundle(locations_test::sampleBundle());
    world.location->loadLocation();
    world.finishLoading();

    EXPECT_EQ(world.builds, 1);
    EXPECT_EQ(world.location->currentPart, 0);
    // The cache folder as the bundle table says.
    EXPECT_TRUE(world.storage.exists("map/location_0/img_0.png"));
    EXPECT_TRUE(world.storage.exists("map/location_0/smoke.pex"));
    EXPECT_TRUE(world.storage.exists("map/location_0/particlesAtlas.xml"));
    EXPECT_TRUE(world.storage.exists("map/location_0/map_animation.zip"));
    EXPECT_TRUE(world.storage.exists("map/location_0/headers/bg_1.jpg"));
    // Level files are read back through `files` rather than as plain text, since they are stored
    // signed. In the sample bundle level n has 20 + n moves, so level 12 has 32.
    EXPECT_EQ(world.files.readData(json::object(), "map/location_0/level_12")["level"]["moves"], 32);
    EXPECT_EQ(world.files.readData(json::object(), "map/location_0/headers/headers")["1"]["bgr"]["name"], "bg_1");
    EXPECT_EQ(storedVersion(world, "map/location_0/v"), 1);
    EXPECT_FALSE(world.storage.exists("map/location_0/particles")); // folder entries are skipped
    // The asset set.
    ASSERT_TRUE(world.assets.getJson("level_12"));
    EXPECT_EQ((*world.assets.getJson("level_12"))["level"]["moves"], 32);
    EXPECT_TRUE(world.assets.getJson("comics"));
    EXPECT_TRUE(world.assets.getXml("smoke"));
    EXPECT_TRUE(world.assets.getAtlas("particlesAtlas"));
    EXPECT_TRUE(world.assets.getAtlas("img_0"));
    EXPECT_TRUE(world.assets.getTexture("map_3"));
    EXPECT_TRUE(world.assets.getBytes("map_animation"));
    EXPECT_TRUE(world.requests.sent.empty());
}

// Holds the unpacking worker with a job of its own until opened, so a test sees what happens while
// a bundle is still being unpacked.
struct WorkerGate {
    // Must be fulfilled before a test calls something that waits for the worker, such as
    // `finishLoading()` of the world; otherwise that call would wait for a job that is itself
    // waiting.
    std::promise<void> open;
    // The gate holds back just the jobs posted after it, so it has to be built before the load or
    // the answer that starts an unpacking.
    explicit WorkerGate(platform::BackgroundWork& work) {
        // A `std::future` can only be moved; `share()` turns it into one that can be copied, so
        // the job holding it can be copied too.
        work.post([opened = open.get_future().share()] {
            opened.wait();
            return true;
        }, [](bool) {});
    }
};

// While the gate is shut the load must look unfinished from each side: still loading, no map
// built, no cache folder recognised and no level in the asset set. Opening it lets the same load
// run to its end without another call.
TEST(LocationLoad, ThePackagedBundleUnpacksOnTheWorkerAndTheMapWaitsForItsCompletion) {
    LocationsWorld world;
    world.shipPackagedBundle(locations_test::sampleBundle());
    WorkerGate gate(world.unpacks);
    world.location->loadLocation();
    world.location->ensureLoaded(); // the next connectivity report starts nothing beside it
    // Gives finished jobs the chance to report. Nothing can have finished behind the gate, so a
    // build seen after this would mean that the map did not wait.
    world.unpacks.poll();
    // Finishes the asset set alone. The world's own `finishLoading()` also waits for the worker,
    // which the gate still holds.
    world.assets.finishLoading();
    EXPECT_TRUE(world.location->isLoading());
    EXPECT_EQ(world.builds, 0);
    EXPECT_FALSE(world.location->hasCacheFolder(0));
    EXPECT_FALSE(world.assets.getJson("level_1"));
    // Two jobs and not three: `ensureLoaded()` saw the load under way and queued no second
    // unpacking of the same bundle.
    EXPECT_EQ(world.unpacks.pending(), 2u) << "the gate and one unpacking";

    gate.open.set_value();
    world.finishLoading();
    EXPECT_EQ(world.builds, 1);
    EXPECT_TRUE(world.assets.getJson("level_1"));
    EXPECT_EQ(storedVersion(world, "map/location_0/v"), 1);
}

// The game closing while the worker unpacks: the job ends on its own with the cache whole (its
// files, its version file), nothing of the gone Location runs, and the next run takes the cache.
TEST(LocationLoad, ALocationGoneWhileItsBundleUnpacksRunsNothingAndTheCacheIsWholeNextRun) {
    LocationsWorld world;
    world.shipPackagedBundle(locations_test::sampleBundle());
    {
        // The order matters: the unpacking is queued behind the gate, the Location is destroyed,
        // and only then is the job let go. It therefore does its work, and reports its end, with
        // no Location left.
        WorkerGate gate(world.unpacks);
        world.location->loadLocation();
        world.location.reset();
        gate.open.set_value();
    }
    // Lets the job end and its completion run. With `builds` still 0 the build hook of the
    // destroyed Location was not called, though the version file shows that the unpacking
    // finished.
    world.finishLoading();
    EXPECT_EQ(world.builds, 0);
    EXPECT_EQ(storedVersion(world, "map/location_0/v"), 1);

    // Without the package the second Location has one source left, the cache folder; a build and
    // the 32 moves of level 12 then prove that the folder was complete.
    platform::FileRoot(world.packageFolder.path(), false).remove(internetServices::kPackagedBundle);
    // The new Location shares the storage, asset set and worker of the first, as a new run would
    // find the same folder. Its first hook is left empty and its second counts builds again.
    world.location = std::make_unique<internetServices::Location>(
        internetServices::LocationWorld{world.storage, world.package, world.files, world.assets, world.log,
                                        world.table, world.userData, "http://bucket", world.unpacks},
        internetServices::LocationHooks{{}, [&world] { ++world.builds; }});
    world.location->loadLocation();
    world.finishLoading();
    EXPECT_EQ(world.builds, 1);
    EXPECT_EQ((*world.assets.getJson("level_12"))["level"]["moves"], 32);
}

TEST(LocationLoad, ACachedLocationLoadsTheSameAssetsFromItsFolder) {
    LocationsWorld world;
    world.shipPackagedBundle(locations_test::sampleBundle());
    world.location->loadLocation();
    world.finishLoading();
    // Empties the asset set, so that the checks after the second load cannot be met by what the
    // first one left there.
    world.assets.purge();

    // A second run: the package is no longer read.
    platform::FileRoot(world.packageFolder.path(), false).remove(internetServices::kPackagedBundle);
    world.location->loadLocation(0);
    world.finishLoading();
    EXPECT_EQ(world.builds, 2);
    EXPECT_TRUE(world.assets.getJson("level_1"));
    EXPECT_TRUE(world.assets.getJson("comics"));
    EXPECT_TRUE(world.assets.getXml("smoke"));
    EXPECT_TRUE(world.assets.getAtlas("particlesAtlas"));
    EXPECT_TRUE(world.assets.getTexture("map_0"));
    EXPECT_TRUE(world.assets.getTexture("smoke"));
    EXPECT_TRUE(world.assets.getBytes("map_animation"));
    // The header data is in the cache folder after the first run, but loading the folder must not
    // carry it into the asset set.
    EXPECT_FALSE(world.assets.getXml("headers")); // the header folder stays out
}

// The table lists version 2 and the folder holds version 1. Online the difference leads to a
// download before anything is built; offline the older folder is used as it is and keeps its
// version.
TEST(LocationLoad, AStaleCacheIsDownloadedOnlineAndUsedOffline) {
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        LocationsWorld world;
        world.setTable(json::array({locations_test::locationEntry(2, "SUBURB")}));
        world.files.wrightData({{"v", 1}}, "map/location_0/v");
        // The 5 moves mark the cached copy: the sample bundle gives level 1 21 moves, so the
        // number read at the end tells which of the two was loaded.
        world.files.wrightData({{"level", {{"moves", 5}}}}, "map/location_0/level_1");
        world.requests.online = online;
        world.location->loadLocation();
        world.finishLoading();
        if (online) {
            ASSERT_EQ(world.requests.sent.size(), 1u);
            // The slash inside the object's name is written as `%2F`, so that
            // `locations/SUBURB.zip` stays one segment of the address.
            EXPECT_EQ(world.requests.sent.front().url, "http://bucket/o/locations%2FSUBURB.zip?alt=media");
            // The stale folder is not shown in the meantime: nothing is built until the request is
            // answered or has failed.
            EXPECT_EQ(world.builds, 0);
            world.requests.answer(locations_test::sampleBundle());
            world.finishLoading();
            EXPECT_EQ(storedVersion(world, "map/location_0/v"), 2);
            EXPECT_EQ((*world.assets.getJson("level_1"))["level"]["moves"], 21);
        } else {
            EXPECT_TRUE(world.requests.sent.empty());
            EXPECT_EQ(storedVersion(world, "map/location_0/v"), 1);
            EXPECT_EQ((*world.assets.getJson("level_1"))["level"]["moves"], 5);
        }
        EXPECT_EQ(world.builds, 1);
    }
}

TEST(LocationLoad, AFolderWithoutItsVersionFileIsNoCache) {
    // An unpacking cut short leaves files without the version file: location 0 comes from the
    // package again, a later location is not taken offline and is downloaded online.
    LocationsWorld world;
    // Location 0 is listed with version 4 so that the version stored after unpacking can be told
    // from a default: it has to come from the table, also when the bundle comes from the package.
    world.setTable(json::array({locations_test::locationEntry(4, "SUBURB"), locations_test::locationEntry(1, "PARK")}));
    world.shipPackagedBundle(locations_test::sampleBundle());
    world.files.wrightData({{"level", {{"moves", 5}}}}, "map/location_0/level_1");
    world.files.wrightData({{"level", {{"moves", 5}}}}, "map/location_1/level_70");
    EXPECT_FALSE(world.location->hasCacheFolder(0));
    world.location->loadLocation();
    world.finishLoading();
    // 21 moves are the package's; 5 would mean that the level left without a version file had been
    // taken for a cache.
    EXPECT_EQ((*world.assets.getJson("level_1"))["level"]["moves"], 21);
    EXPECT_EQ(storedVersion(world, "map/location_0/v"), 4);
    EXPECT_EQ(world.builds, 1);

    // Gives the map a child, so the next load starts from a map that holds something.
    world.location->map->addChild(std::make_shared<platform::Quad>(10.0f, 10.0f, 0xFFFFFFu));
    world.location->loadLocation(1);
    EXPECT_EQ(world.builds, 1) << "offline, the half-written folder of location 1 is no cache";
    world.requests.online = true;
    // The same call is accepted now, which it could not be if the offline attempt above had left
    // the Location marked as loading.
    world.location->loadLocation(1);
    ASSERT_EQ(world.requests.sent.size(), 1u);
    world.requests.answer(locations_test::sampleBundle(51));
    world.finishLoading();
    EXPECT_EQ(world.builds, 2);
    // `level_70` is not in the sample bundle, so it could only remain if the new files were laid
    // over the old folder. `level_62` is the bundle's own: first level 51 plus 11.
    EXPECT_FALSE(world.storage.exists("map/location_1/level_70")) << "the download replaced the folder whole";
    EXPECT_TRUE(world.storage.exists("map/location_1/level_62"));
}

TEST(LocationLoad, TheLocationOfTheLastPassedLevelIsLoadedAndDownloadedWhenNew) {
    LocationsWorld world;
    world.setTable(json::array({locations_test::locationEntry(1, "SUBURB"), locations_test::locationEntry(1, "PARK")}));
    // Level 52 lies in location 1, whose sample bundle starts at level 51, so a load without an
    // argument has to choose part 1.
    world.userData["lvlInfo"]["maxLvl"] = 52;
    // Offline, location 1 without a cache folder: nothing is built.
    world.location->loadLocation();
    // The choice is kept although nothing could be loaded, so the next attempt is for the same
    // location.
    EXPECT_EQ(world.location->currentPart, 1);
    EXPECT_TRUE(world.requests.sent.empty());
    EXPECT_EQ(world.builds, 0);
    EXPECT_FALSE(world.location->isLoading()); // a later try is not refused
    // Online it is fetched from its `linc`.
    world.requests.online = true;
    world.location->loadLocation();
    ASSERT_EQ(world.requests.sent.size(), 1u);
    EXPECT_EQ(world.requests.sent.front().url, "http://bucket/o/locations%2FPARK.zip?alt=media");
    world.requests.answer(locations_test::sampleBundle(51));
    world.finishLoading();
    EXPECT_EQ(world.builds, 1);
    EXPECT_TRUE(world.storage.exists("map/location_1/level_62"));
    EXPECT_TRUE(world.assets.getJson("level_62"));
}

// A zip keeps its directory of entries at the end of the file, so the first half still begins like
// a zip but has lost the list of what it holds.
std::string truncated(const std::string& bundle) { return bundle.substr(0, bundle.size() / 2); }

// Each bad entry goes around the folder in its own way: directly upwards, behind a `headers/` or a
// `level_` beginning that a rule would accept, and by an absolute path. `level_51` is well formed,
// so that the test can show that one bad entry makes the whole location bundle refused, good
// entries included.
std::string escapingBundle() {
    platform::ZipWriter zip;
    zip.add("level_51", R"({"level": {}})");
    zip.add("../../outside", "x");
    zip.add("headers/../../../escape.jpg", "x");
    zip.add("level_52/../../../../evil", "{}");
    zip.add("/etc/absolute.zip", "x");
    return zip.toBytes();
}

// Lists regular files only, so empty folders left behind do not count. The order in which a
// directory is walked is not specified; sorting makes the result the same on each run.
std::vector<std::string> filesUnder(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) found.push_back(entry.path().lexically_relative(folder).string());
    std::sort(found.begin(), found.end());
    return found;
}

// The start-up's step (at a connectivity report, online) downloads location 1 and builds its map.
void expectTheNextStepToBringLocationOne(LocationsWorld& world) {
    // Needs the world online, with no request waiting and no map built yet, as the counts below
    // are absolute. A failed ASSERT here leaves this helper only; the calling test goes on.
    world.location->ensureLoaded();
    ASSERT_EQ(world.requests.sent.size(), 1u);
    world.requests.answer(locations_test::sampleBundle(51));
    world.finishLoading();
    EXPECT_EQ(world.builds, 1);
    EXPECT_EQ(world.location->currentPart, 1);
    EXPECT_TRUE(world.assets.getJson("level_62"));
}

// Each answer spoils the download at a different point: no reply, a reply that is no archive, a
// damaged archive, and a readable one with forbidden names. The outcome must be the same for each:
// no map, no cache folder, no file, a line in the log, and a Location ready to ask again.
TEST(LocationLoad, AFailedOrRefusedDownloadBuildsNoMapWritesNothingAndIsTriedAgain) {
    struct Case {
        const char* what;
        std::string answer; // empty: the request fails
    };
    const Case cases[] = {{"no answer", ""},
                          {"not a zip", "<html>not a zip</html>"},
                          {"truncated", truncated(locations_test::sampleBundle(51))},
                          {"entries that escape the folder", escapingBundle()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocationsWorld world;
        world.setTable(
            json::array({locations_test::locationEntry(1, "SUBURB"), locations_test::locationEntry(1, "PARK")}));
        world.requests.online = true;
        world.location->loadLocation(1);
        ASSERT_EQ(world.requests.sent.size(), 1u);
        // An empty answer stands for a request that fails, not for a reply with an empty body.
        if (c.answer.empty())
            world.requests.failOldest();
        else
            world.requests.answer(c.answer);
        world.finishLoading();
        EXPECT_EQ(world.builds, 0);
        EXPECT_FALSE(world.location->hasCacheFolder(1));
        EXPECT_TRUE(filesUnder(world.privateFolder.path()).empty()) << "nothing is written, in the cache or beside it";
        // `filesUnder` cannot see above the private folder, so its parent is searched by name.
        // From `map/location_1`, the entry `level_52/../../../../evil` climbs out of `level_52`,
        // `location_1`, `map` and the private folder, and would land there.
        for (const char* name : {"outside", "escape.jpg", "evil", "etc"})
            EXPECT_FALSE(std::filesystem::exists(world.privateFolder.path().parent_path() / name)) << name;
        EXPECT_TRUE(world.loggedContaining("location 1"));

        // The start-up's step at the next connectivity report asks for the same location again.
        expectTheNextStepToBringLocationOne(world);
    }
}

// A write that fails part-way through a bundle (the disk fills after some files were stored, as a
// crash between files would stop it): nothing of the half bundle is ever taken as the cache, and
// the next step unpacks the whole bundle again.
TEST(LocationLoad, AWriteFailingMidBundleLeavesNoHalfCacheAndTheNextStepUnpacksAgain) {
    platform::ZipWriter zip;
    zip.add("level_51", R"({"level": {"moves": 7}})");
    // At 64 KiB this entry is far over the limit of 4096 bytes set below, while the small level
    // before it fits. The failure therefore falls in the middle of the bundle and not on its first
    // file.
    zip.add("map_animation.zip", std::string(64 * 1024, 'z'));
    zip.add("level_52", R"({"level": {"moves": 8}})");
    LocationsWorld world;
    world.setTable(json::array({locations_test::locationEntry(1, "SUBURB"), locations_test::locationEntry(1, "PARK")}));
    world.requests.online = true;
    world.location->loadLocation(1);
    ASSERT_EQ(world.requests.sent.size(), 1u);
    // A file-size limit makes the large entry's write fail after the first file was stored.
    {
        // The limit ends with this block. It must cover the whole unpacking, hence
        // `finishUnpacking()` inside the block, and must be gone before the last step, which has
        // to write the complete bundle.
        const FileSizeLimit limit(4096);
        // If the limit could not be set, the write would succeed and the checks below would say
        // nothing about a failure.
        ASSERT_TRUE(limit.set());
        world.requests.answer(zip.toBytes());
        world.finishUnpacking();
    }
    world.finishLoading();

    // Shows that files really were written before the failure; otherwise the empty folder below
    // would prove nothing about clearing up.
    EXPECT_GE(world.location->lastUnpack().stored, 1) << "the failure came after files were stored";
    EXPECT_FALSE(world.location->lastUnpack().problems.empty());
    EXPECT_EQ(world.builds, 0);
    EXPECT_FALSE(world.location->hasCacheFolder(1));
    EXPECT_TRUE(filesUnder(world.privateFolder.path()).empty()) << "no stored file outlives the refused bundle";
    expectTheNextStepToBringLocationOne(world);
}

// A map built on the record's choice from the stored table moves to the location that a newer
// table gives, but only while nobody looks at it; a location picked on purpose (a portal, the
// locations list) stays.
TEST(LocationLoad, AMapChosenFromAnOlderTableMovesToTheNewTablesChoiceOnlyOutOfSight) {
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "picked in the list" : "the record's choice");
        LocationsWorld world;
        // Level 60 belongs to location 1, but the table in use at first knows location 0 alone, so
        // the first map is built for part 0 until the new table arrives.
        world.userData["lvlInfo"]["maxLvl"] = 60;
        world.shipPackagedBundle(locations_test::sampleBundle());
        // -1 leaves the choice to the player's record, while 0 names the location on purpose. Both
        // give the same map here, and the difference shows only once the table grows.
        world.location->loadLocation(picked ? 0 : -1);
        world.finishLoading();
        ASSERT_EQ(world.builds, 1);
        ASSERT_EQ(world.location->currentPart, 0) << "the built-in table has one location";

        world.requests.online = true;
        world.setTable(json::array({locations_test::locationEntry(1, "SUBURB"), locations_test::locationEntry(1, "PARK")}));
        // The argument says whether the map may be exchanged: false while it is in sight, true
        // when nobody looks at it.
        world.location->ensureLoaded(false);
        EXPECT_TRUE(world.requests.sent.empty()) << "a map in sight stays";
        world.location->ensureLoaded(true);
        // A picked location stays even when the map may be exchanged, though the record alone
        // would now point to location 1.
        if (picked) {
            EXPECT_TRUE(world.requests.sent.empty());
            EXPECT_EQ(world.location->currentPart, 0);
            continue;
        }
        ASSERT_EQ(world.requests.sent.size(), 1u);
        EXPECT_EQ(world.requests.sent.front().url, "http://bucket/o/locations%2FPARK.zip?alt=media");
        world.requests.answer(locations_test::sampleBundle(51));
        world.finishLoading();
        EXPECT_EQ(world.builds, 2);
        EXPECT_EQ(world.location->currentPart, 1);
        EXPECT_TRUE(world.assets.getJson("level_62"));
        world.location->ensureLoaded(true);
        EXPECT_TRUE(world.requests.sent.empty()) << "nothing more once the map stands where the table says";
    }
}

// The load first waits for the newer bundle and, when that fails, falls back to version 1 in the
// folder instead of showing nothing. The later fetch replaces the folder but leaves the shown map
// alone, so the new version is seen at the next load.
TEST(LocationLoad, ANewerBundleThatFailsLeavesTheCachedOneServingAndArrivesLater) {
    for (const char* answer : {"", "garbage"}) {
        SCOPED_TRACE(*answer ? "a broken bundle" : "no answer");
        LocationsWorld world;
        world.setTable(json::array({locations_test::locationEntry(2, "SUBURB")}));
        // The folder holds version 1 with a level of 5 moves against version 2 in the table, so
        // both numbers tell the cached bundle from the downloaded one.
        world.files.wrightData({{"v", 1}}, "map/location_0/v");
        world.files.wrightData({{"level", {{"moves", 5}}}}, "map/location_0/level_1");
        world.requests.online = true;
        world.location->loadLocation();
        ASSERT_EQ(world.requests.sent.size(), 1u);
        if (*answer)
            world.requests.answer(answer);
        else
            world.requests.failOldest();
        world.finishLoading();
        EXPECT_EQ(world.builds, 1) << "the cached bundle serves";
        EXPECT_EQ((*world.assets.getJson("level_1"))["level"]["moves"], 5);
        EXPECT_EQ(storedVersion(world, "map/location_0/v"), 1);

        // The next online report fetches the newer bundle beside the shown map, for the next load.
        world.location->ensureLoaded();
        ASSERT_EQ(world.requests.sent.size(), 1u);
        // The table still lists a newer version than the folder holds, so only the fetch already
        // under way keeps this call from sending a second request.
        world.location->ensureLoaded(); // one fetch at a time
        EXPECT_EQ(world.requests.sent.size(), 1u);
        world.requests.answer(locations_test::sampleBundle());
        // Waits for the unpacking alone, as no map load follows it: `builds` stays at 1 while the
        // version file and the level in the folder change.
        world.finishUnpacking();
        EXPECT_EQ(world.builds, 1);
        EXPECT_EQ(storedVersion(world, "map/location_0/v"), 2);
        EXPECT_EQ(world.files.readData(json::object(), "map/location_0/level_1")["level"]["moves"], 21);
        world.location->ensureLoaded();
        EXPECT_TRUE(world.requests.sent.empty()) << "the cache is current now";
    }
}

// A newer bundle being put in place beside the shown map when the player asks for that location
// again (the locations list): the load waits until the new folder stands, and never reads the one
// being replaced.
TEST(LocationLoad, ALoadAskedForWhileANewerBundleIsPutInPlaceWaitsForItAndTakesTheNewOne) {
    LocationsWorld world;
    world.setTable(json::array({locations_test::locationEntry(2, "SUBURB")}));
    world.files.wrightData({{"v", 1}}, "map/location_0/v");
    world.files.wrightData({{"level", {{"moves", 5}}}}, "map/location_0/level_1");
    // Offline at first, so the older bundle is taken from the folder and shown without a request.
    world.location->loadLocation();
    world.finishLoading();
    ASSERT_EQ((*world.assets.getJson("level_1"))["level"]["moves"], 5);
    world.location->map->addChild(std::make_shared<platform::Quad>(10.0f, 10.0f, 0xFFFFFFu));

    world.requests.online = true;
    world.location->ensureLoaded(); // the newer bundle is fetched beside the map
    ASSERT_EQ(world.requests.sent.size(), 1u);
    // Built before the answer, so that the unpacking it starts waits behind the gate and the load
    // below meets it half-way.
    WorkerGate gate(world.unpacks);
    world.requests.answer(locations_test::sampleBundle());
    // A fetch beside a shown map does not count as a load under way, so this call is not refused.
    // It is put off until the new folder is in place.
    world.location->loadLocation(0);
    // Only the asset set is finished here; waiting for the worker would never end while the gate
    // is shut. Had the load gone ahead with the old folder, a second build would show now.
    world.assets.finishLoading();
    EXPECT_EQ(world.builds, 1) << "the load waits for the bundle being put in place";

    gate.open.set_value();
    world.finishLoading();
    EXPECT_EQ(world.builds, 2);
    EXPECT_EQ((*world.assets.getJson("level_1"))["level"]["moves"], 21);
    EXPECT_TRUE(world.requests.sent.empty()) << "the cache is current, nothing is fetched again";
}

// The same damage is repaired from two sources: location 0 takes the package, location 1 the
// bucket. In both cases the whole bundle is unpacked again and the load ends in a normal build, so
// the player does not see a map without its level.
TEST(LocationLoad, ADamagedCachedLevelIsRestoredFromThePackageOrTheBucket) {
    for (const int part : {0, 1}) {
        SCOPED_TRACE(part);
        LocationsWorld world;
        world.setTable(
            json::array({locations_test::locationEntry(1, "SUBURB"), locations_test::locationEntry(1, "PARK")}));
        world.shipPackagedBundle(locations_test::sampleBundle());
        world.requests.online = true;
        // The first level of each sample bundle. The damaged one is eleven further on: level 12
        // for location 0 and level 62 for location 1.
        const int first = part == 0 ? 1 : 51;
        world.location->loadLocation(part);
        if (part == 1) world.requests.answer(locations_test::sampleBundle(first));
        world.finishLoading();
        const std::string level = "map/location_" + std::to_string(part) + "/level_" + std::to_string(first + 11);
        // A raw write goes past the signing, so the level fails its check at the next load.
        ASSERT_TRUE(world.storage.write(level, "damaged"));

        world.location->loadLocation(part);
        if (part == 1) {
            ASSERT_EQ(world.requests.sent.size(), 1u) << "fetched again";
            world.requests.answer(locations_test::sampleBundle(first));
        }
        world.finishLoading();
        EXPECT_EQ(world.builds, 2);
        // 20 plus the level's number: 32 for level 12 and 82 for level 62.
        const int moves = 20 + first + 11; // as the sample bundle has it
        EXPECT_EQ((*world.assets.getJson("level_" + std::to_string(first + 11)))["level"]["moves"], moves);
        EXPECT_EQ(world.files.readData(json::object(), level)["level"]["moves"], moves);
        // A level that fails its signature is kept aside under a name with `rejected`. As the
        // restored bundle replaces the folder whole, such a copy must not remain.
        for (const auto& file : filesUnder(world.privateFolder.path()))
            EXPECT_EQ(file.find("rejected"), std::string::npos) << file << " went with the old folder";
    }
}

// Three ways out of the bucket are tried: another host, the right host with a path that climbs by
// `../`, and a `file:` address. A refused address must send no request and leave the Location free
// for another load.
TEST(LocationLoad, AddressesOutsideTheBucketAreRefused) {
    LocationsWorld world;
    json park = locations_test::locationEntry(1, "PARK");
    park["linc"] = "http://elsewhere/o/locations%2FPARK.zip?alt=media";
    park["icon"] = "http://bucket/o/../icons%2FPARK.png?alt=media";
    park["headers"] = "file:///etc/passwd";
    world.setTable(json::array({locations_test::locationEntry(1, "SUBURB"), park}));
    world.requests.online = true;
    world.location->loadLocation(1);
    world.location->loadIcons();
    world.location->loadHeaders();
    // The one request is for the icon of location 0, whose address is in order: a refused icon
    // does not keep the others from being fetched.
    EXPECT_EQ(world.requests.sent.size(), 1u);
    EXPECT_EQ(world.requests.sent.front().url, "http://bucket/o/icons%2FSUBURB.png?alt=media");
    EXPECT_EQ(world.builds, 0);
    EXPECT_FALSE(world.location->isLoading());
    EXPECT_TRUE(world.loggedContaining("bundle address refused"));
    EXPECT_TRUE(world.loggedContaining("icon address refused"));
    EXPECT_TRUE(world.loggedContaining("header bundle address refused"));
}

// The offline attempt neither builds nor leaves a mark that blocks later ones: once online, the
// same `ensureLoaded()` fetches the location that the record gives.
TEST(LocationLoad, AnOfflineStartOnAnUncachedLaterLocationLoadsItWhenTheConnectionComes) {
    LocationsWorld world;
    world.setTable(json::array({locations_test::locationEntry(1, "SUBURB"), locations_test::locationEntry(1, "PARK")}));
    world.userData["lvlInfo"]["maxLvl"] = 60;
    world.location->ensureLoaded();
    EXPECT_EQ(world.builds, 0);
    EXPECT_TRUE(world.requests.sent.empty());
    world.requests.online = true;
    expectTheNextStepToBringLocationOne(world);
    world.location->ensureLoaded();
    EXPECT_EQ(world.builds, 1) << "a built map is not built again";
    EXPECT_TRUE(world.requests.sent.empty());
}

TEST(LocationIcons, IconsSurviveALocationChange) {
    LocationsWorld world;
    world.shipPackagedBundle(locations_test::sampleBundle());
    // Placed in the icon folder beforehand, so that `loadIcons()` finds it there and needs no
    // connection.
    world.storage.write("map/icons/icon_0.png", locations_test::tinyPng());
    world.location->loadLocation();
    world.finishLoading();
    world.location->loadIcons();
    world.finishLoading();
    ASSERT_TRUE(world.assets.getTexture("icon_0"));
    world.location->map->addChild(std::make_shared<platform::Quad>(10.0f, 10.0f, 0xFFFFFFu));
    world.location->loadLocation(0);
    world.finishLoading();
    EXPECT_EQ(world.builds, 2);
    // A load empties the location's own assets, but the icons were not part of the location's
    // bundle and would be missing in the locations list if they went too.
    EXPECT_TRUE(world.assets.getTexture("icon_0"));
}

TEST(LocationLoad, AShownMapIsTakenAwayAndTheLocationSetEmptiedBeforeTheNextLoads) {
    LocationsWorld world;
    world.shipPackagedBundle(locations_test::sampleBundle());
    world.location->loadLocation();
    world.finishLoading();
    // Keeps a hold on the old map, so that it can still be asked and compared after the Location
    // has put a new one in its place.
    auto oldMap = world.location->map;
    oldMap->addChild(std::make_shared<platform::Quad>(10.0f, 10.0f, 0xFFFFFFu));
    // No bundle holds this name, so it can only vanish by the set being emptied.
    world.assets.addJson("stale", std::make_shared<const json>(json::object()));

    world.location->loadLocation(0);
    // Checked before `finishLoading()`: the old map is disposed of, a new empty one put in its
    // place and the set emptied within the call itself, not when the new assets arrive. The count
    // of 1 also shows that the first load, with no map on show, took nothing away.
    EXPECT_EQ(world.takeAways, 1);
    EXPECT_TRUE(oldMap->disposed());
    EXPECT_NE(world.location->map, oldMap);
    EXPECT_EQ(world.location->map->numChildren(), 0);
    EXPECT_FALSE(world.assets.getJson("stale"));
    world.finishLoading();
    EXPECT_EQ(world.builds, 2);
}

TEST(LocationLoad, ASecondLoadWhileOneIsUnderWayIsRefused) {
    LocationsWorld world;
    world.setTable(json::array({locations_test::locationEntry(1, "SUBURB"), locations_test::locationEntry(1, "PARK")}));
    world.requests.online = true;
    world.location->loadLocation(1);
    // Refused without effect: `currentPart` still names location 1, so the answer on its way will
    // be stored and built for the location it was asked for.
    world.location->loadLocation(0);
    EXPECT_EQ(world.location->currentPart, 1);
    EXPECT_EQ(world.requests.sent.size(), 1u);
}

TEST(LocationHeaders, FetchedOnlyWhenMissingOrOlderAndOnline) {
    struct Case {
        bool online;
        // Empty when there is no version file, which is not the same as version 0: with 0 listed,
        // a stored 0 fetches nothing, but a missing file does.
        std::optional<int> storedVersion;
        int listed;
        bool fetches;
    };
    const Case cases[] = {{true, 0, 0, false}, {false, std::nullopt, 0, false}, {true, std::nullopt, 0, true},
                          {true, 1, 2, true},  {false, 1, 2, false}};
    for (const Case& c : cases) {
        LocationsWorld world;
        // The third argument is the version listed for the header bundle, kept apart from the
        // version of the location bundle.
        world.setTable(json::array({locations_test::locationEntry(1, "SUBURB", c.listed)}));
        if (c.storedVersion) world.files.wrightData({{"v", *c.storedVersion}}, "map/location_0/headers/v");
        world.requests.online = c.online;
        world.location->loadHeaders();
        EXPECT_EQ(world.requests.sent.size(), c.fetches ? 1u : 0u);
    }
}

TEST(LocationHeaders, ADownloadedHeaderBundleIsStoredByExtensionThenItsVersion) {
    LocationsWorld world;
    world.setTable(json::array({locations_test::locationEntry(1, "SUBURB", 3)}));
    world.requests.online = true;
    world.location->loadHeaders();
    ASSERT_EQ(world.requests.sent.size(), 1u);
    EXPECT_EQ(world.requests.sent.front().url, "http://bucket/o/headers%2FSUBURB.zip?alt=media");
    platform::ZipWriter zip;
    zip.add("bg_4.jpg", "jpeg");
    zip.add("progress_4.zip", "zip");
    zip.add("headers", R"({"4": {}})");
    // In a header bundle an entry that climbs out of the folder is left out and the others are
    // stored, unlike a location bundle, which is refused whole.
    zip.add("../up.png", "x");
    world.requests.answer(zip.toBytes());
    world.finishUnpacking();
    EXPECT_EQ(*world.storage.readText("map/location_0/headers/bg_4.jpg"), "jpeg");
    EXPECT_EQ(*world.storage.readText("map/location_0/headers/progress_4.zip"), "zip");
    EXPECT_TRUE(world.files.readData(json::object(), "map/location_0/headers/headers").contains("4"));
    EXPECT_FALSE(world.storage.exists("map/location_0/up.png"));
    // The 3 comes from the table, as the bundle holds no version of its own. It is what the next
    // `loadHeaders()` compares with.
    EXPECT_EQ(storedVersion(world, "map/location_0/headers/v"), 3);
}

// A newer location bundle takes the cache's place but keeps the header files fetched on their own
// with their version file, so an unchanged header bundle is not fetched again; the new bundle's
// own header files replace those of the same name.
TEST(LocationHeaders, ANewerLocationBundleKeepsTheHeadersFetchedOnTheirOwn) {
    LocationsWorld world;
    // Two versions are in play: 1 for the location bundle and 3 for its headers. The test later
    // raises the first and leaves the second alone.
    world.setTable(json::array({locations_test::locationEntry(1, "SUBURB", 3)}));
    world.shipPackagedBundle(locations_test::sampleBundle());
    world.location->loadLocation();
    world.finishLoading();
    world.requests.online = true;
    world.location->loadHeaders();
    // The packaged bundle brought header files but no version file for them, so the header bundle
    // is still fetched once.
    ASSERT_EQ(world.requests.sent.size(), 1u);
    platform::ZipWriter headers;
    headers.add("bg_4.jpg", "jpeg");
    headers.add("headers", R"({"4": {}})");
    world.requests.answer(headers.toBytes());
    world.finishUnpacking();
    ASSERT_EQ(storedVersion(world, "map/location_0/headers/v"), 3);

    // Only the location bundle is newer now, so the folder is replaced while the listed header
    // version stays at 3.
    world.setTable(json::array({locations_test::locationEntry(2, "SUBURB", 3)}));
    world.location->loadLocation();
    ASSERT_EQ(world.requests.sent.size(), 1u) << "the newer location bundle";
    world.requests.answer(locations_test::sampleBundle());
    world.finishLoading();
    EXPECT_EQ(storedVersion(world, "map/location_0/v"), 2);
    // `bg_4.jpg` came with the separate header bundle and `bg_1.jpg` with the location bundle;
    // finding both shows that the two sets were joined.
    EXPECT_EQ(*world.storage.readText("map/location_0/headers/bg_4.jpg"), "jpeg");
    EXPECT_EQ(*world.storage.readText("map/location_0/headers/bg_1.jpg"), "jpeg bytes");
    EXPECT_TRUE(world.files.readData(json::object(), "map/location_0/headers/headers").contains("1"))
        << "the bundle's own header set wins";
    // The version file has to be carried over with the pictures: without it the headers would
    // count as missing and be fetched again.
    EXPECT_EQ(storedVersion(world, "map/location_0/headers/v"), 3);
    world.location->loadHeaders();
    EXPECT_TRUE(world.requests.sent.empty()) << "the header bundle did not change";
}

TEST(LocationHeaders, OfflineFirstStartOfLocationZeroTakesThePackagedHeaderBundle) {
    struct Case {
        bool online;
        bool hasVersionFile;
        int part;
        bool readsPackage;
    };
    // The first row meets the three conditions (offline, no version file, location 0); each later
    // row breaks exactly one of them, and the package must then not be read.
    const Case cases[] = {{false, false, 0, true},
                          {true, false, 0, false},
                          {false, true, 0, false},
                          {false, false, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "online " << c.online << ", version file " << c.hasVersionFile
                                        << ", location " << c.part);
        LocationsWorld world;
        world.setTable(json::array({locations_test::locationEntry(1, "SUBURB", 2),
                                    locations_test::locationEntry(1, "PARK", 2)}));
        platform::ZipWriter zip;
        zip.add("header_meadow.jpg", "picture");
        zip.add("header_meadow_action.zip", "bundle");
        ASSERT_TRUE(platform::FileRoot(world.packageFolder.path(), false)
                        .write(internetServices::kPackagedHeaders, zip.toBytes()));
        // Version 1 is older than the listed 2, yet offline the package is not used over headers
        // that are already there.
        if (c.hasVersionFile) world.files.wrightData({{"v", 1}}, "map/location_0/headers/v");
        world.requests.online = c.online;
        // Set directly, so that the headers of a location can be tried without loading its map
        // first.
        world.location->currentPart = c.part;
        world.location->loadHeaders();
        world.finishUnpacking();
        const std::string folder = "map/location_" + std::to_string(c.part) + "/headers/";
        EXPECT_EQ(world.storage.exists(folder + "header_meadow.jpg"), c.readsPackage);
        if (!c.readsPackage) continue;
        EXPECT_EQ(*world.storage.readText(folder + "header_meadow_action.zip"), "bundle");
        // The table's version, so a newer bundle online still replaces the packaged one.
        EXPECT_EQ(storedVersion(world, folder + "v"), 2);
        EXPECT_TRUE(world.requests.sent.empty());
    }
}

// Icon 0 is in the folder and icon 1 is not, so one call has to do both: load the first from disk
// and send a single request for the second, which is then shown and also stored for later starts.
TEST(LocationIcons, CachedIconsLoadAndMissingOnesAreFetchedAndKept) {
    LocationsWorld world;
    world.setTable(json::array({locations_test::locationEntry(1, "SUBURB"), locations_test::locationEntry(1, "PARK")}));
    world.storage.write("map/icons/icon_0.png", locations_test::tinyPng());
    world.requests.online = true;
    world.location->loadIcons();
    world.finishLoading();
    EXPECT_TRUE(world.assets.getTexture("icon_0"));
    ASSERT_EQ(world.requests.sent.size(), 1u);
    EXPECT_EQ(world.requests.sent.front().url, "http://bucket/o/icons%2FPARK.png?alt=media");
    world.requests.answer(locations_test::tinyPng());
    world.finishLoading();
    EXPECT_TRUE(world.assets.getTexture("icon_1"));
    EXPECT_TRUE(world.storage.exists("map/icons/icon_1.png"));
}

} // namespace

// A location change stores each picture of the new location's bundle once (its two tile atlases
// and its particle atlas): nothing is decoded twice, whether the new location comes from its
// cache, from the bucket or from the bucket over a stale cache.
TEST(LocationLoad, ALocationChangeStoresEachPictureOfTheNewLocationOnce) {
    struct Case {
        const char* name;
        bool cached;
        int cachedVersion;
        bool online;
    } cases[] = {
        {"from its cache, offline", true, 1, false},
        {"downloaded", false, 0, true},
        {"downloaded over a stale cache", true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocationsWorld world;
        world.setTable(json::array({locations_test::locationEntry(1, "SUBURB"), locations_test::locationEntry(1, "PARK")}));
        world.shipPackagedBundle(locations_test::sampleBundle());
        int stored = 0;
        // Called for each picture stored, so `stored` counts the work done and not just the names
        // present at the end; a picture loaded twice under the same name would otherwise go
        // unnoticed.
        world.assets.setPictureLoaded([&stored](const platform::TexturePixels&) { ++stored; });
        world.location->loadLocation(0);
        world.finishLoading();
        EXPECT_EQ(stored, 3);
        // Fills the folder of location 1 by a real download and goes back to location 0, so that
        // the measured change below starts from the same place in each case.
        if (c.cached) {
            world.requests.online = true;
            world.location->loadLocation(1);
            world.requests.answer(locations_test::sampleBundle(51));
            world.finishLoading();
            world.location->loadLocation(0);
            world.finishLoading();
            // Version 0 against the listed 1 makes the folder stale while its files remain
            // complete, so they could be loaded by mistake before the download arrives.
            if (c.cachedVersion == 0)
                world.files.wrightData({{"v", 0}}, "map/location_1/v");
        }
        world.requests.online = c.online;
        // Reset after the preparation, which stored pictures of its own.
        stored = 0;
        const int buildsBefore = world.builds;
        world.location->map->addChild(std::make_shared<platform::Quad>(10.0f, 10.0f, 0xFFFFFFu));
        world.location->loadLocation(1);
        // Only the two download cases have a request waiting; from a current cache there is
        // nothing to answer.
        if (!world.requests.sent.empty()) world.requests.answer(locations_test::sampleBundle(51));
        world.finishLoading();
        EXPECT_EQ(world.builds, buildsBefore + 1);
        // Loading the stale folder first and the download after it would give 3 + 3 = 6.
        EXPECT_EQ(stored, 3);
        EXPECT_TRUE(world.assets.getTexture("map_2"));
    }
}
