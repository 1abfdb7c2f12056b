// The world map's decisions: button pictures and stars, the win reload, portals, friends' frames
// and where the map stands when shown; and the choices of a location load.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "internetServices/location/FriendsOnMap.h"
#include "internetServices/location/LevelButtonRules.h"
#include "internetServices/location/LoadDecisions.h"
#include "internetServices/location/MapScroll.h"
#include "internetServices/location/PortalRules.h"

namespace {

using namespace internetServices;
using nlohmann::json;

TEST(LevelButtons, PictureFollowsTheLevelAgainstMaxLvl) {
    // maxLvl 7: 1 to 6 passed, 7 current, 8 on closed.
    for (int level = 1; level <= 50; ++level) {
        const std::string_view expected = level < 7 ? "starter_open" : level == 7 ? "starter_current" : "starter_close";
        EXPECT_EQ(buttonPicture(buttonState(level, 7)), expected) << level;
    }
}

TEST(LevelButtons, StarsStandByTheirCountWithTheMiddleOfThreeLower) {
    EXPECT_TRUE(starLayout(0).empty());
    EXPECT_EQ(starLayout(1), (std::vector<StarSpot>{{0, 10}}));
    EXPECT_EQ(starLayout(2), (std::vector<StarSpot>{{0, 10}, {45, 10}}));
    EXPECT_EQ(starLayout(3), (std::vector<StarSpot>{{0, 0}, {40, 10}, {80, 0}}));
    EXPECT_EQ(starLayout(7), starLayout(3)); // a stored count beyond three draws three
    EXPECT_TRUE(starLayout(-1).empty());
}

TEST(LevelButtons, StarGroupIsCentredAndRisesFromTheLowerEdge) {
    const StarSpot origin = starGroupOrigin(151, 160, 100);
    EXPECT_EQ(origin.x, 25); // integer half of 51
    EXPECT_EQ(origin.y, 160 - 72);
}

TEST(LevelButtons, RecordGivesMaxLvlAndStoredStars) {
    const json record = {{"lvlInfo", {{"maxLvl", 7}, {"lvl_3", {{"score", 900}, {"stars", 2}}}, {"lvl_4", {{"stars", "3"}}}}}};
    EXPECT_EQ(recordMaxLvl(record), 7);
    EXPECT_EQ(recordStars(record, 3), 2);
    EXPECT_EQ(recordStars(record, 4), 3);
    EXPECT_EQ(recordStars(record, 5), 0);
    EXPECT_EQ(recordMaxLvl(json::object()), 1); // a fresh record plays level 1
}

TEST(LevelButtons, WinReloadChangesOnlyWhatTheWinMoved) {
    // Won level 7 as the newest: maxLvl moved to 8.
    WinReload newest = planWinReload(7, 8, 6, 50);
    EXPECT_EQ(newest.starsIndex, 6);
    EXPECT_EQ(newest.openIndex, 6);
    EXPECT_EQ(newest.currentIndex, 7);
    // Won level 50 as the newest: no next button on this map.
    WinReload last = planWinReload(50, 51, 49, 50);
    EXPECT_EQ(last.openIndex, 49);
    EXPECT_FALSE(last.currentIndex);
    // Replayed level 3 for more stars.
    WinReload replay = planWinReload(3, 8, 2, 50);
    EXPECT_EQ(replay.starsIndex, 2);
    EXPECT_FALSE(replay.openIndex);
    EXPECT_FALSE(replay.currentIndex);
}

json table() {
    return json::array({{{"name", "SUBURB"}, {"portalsCoordinates", {"", "", "236x7340", "752x220"}}},
                        {{"name", "PARK"}, {"portalsCoordinates", {"100x7000", "700x300"}}},
                        {{"name", "BEACH"}, {"portalsCoordinates", {"", "700x300"}}}});
}

TEST(Portals, OnlyNonEmptyEntriesMakePortals) {
    EXPECT_FALSE(portalPosition(table(), 0, PortalSide::Previous));
    EXPECT_FALSE(portalPosition(table(), 0, PortalSide::Next)); // entries beyond the second are not read
    EXPECT_EQ(portalPosition(table(), 1, PortalSide::Previous), (MapPosition{100, 7000}));
    EXPECT_EQ(portalPosition(table(), 1, PortalSide::Next), (MapPosition{700, 300}));
    // Not the first location, and still no portal back: entry 0 is "".
    EXPECT_FALSE(portalPosition(table(), 2, PortalSide::Previous));
    EXPECT_FALSE(portalPosition(table(), 7, PortalSide::Next));
}

TEST(Portals, LabelsNameTheLocationLedTo) {
    EXPECT_EQ(portalLabel(table(), 1, PortalSide::Previous), "SUBURB");
    EXPECT_EQ(portalLabel(table(), 1, PortalSide::Next), "BEACH");
    EXPECT_EQ(portalLabel(table(), 2, PortalSide::Next), ""); // the last location has no next one
}

TEST(Portals, TapTravelsWhenCachedOrOnlineAndSetsTheSideShownFirst) {
    struct Case {
        PortalSide side;
        int current;
        bool cached;
        bool online;
        PortalOutcome outcome;
        int target;
        const char* vector;
    };
    const Case cases[] = {
        {PortalSide::Previous, 1, true, false, PortalOutcome::Travel, 0, "down"},
        {PortalSide::Previous, 2, false, true, PortalOutcome::Travel, 1, "down"},
        {PortalSide::Previous, 2, false, false, PortalOutcome::NoConnection, 1, "down"},
        {PortalSide::Next, 0, false, true, PortalOutcome::Travel, 1, "up"},
        {PortalSide::Next, 0, true, false, PortalOutcome::Travel, 1, "up"},
        {PortalSide::Next, 0, false, false, PortalOutcome::NoConnection, 1, "up"},
        {PortalSide::Next, 2, true, true, PortalOutcome::NoNextLocation, 0, ""},
    };
    for (const Case& c : cases) {
        const PortalTap tap = tapPortal(c.side, c.current, 3, c.cached, c.online);
        EXPECT_EQ(tap.outcome, c.outcome);
        if (c.outcome != PortalOutcome::NoNextLocation) {
            EXPECT_EQ(tap.target, c.target);
        }
        EXPECT_EQ(tap.vector, c.vector);
    }
}

TEST(Friends, OneFramePerLevelHighestFirst) {
    const auto marks = pickFriendMarks(R"([{"lvl": 57, "img": "a.png"}, {"lvl": "57", "img": "b.png"},
                                            {"lvl": 53, "img": "c.png"}])");
    EXPECT_EQ(marks, (std::vector<FriendMark>{{57, "a.png"}, {53, "c.png"}}));
}

