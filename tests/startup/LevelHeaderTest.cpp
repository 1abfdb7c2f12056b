/*
 * A level names its header pictures in JSON, and these tests cover the two steps from there to
 * files. First resolveLevelHeader picks between the level's own header and a shared one, asking
 * whether the background exists and reading the shared set only when needed. Then headerFilesOf
 * turns a header into asset names and paths in a location's folder. A fake folder stands in for
 * the disk and counts reads of the shared set.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/assets/LevelHeader.h"

namespace {

using core::HeaderFile;
using nlohmann::json;

const json kOwnHeader = json::parse(R"({"h_type": 2, "bgr": {"name": "bg_17"}, "progress": {"name": "pr_17"},
                                       "action": {"name": "ac_17"}})");
const json kOwnHeaderWithParticles = json::parse(R"({"h_type": "1", "bgr": {"name": "bg_18"},
    "progress": {"name": "pr_18"}, "action": {"name": "ac_18"}, "ps": {"name": "snow"}})");
const json kSharedSet = json::parse(R"({
    "1": {"bgr": {"name": "forest"}, "progress": {"name": "forest_p"}, "action": {"name": "forest_a"},
          "ps": {"name": "leaves"}},
    "2": {"bgr": {"name": "beach"}, "progress": {"name": "beach_p"}, "action": {"name": "beach_a"}}})");

// A header folder holding these files, and a shared set that counts how often it is read.
struct Folder {
    // Tests fill this struct by position, files first and then the shared set, so the order of
    // these members matters.
    std::set<std::string> files;
    std::optional<json> shared;
    int sharedReads = 0;

    core::FileExists exists() {
        // The returned function keeps a pointer to this Folder, as the one from sharedSet does.
        // The Folder must stay alive and in place while either is in use.
        return [this](const std::string& path) { return files.count(path) > 0; };
    }
    core::SharedHeaderSet sharedSet() {
        return [this]() {
            ++sharedReads;
            return shared;
        };
    }
};

TEST(LevelHeader, ALevelWithItsOwnBackgroundKeepsItsOwnHeaderEvenWithASharedSet) {
    Folder folder{{"map/location_0/headers/bg_17.jpg"}, kSharedSet};
    EXPECT_EQ(core::resolveLevelHeader(kOwnHeader, 0, folder.exists(), folder.sharedSet()), kOwnHeader);
    // The background was found, so the shared set must not even be read. A version that loaded it
    // first and then ignored it would fail here.
    EXPECT_EQ(folder.sharedReads, 0);
}

TEST(LevelHeader, WithoutItsBackgroundALevelTakesTheSharedEntryOfItsType) {
    // Only the background decides: the level's other files being there changes nothing.
    Folder folder{{"map/location_1/headers/pr_17.jpg", "map/location_1/headers/ac_17.zip"}, kSharedSet};
    // The number 2 in h_type selects the text key "2". The location counts too: the background is
    // looked for under location_1. Reading a const json with [] needs the key to be present, which
    // it is in this set.
    EXPECT_EQ(core::resolveLevelHeader(kOwnHeader, 1, folder.exists(), folder.sharedSet()), kSharedSet["2"]);
    // The type may be a text as well as a number.
    EXPECT_EQ(core::resolveLevelHeader(kOwnHeaderWithParticles, 1, folder.exists(), folder.sharedSet()),
              kSharedSet["1"]);
}

TEST(LevelHeader, WithNeitherItsBackgroundNorASharedEntryALevelKeepsItsOwnHeader) {
    Folder noSet{{}, std::nullopt};
    EXPECT_EQ(core::resolveLevelHeader(kOwnHeader, 0, noSet.exists(), noSet.sharedSet()), kOwnHeader);
    // This set can be read but holds only type 5, while the header asks for type 2. The case after
    // it has a set that is an array, which has no keys to look up.
    Folder otherTypes{{}, json::parse(R"({"5": {"bgr": {"name": "x"}}})")};
    EXPECT_EQ(core::resolveLevelHeader(kOwnHeader, 0, otherTypes.exists(), otherTypes.sharedSet()), kOwnHeader);
    Folder notAnObject{{}, json::array()};
    EXPECT_EQ(core::resolveLevelHeader(kOwnHeader, 0, notAnObject.exists(), notAnObject.sharedSet()), kOwnHeader);
}

TEST(LevelHeader, AHeaderWithoutParticlesLoadsThreeFilesAndOneWithParticlesFive) {
    // The order of the list is part of the check. The slot decides the ending: bgr gives a jpg,
    // progress and action each give a zip.
    EXPECT_EQ(core::headerFilesOf(kOwnHeader, 3), (std::vector<HeaderFile>{
                                                      {"h_background", "map/location_3/headers/bg_17.jpg"},
                                                      {"h_progress", "map/location_3/headers/pr_17.zip"},
                                                      {"h_action", "map/location_3/headers/ac_17.zip"},
                                                  }));
    // The single name "snow" under ps yields two entries, the picture snow.png and the particle
    // description snow.pex.
    EXPECT_EQ(core::headerFilesOf(kOwnHeaderWithParticles, 0), (std::vector<HeaderFile>{
                                                                   {"h_background", "map/location_0/headers/bg_18.jpg"},
                                                                   {"h_progress", "map/location_0/headers/pr_18.zip"},
                                                                   {"h_action", "map/location_0/headers/ac_18.zip"},
                                                                   {"h_part", "map/location_0/headers/snow.png"},
                                                                   {"h_pex", "map/location_0/headers/snow.pex"},
                                                               }));
}

TEST(LevelHeader, BrokenEntriesAreLeftOutAndNamed) {
    const json header = json::parse(R"({"bgr": {"name": 7}, "progress": "pr", "action": {"name": "ac"}, "ps": {}})");
    std::vector<std::string> problems;
    EXPECT_EQ(core::headerFilesOf(header, 0, &problems),
              (std::vector<HeaderFile>{{"h_action", "map/location_0/headers/ac.zip"}}));
    // Of five possible files only h_action survives, which leaves four reports: one each for bgr
    // and progress, and two for ps, which feeds both h_part and h_pex. The assert also guards the
    // access to problems[0] below.
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("`bgr`"), std::string::npos) << problems[0];
    // The list of problems is optional, and a header that is not an object gives no files instead
    // of an exception.
    EXPECT_TRUE(core::headerFilesOf(json("not a header"), 0).empty());
}

} // namespace
