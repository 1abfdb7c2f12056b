// The decisions of the screens around the map as tables: the login reward, the footer badges,
// the locations list's star sums, marks, height and first scroll place, and the total score.

#include <gtest/gtest.h>

#include "gui/frame/FrameRules.h"

namespace {

using nlohmann::json;
namespace frame = gui::frame;

// `lvl_<k>` entries with `stars` for the levels from..to.
json levels(int maxLvl, int from, int to, int stars, std::int64_t score = 0) {
    // The reached level and the range of entries are set apart on purpose: a case can hold entries
    // past maxLvl, or a maxLvl past the last entry, to show which of the two bounds a sum.
    json info = {{"maxLvl", maxLvl}};
    for (int k = from; k <= to; ++k) info["lvl_" + std::to_string(k)] = {{"stars", stars}, {"score", score}};
    return info;
}

TEST(FrameRules, TheLoginRewardIsDueOnlyWithoutASocialIdAndWithoutAnIconShown) {
    struct Case {
        json record;
        bool shown, due;
    };
    // A missing personalInfo, a 0 and an empty string all count as no social id, while a nonzero
    // number and a nonempty string both count as one. The second row has no id either, yet nothing
    // is due because the icon is already shown.
    const Case cases[] = {
        {{{"personalInfo", {{"facebook", 0}}}}, false, true},
        {{{"personalInfo", {{"facebook", 0}}}}, true, false},
        {json::object(), false, true},
        {{{"personalInfo", {{"facebook", 1234}}}}, false, false},
        {{{"personalInfo", {{"facebook", "10203040"}}}}, false, false},
        {{{"personalInfo", {{"facebook", ""}}}}, false, true},
    };
    for (const Case& c : cases) EXPECT_EQ(frame::loginRewardDue(c.record, c.shown), c.due) << c.record.dump();
}

TEST(FrameRules, ABadgeIsAddedOrRemovedOnlyWhenItDisagreesWithWhatWaits) {
    struct Case {
        bool waiting, hasBadge;
        frame::BadgeChange change;
    };
    for (const Case c : {Case{true, false, frame::BadgeChange::Add}, Case{true, true, frame::BadgeChange::Keep},
                         Case{false, true, frame::BadgeChange::Remove}, Case{false, false, frame::BadgeChange::Keep}})
        EXPECT_EQ(frame::badgeChange(c.waiting, c.hasBadge), c.change) << c.waiting << c.hasBadge;
    // An absent count is treated like zero, so no badge is called for until a positive count is
    // there.
    EXPECT_FALSE(frame::requestsWaiting(std::nullopt));
    EXPECT_FALSE(frame::requestsWaiting(0u));
    EXPECT_TRUE(frame::requestsWaiting(3u));
}

TEST(FrameRules, AStarSumCountsTheLocationsLevelsUpToTheReachedOneAndStopsAtAGap) {
    // Removing level 5 leaves four levels of three stars before the gap, hence 12, although levels
    // 6 to 50 still have entries.
    json gap = levels(60, 1, 60, 3);
    gap.erase("lvl_5");
    // Level 151 lies under maxLvl 160, so only the end of the third location's range, 101 to 150,
    // can keep its three stars out of the sum of 50.
    json beyond = levels(160, 101, 150, 1);
    beyond["lvl_151"] = {{"stars", 3}};
    struct Case {
        const char* name;
        json lvlInfo;
        int location, sum;
    };
    // Locations count from 0 and take fifty levels each, so location 1 starts at level 51. With
    // maxLvl 51 that one level gives the 2 of the second row. An unreadable star count adds
    // nothing but, unlike a missing entry, does not end the sum: level 2 still adds its 2.
    const Case cases[] = {
        {"fifty levels of two stars", levels(51, 1, 50, 2), 0, 100},
        {"the next location's levels are not counted", levels(51, 1, 51, 2), 1, 2},
        {"stops at the first level without an entry", gap, 0, 12},
        {"levels beyond maxLvl are not counted", levels(3, 1, 50, 3), 0, 9},
        {"a location beyond maxLvl has none", levels(20, 1, 80, 3), 1, 0},
        {"the third location alone", beyond, 2, 50},
        {"a garbled star count counts as none", {{"maxLvl", 2}, {"lvl_1", {{"stars", "x"}}}, {"lvl_2", {{"stars", 2}}}}, 0, 2},
        {"no level info", json::object(), 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(frame::locationStarSum(c.lvlInfo, c.location), c.sum) << c.name;
}

TEST(FrameRules, StarMarksAndTheWindowHeightFollowTheirThresholds) {
    using Marks = std::array<bool, 3>;
    EXPECT_EQ(frame::starMarks(0), (Marks{false, false, false}));
    EXPECT_EQ(frame::starMarks(49), (Marks{false, false, false}));
    EXPECT_EQ(frame::starMarks(50), (Marks{true, false, false}));
    EXPECT_EQ(frame::starMarks(100), (Marks{true, true, false}));
    EXPECT_EQ(frame::starMarks(150), (Marks{true, true, true}));
    // Each further row adds 200, so five rows give 625 + 4 * 200 = 1425. Eight would give 2025 by
    // the same step, but the height is held at 1600.
    EXPECT_EQ(frame::locationsWindowHeight(1), 625);
    EXPECT_EQ(frame::locationsWindowHeight(5), 1425);
    EXPECT_EQ(frame::locationsWindowHeight(8), 1600);
}

TEST(FrameRules, TheRowsStartAtTheTopNearTheMiddleOrWithTheLastRowAtTheMasksBottom) {
    struct Case {
        int current, locations;
        float y;
    };
    // Eight rows are 1550 high: scrolled inside the 1100 mask.
    const Case cases[] = {
        {0, 8, 425.0f},  {2, 8, 425.0f},  {3, 8, 325.0f},   {4, 8, 125.0f},
        {5, 8, -25.0f},  {7, 8, -25.0f},  {0, 1, 425.0f},   {4, 5, 425.0f}, // five rows fit: no scroll
        {6, 10, -275.0f}, {9, 10, -425.0f},
    };
    // Between its limits the place follows 925 - 200 * current: row 3 gives 325 and row 4 gives
    // 125. The top limit is 425, and the bottom one is 425 less what overhangs the mask: 425 -
    // (1550 - 1100) = -25 for eight rows, -425 for ten.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(frame::rowsStartY(c.current, c.locations), c.y) << c.current << " of " << c.locations;
}

TEST(FrameRules, TheTotalScoreSumsTheLevelsUpToTheReachedOne) {
    json info = levels(3, 1, 5, 1, 1000);
    // This replaces the whole entry, so level 2 has a score but no stars. With maxLvl 3 the sum is
    // 1000 + 250 + 1000 = 2250, and levels 4 and 5 stay out.
    info["lvl_2"] = {{"score", 250}};
    EXPECT_EQ(frame::totalScore(info), 2250);
    EXPECT_EQ(frame::totalScore(json::object()), 0);
    // A record without level info reads as level 1, not 0.
    EXPECT_EQ(frame::maxLevel(json::object()), 1);
}

} // namespace
