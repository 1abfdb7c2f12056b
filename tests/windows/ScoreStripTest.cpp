/*
 * Checks how the score strip under a level's windows is filled and placed. Entries come either
 * from a level's bot scores plus the player or from a friends' answer in JSON, and `buildStrip`
 * turns either kind into faces sorted by falling score, with places and picture names. The last
 * test covers only the arithmetic that centres the faces.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "gui/level/ScoreStrip.h"

namespace gui::level {
namespace {

std::vector<StripFace> botStrip(const std::vector<double>& bots, const StripPlayer& player) {
    return buildStrip(botEntries(bots, player), StripSource::Bots);
}

// Names follow a bot's position in the file (Bob, Mike, James, Frank), while the bot pictures are
// numbered by rank: 1200 is third in the file, so James gets "bot1". Only the first four scores
// count and are picked before sorting, so 5 and 6 are dropped although they are the highest.
TEST(ScoreStrip, BotsAndThePlayerByFallingScore) {
    const struct {
        const char* label;
        std::vector<double> bots;
        StripPlayer player;
        std::vector<StripFace> expected;
    } cases[] = {
        {"the player between the bots",
         {900, 400, 1200, 100},
         {"Ann", 500, "https://p/a.jpg"},
         {{1, "bot1", 1200, "", "James"},
          {2, "bot2", 900, "", "Bob"},
          {3, "noFriend", 500, "https://p/a.jpg", "Ann"},
          {4, "bot3", 400, "", "Mike"},
          {5, "bot4", 100, "", "Frank"}}},
        {"an unnamed player shows as YOU",
         {10, 20, 30, 40},
         {"", 0, ""},
         {{1, "bot1", 40, "", "Frank"},
          {2, "bot2", 30, "", "James"},
          {3, "bot3", 20, "", "Mike"},
          {4, "bot4", 10, "", "Bob"},
          {5, "noFriend", 0, "", "YOU"}}},
        {"a player named like a bot keeps the own face", {300, 100}, {"Bob", 200, ""},
         {{1, "bot1", 300, "", "Bob"}, {2, "noFriend", 200, "", "Bob"}, {3, "bot2", 100, "", "Mike"}}},
        {"a level file without bots shows the player alone", {}, {"Ann", 50, ""}, {{1, "noFriend", 50, "", "Ann"}}},
        {"a bot score that is no number counts as 0", {std::nan(""), 5}, {"Ann", 1, ""},
         {{1, "bot1", 5, "", "Mike"}, {2, "noFriend", 1, "", "Ann"}, {3, "bot2", 0, "", "Bob"}}},
        {"extra bot scores are not shown", {1, 2, 3, 4, 5, 6}, {"Ann", 0, ""},
         {{1, "bot1", 4, "", "Frank"},
          {2, "bot2", 3, "", "James"},
          {3, "bot3", 2, "", "Mike"},
          {4, "bot4", 1, "", "Bob"},
          {5, "noFriend", 0, "", "Ann"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(botStrip(c.bots, c.player), c.expected) << c.label;
}

// The 200 has no place and follows the 4 before it, giving 5. With no places at all, counting
// starts at 1.
TEST(ScoreStrip, FriendsKeepTheirPlacesAndFollowThePreviousOne) {
    const auto entries = friendEntries(
        R"([{"score":50,"img":"","place":9},{"score":300,"img":"https://p/a.jpg","place":4},{"score":200,"img":""}])");
    ASSERT_EQ(entries.size(), 3u);
    const std::vector<StripFace> expected = {
        {4, "noFriend", 300, "https://p/a.jpg", ""}, {5, "noFriend", 200, "", ""}, {9, "noFriend", 50, "", ""}};
    EXPECT_EQ(buildStrip(entries, StripSource::Friends), expected);
    EXPECT_EQ(buildStrip(friendEntries(R"([{"score":2},{"score":1}])"), StripSource::Friends).front().place, 1);
}

// Here the cut comes after sorting: of seven scores the lowest two, 1 and 2, fall out.
TEST(ScoreStrip, ShowsAtMostFiveEntries) {
    const auto entries = friendEntries(R"([{"score":1},{"score":2},{"score":3},{"score":4},{"score":5},{"score":6},
                                           {"score":7}])");
    const auto strip = buildStrip(entries, StripSource::Friends);
    ASSERT_EQ(strip.size(), kStripMaxEntries);
    EXPECT_EQ(strip.front().score, 7);
    EXPECT_EQ(strip.back().score, 3);
}

// Entries without a numeric score do not count towards the two needed, and an object with numbered
// keys is no list.
TEST(ScoreStrip, AnswersOfFewerThanTwoEntriesOrNoListGiveTheBots) {
    for (const char* answer : {"", "null", "{}", R"([{"score":5}])", "[]", R"([{"score":"x"},{"img":""}])",
                               R"({"0":{"score":1},"1":{"score":2}})", "[1,2,3]"})
        EXPECT_TRUE(friendEntries(answer).empty()) << answer;
}

// Entries are 160 wide with gaps of 10, so five take 840 and start at 10 + 20 = 30.
TEST(ScoreStrip, CentresTheEntriesInTheStrip) {
    EXPECT_EQ(stripEntriesLeft(5), 10 + (880 - 840) / 2);
    EXPECT_EQ(stripEntriesLeft(1), 10 + (880 - 160) / 2);
    EXPECT_EQ(stripEntriesLeft(2), 10 + (880 - 330) / 2);
}

} // namespace
} // namespace gui::level
