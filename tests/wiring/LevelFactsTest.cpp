// What the level windows show of a level file, read through a counting level source: the start
// window and its friends' strip share one read, a new opening reads afresh, and a missing or
// refused file shows nothing.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "app/level/LevelFacts.h"

namespace {

nlohmann::json shippedLevel(int n) {
    std::ifstream in(std::string(CHAINPAW_SOURCE_DIR) + "/assets/locations/location_0/level_" + std::to_string(n));
    return nlohmann::json::parse(in);
}

class LevelFactsTest : public ::testing::Test {
protected:
    // The level source: the files by name, and how often each was asked for.
    std::shared_ptr<const nlohmann::json> read(const std::string& name) {
        ++reads[name];
        const auto file = files.find(name);
        return file == files.end() ? nullptr : std::make_shared<const nlohmann::json>(file->second);
    }

    std::map<std::string, nlohmann::json> files{{"level_2", shippedLevel(2)}, {"level_3", shippedLevel(3)}};
    std::map<std::string, int> reads;
    app::LevelFacts facts{[this](const std::string& name) { return read(name); }};
};

TEST_F(LevelFactsTest, TheStartWindowAndItsStripReadTheFileOnce) {
    const gui::LevelSummary summary = facts.summary(2);
    ASSERT_EQ(summary.tasks.size(), 2u);
    EXPECT_EQ(summary.tasks[0].color, 2);
    EXPECT_EQ(summary.tasks[0].count, 18);
    EXPECT_EQ(summary.tasks[1].color, 3);
    EXPECT_EQ(summary.tasks[1].count, 12);
    EXPECT_EQ(summary.helpers, std::vector<std::string>{"dog"});
    EXPECT_EQ(facts.bots(2), (std::vector<double>{2340, 3310, 4090, 5070}));
    EXPECT_EQ(reads["level_2"], 1);

    // The won window's strip after the level: the same read serves.
    EXPECT_EQ(facts.bots(2).size(), 4u);
    EXPECT_EQ(reads["level_2"], 1);
}

TEST_F(LevelFactsTest, ANewOpeningReadsAfreshAndAnotherLevelReadsItsOwnFile) {
    facts.summary(2);
    files["level_2"]["task"][0]["num"] = 40; // a newer bundle replaced the file
    EXPECT_EQ(facts.summary(2).tasks[0].count, 40);
    EXPECT_EQ(reads["level_2"], 2);

    EXPECT_EQ(facts.bots(3).size(), 4u) << "a strip of another level reads its file";
    EXPECT_EQ(facts.summary(3).tasks.size(), files["level_3"]["task"].size());
    EXPECT_EQ(reads["level_3"], 2) << "each window's opening reads once";
    EXPECT_EQ(facts.bots(3).size(), 4u);
    EXPECT_EQ(reads["level_3"], 2);
}

TEST_F(LevelFactsTest, AMissingOrRefusedFileShowsNothing) {
    files["level_3"] = nlohmann::json{{"level", 3}};
    for (int level : {3, 9}) {
        const gui::LevelSummary summary = facts.summary(level);
        EXPECT_TRUE(summary.tasks.empty()) << level;
        EXPECT_TRUE(summary.helpers.empty()) << level;
        EXPECT_TRUE(facts.bots(level).empty()) << level;
        EXPECT_EQ(reads["level_" + std::to_string(level)], 1) << level;
    }
}

} // namespace