TEST(Friends, UnusableAnswersShowNoFrames) {
    for (const char* answer : {"", "null", "{}", "not json", R"([{"img": "x"}, {"lvl": "five"}, 3])"})
        EXPECT_TRUE(pickFriendMarks(answer).empty()) << answer;
}

TEST(Friends, FrameStandsOverTheButtonWithThePhotoInside) {
    const FramePlacement frame = friendFramePlacement(500, 1000, 120, 140);
    EXPECT_FLOAT_EQ(frame.x, 440);
    EXPECT_FLOAT_EQ(frame.y, 1000 - 1.45f * 140);
    const PhotoBox photo = friendPhotoBox(120);
    EXPECT_FLOAT_EQ(photo.x, 12);
    EXPECT_FLOAT_EQ(photo.y, 12);
    EXPECT_FLOAT_EQ(photo.size, 96);
}

TEST(MapScroll, UpShowsTheBottomAndDownTheTop) {
    EXPECT_EQ(mapShowY("up", 7680), 1920 - 7680);
    EXPECT_EQ(mapShowY("down", 7680), 0);
    EXPECT_EQ(mapShowX(1080, 1080), 0);
    EXPECT_EQ(mapShowX(1201, 1080), 60);
}

TEST(LoadDecisions, BundleSourceAndStaleness) {
    EXPECT_EQ(chooseBundleSource(true, 0, false), BundleSource::Cache);
    EXPECT_EQ(chooseBundleSource(true, 3, true), BundleSource::Cache);
    EXPECT_EQ(chooseBundleSource(false, 0, true), BundleSource::Package); // location 0 never downloads first
    EXPECT_EQ(chooseBundleSource(false, 1, true), BundleSource::Download);
    EXPECT_EQ(chooseBundleSource(false, 1, false), BundleSource::Nothing);
    EXPECT_TRUE(isCachedBundleStale(true, 2, 1));
    EXPECT_FALSE(isCachedBundleStale(false, 2, 1));
    EXPECT_FALSE(isCachedBundleStale(true, 1, 1));
}

TEST(LoadDecisions, HeadersAreFetchedOnlineWhenMissingOrOlder) {
    EXPECT_FALSE(shouldFetchHeaders(true, true, 0, 0));
    EXPECT_TRUE(shouldFetchHeaders(true, true, 0, 1));
    EXPECT_TRUE(shouldFetchHeaders(true, false, 0, 0));
    EXPECT_FALSE(shouldFetchHeaders(false, false, 0, 0));
    EXPECT_FALSE(shouldFetchHeaders(false, true, 0, 3));
}

TEST(LoadDecisions, OnlyObjectsOfTheBucketItselfMayBeDownloaded) {
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8080/bucket/o/locations%2Flocation_1.zip?alt=media", true},
        {"http://127.0.0.1:8080/bucket/o/icons%2Ficon_2.png", true},
        {"http://127.0.0.1:8080/bucket/o/?alt=media", false},                     // no object
        {"http://127.0.0.1:8080/bucket/o/../../db/v.json", false},                // leaves the bucket
        {"http://127.0.0.1:8080/bucket/o/locations/location_1.zip", false},       // a raw "/" in the name
        {"http://127.0.0.1:8080/bucket/o/a\\b", false},
        {"http://127.0.0.1:80801/bucket/o/x.zip", false},                         // another port
        {"http://127.0.0.1:8080/bucketeer/o/x.zip", false},
        {"http://127.0.0.1:8080@evil.example/bucket/o/x.zip", false},
        {"https://127.0.0.1:8080/bucket/o/x.zip", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        EXPECT_EQ(isBucketAddress(url, "http://127.0.0.1:8080/bucket"), allowed) << url;
        EXPECT_EQ(isBucketAddress(url, "http://127.0.0.1:8080/bucket/"), allowed) << url << " (base with a slash)";
    }
    EXPECT_FALSE(isBucketAddress("http://x/o/a.zip", "")) << "no bucket set up: nothing is downloaded";
}

} // namespace
