/*
 * Checks how timelines are posed and baked. The first test feeds key frames straight to poseAt;
 * the others build or locate an animation.json, run bakeTimeline on it and inspect the resulting
 * JSON, atlas and zip. Part textures are looked up in a parts folder beside the animation.json, so
 * the tests lay out their folders that way. The last test also needs the game's bundles to have
 * been built already.
 */
#include "bake/BakeError.h"
#include "bake/TimelineBundle.h"
#include "bake/TimelinePose.h"
#include "TempDir.h"
#include "ZipDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

using nlohmann::json;

// The ease of the earlier key governs the stretch up to the next one. At frame 15 the easeIn key
// at 10 applies: half the time gives 0.5 squared, a quarter of the way, so x is 100 + 0.25 * 100 =
// 125 and rotation 0.25 * 90 = 22.5.
TEST(TimelinePose, KeysInterpolateByTheEarlierKeysEaseAndCarryOmittedValues) {
    const json keys = json::parse(R"([
        {"frame": 0, "x": 0, "y": 100, "alpha": 0},
        {"frame": 10, "x": 100, "ease": "easeIn"},
        {"frame": 20, "x": 200, "rotation": 90, "ease": "step"},
        {"frame": 30, "x": 300}])");
    struct Case {
        double frame, x, y, rotation, alpha;
    };
    const Case cases[] = {
        {-5, 0, 100, 0, 0},     // before the first key: held
        {5, 50, 100, 0, 0},     // linear half way; y and alpha carried from the first key
        {15, 125, 100, 22.5, 0},  // easeIn: a quarter of the way at half time
        {25, 200, 100, 90, 0},  // step: held until the next key
        {30, 300, 100, 90, 0},
        {99, 300, 100, 90, 0},  // after the last key: held
    };
    for (const Case& c : cases) {
        bake::PartPose pose = bake::poseAt(keys, c.frame);
        EXPECT_NEAR(pose.x, c.x, 1e-9) << "frame " << c.frame;
        EXPECT_NEAR(pose.y, c.y, 1e-9) << "frame " << c.frame;
        EXPECT_NEAR(pose.rotation, c.rotation, 1e-9) << "frame " << c.frame;
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-9) << "frame " << c.frame;
        // No key mentions a scale, so it must come out as 1 and not 0.
        EXPECT_NEAR(pose.scaleX, 1.0, 1e-9);
    }
}

// A 40 by 30 drawing; its width is what the atlas region is checked against after scaling.
const char* kPart =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 30\"><circle cx=\"20\" cy=\"15\" r=\"14\" "
    "fill=\"#B9733C\"/></svg>";

// Labels and keys are pasted in as raw JSON, so a caller can pass faulty lists. The timeline has
// 10 frames, numbered 0 to 9.
std::string source(const std::string& labels, const std::string& keys, const std::string& texture = "body") {
    return R"({"frameRate": 24, "timelines": [{"name": "dog", "width": 100, "height": 100, "frames": 10,
        "labels": )" + labels + R"(, "parts": [{"name": "body", "texture": ")" + texture +
           R"(", "pivot": [20, 15], "keys": )" + keys + "}]}]}";
}

const std::string kLabels = R"([{"name": "idle", "from": 0, "to": 4}, {"name": "act", "from": 5, "to": 9}])";
const std::string kKeys = R"([{"frame": 0, "x": 50, "y": 50}, {"frame": 9, "x": 60, "ease": "easeOut"}])";

TEST(TimelineBundle, ZipsTheAnimationWithAnAtlasOfItsParts) {
    baketest::TempDir dir;
    // write does not create folders, so the parts folder, and with it dog, has to exist first.
    std::filesystem::create_directories(dir.file("dog/parts"));
    dir.write("dog/parts/body.svg", kPart);
    const std::string path = dir.write("dog/animation.json", source(kLabels, kKeys));
    bake::BakedTimeline baked = bake::bakeTimeline(path, 2.0);
    json doc = json::parse(baked.animationJson);
    EXPECT_EQ(doc.at("atlas"), "atlas.xml");
    EXPECT_EQ(doc.at("scale"), 2.0);
    // A fatal check, because the lines below index the first region.
    ASSERT_EQ(baked.atlas.descriptors.at(0).regions.size(), 1u);
    EXPECT_EQ(baked.atlas.descriptors[0].regions[0].name, "body");
    // The 40 units of the drawing's width times the scale of 2.0.
    EXPECT_EQ(baked.atlas.descriptors[0].regions[0].width, 80);

    // Nothing here creates the out folder, so writing the zip has to.
    bake::writeTimelineZip(baked, dir.file("out/dogHBZip.zip"));
    auto entries = baketest::zipEntries(baketest::readText(dir.file("out/dogHBZip.zip")));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "animation.json");
    // The directory holds no content, only its checksum; equal CRCs show that the JSON was stored
    // unchanged.
    EXPECT_EQ(entries[0].crc, baketest::crc32Of(baked.animationJson));
    EXPECT_EQ(entries[1].name, "atlas.png");
    EXPECT_EQ(entries[2].name, "atlas.xml");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/dogHBZip.zip.atlas.png"))) << "scratch file left behind";
}

// Each case breaks one thing in an otherwise good source, and the message must hold both the path
// and a phrase particular to that fault.
TEST(TimelineBundle, FaultySourcesAreErrorsNamingTheFileAndTheFault) {
    struct Case {
        std::string content;
        std::string mentions;
    };
    // In order: a label ending at 10 when the last frame is 9; two labels of one name whose ranges
    // do not overlap, leaving the name as the only fault; keys running backwards; an empty key
    // list; an unknown ease; a texture with no drawing; and JSON cut short.
    const Case cases[] = {
        {source(R"([{"name": "idle", "from": 0, "to": 10}])", kKeys), "label \"idle\""},
        {source(R"([{"name": "idle", "from": 0, "to": 3}, {"name": "idle", "from": 4, "to": 5}])", kKeys), "twice"},
        {source(kLabels, R"([{"frame": 4}, {"frame": 2}])"), "key frames"},
        {source(kLabels, R"([])"), "no keys"},
        {source(kLabels, R"([{"frame": 0, "ease": "wobble"}])"), "wobble"},
        {source(kLabels, kKeys, "tail"), "parts/tail.svg"},
        {"{\"frameRate\": 24, \"timelines\": [", "bad animation source"},
    };
    for (const Case& c : cases) {
        baketest::TempDir dir;
        std::filesystem::create_directories(dir.file("parts"));
        dir.write("parts/body.svg", kPart);
        const std::string path = dir.write("animation.json", c.content);
        try {
            bake::bakeTimeline(path, 1.0);
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.content;
        } catch (const bake::BakeError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(path), std::string::npos) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
    }
}

// The bundles the game converts, with the timeline names and labels it plays.
TEST(TimelineBundle, EveryGameBundleIsBakedWithItsTimelineAndLabels) {
    struct Bundle {
        const char* asset;
        const char* timeline;
        std::vector<std::string> labels;
    };
    const Bundle bundles[] = {{"dogHBZip", "dog", {"idle", "act"}},
                              {"raccoonHBZip", "raccoon", {"idle", "act"}},
                              {"turtleHBZip", "turtle", {"idle", "act"}},
                              {"magic_box", "magic_box", {"def"}}};
    for (const Bundle& b : bundles) {
        // The zip made by the build is checked only for its entries. Labels are checked on a fresh
        // bake of the source, since the zip reader does not unpack content.
        const std::string zip = std::string(CHAINPAW_BINARY_DIR) + "/assets/bundles/" + b.asset + ".zip";
        ASSERT_TRUE(std::filesystem::exists(zip)) << zip;
        auto entries = baketest::zipEntries(baketest::readText(zip));
        ASSERT_EQ(entries.size(), 3u) << zip;
        EXPECT_EQ(entries[0].name, "animation.json");

        const std::string src = std::string(CHAINPAW_SOURCE_DIR) + "/assets/animations/" + b.asset + "/animation.json";
        bake::BakedTimeline baked = bake::bakeTimeline(src, 1.0);
        json doc = json::parse(baked.animationJson);
        // Points into doc, which lives until the end of this pass of the loop.
        const json* timeline = nullptr;
        for (const json& t : doc.at("timelines"))
            if (t.at("name") == b.timeline) timeline = &t;
        // Fatal, because the label search dereferences the pointer.
        ASSERT_NE(timeline, nullptr) << b.asset << " lacks the timeline " << b.timeline;
        for (const std::string& label : b.labels) {
            bool found = false;
            for (const json& l : timeline->at("labels")) found = found || l.at("name") == label;
            EXPECT_TRUE(found) << b.asset << " lacks the label " << label;
        }
    }
}

}  // namespace
