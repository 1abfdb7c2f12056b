/*
 * Parses timeline descriptions from JSON text, samples part poses at whole and fractional frames,
 * and feeds in broken descriptions to see how they are refused. The first two tests share the
 * fixture's description, so its key values and the numbers expected here must change together.
 * Parsing fills in the values a key leaves out, and sampling then blends between those completed
 * keys. Refusals arrive as a TimelineError whose text starts with the archive name passed to the
 * parser.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/timeline/TimelineData.h"
#include "platform/timeline/TimelineError.h"
#include "timeline/BundleFixture.h"

namespace {

using platform::parseAnimation;
using platform::poseAt;

TEST(TimelineData, ReadsTheDescriptionAndFillsEveryKeyIn) {
    const auto data = parseAnimation(timeline_test::kDescription, "box.zip");
    EXPECT_DOUBLE_EQ(data.frameRate, 10);
    EXPECT_DOUBLE_EQ(data.scale, 2);
    // This has to be an ASSERT, because the pointer is dereferenced two lines down; an unknown
    // name such as "bag" gives null rather than an exception.
    ASSERT_NE(data.timeline("box"), nullptr);
    EXPECT_EQ(data.timeline("bag"), nullptr);
    const auto& box = *data.timeline("box");
    EXPECT_EQ(box.frames, 10);
    ASSERT_NE(box.label("spin"), nullptr);
    EXPECT_TRUE(box.label("spin")->loop);
    EXPECT_FALSE(box.label("shake")->loop);
    ASSERT_EQ(box.parts.size(), 2u);
    const auto& base = box.parts[0];
    EXPECT_DOUBLE_EQ(base.pivotX, 10);
    // The key at frame 2 leaves y out: it keeps 90 from the key before.
    EXPECT_DOUBLE_EQ(base.keys[1].pose.y, 90);
    EXPECT_DOUBLE_EQ(base.keys[1].pose.scaleX, 1);
    EXPECT_DOUBLE_EQ(base.keys[2].pose.y, 90);
}

TEST(TimelineData, PosesFollowTheEaseOfTheEarlierKey) {
    const auto data = parseAnimation(timeline_test::kDescription, "box.zip");
    const auto& base = data.timeline("box")->parts[0];
    const auto& lid = data.timeline("box")->parts[1];
    struct Case {
        const platform::TimelinePart* part;
        double frame;
        double x, rotation, alpha;
    };
    // The frame 4 row separates the eases: the keys around it hold x 60 and 40, so a linear blend
    // would give 50, while easeIn at half gives 60 - 0.25 * 20 = 55. Frame 1 lies between 50 and
    // 60 and blends linearly to 55, which shows that the ease comes from the key before the
    // sampled frame.
    const Case cases[] = {
        {&base, 0, 50, 0, 1},   {&base, 1, 55, 0, 1},   // linear half way
        {&base, 4, 55, 0, 1},                           // easeIn at half: a quarter of the way from 60 to 40
        {&base, 6, 40, 0, 1},   {&base, 9, 40, 0, 1},   // after the last key: held
        {&lid, 3.9, 50, 0, 0.5},                        // step: held until the next key
        {&lid, 4, 50, 90, 1},   {&lid, -1, 50, 0, 0.5}, // before the first key: held
    };
    for (const Case& c : cases) {
        const auto pose = poseAt(*c.part, c.frame);
        EXPECT_NEAR(pose.x, c.x, 1e-9) << c.part->name << " at " << c.frame;
        EXPECT_NEAR(pose.rotation, c.rotation, 1e-9) << c.part->name << " at " << c.frame;
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-9) << c.part->name << " at " << c.frame;
    }
}

TEST(TimelineData, ABrokenDescriptionIsRefusedNamingTheFault) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // Frames count from 0, so a timeline of 4 frames ends at frame 3 and a label running to 4 is
    // refused. Keys must come in rising order, which is why frame 1 after frame 2 fails. A
    // `frameRate` of 0 is refused even when there are no timelines to play.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "not a JSON object"},
        {R"({"timelines": []})", "`frameRate` is missing"},
        {R"({"frameRate": 0, "timelines": []})", "`frameRate` must be above 0"},
        {R"({"frameRate": 24, "timelines": [{"name": "a", "frames": 4, "labels": [{"name": "l", "from": 2, "to": 4}],
             "parts": []}]})",
         "label \"l\": frames 2 to 4 are not within 0 to 3"},
        {R"({"frameRate": 24, "timelines": [{"name": "a", "frames": 4, "parts": [{"name": "p", "texture": "t",
             "keys": [{"frame": 2}, {"frame": 1}]}]}]})",
         "part \"p\": the key at frame 1 does not come after the one before"},
        {R"({"frameRate": 24, "timelines": [{"name": "a", "frames": 4, "parts": [{"name": "p", "texture": "t",
             "keys": [{"frame": 0, "ease": "bounce"}]}]}]})",
         "unknown ease \"bounce\""},
        {R"({"frameRate": 24, "timelines": [{"name": "a", "frames": 4, "parts": [{"name": "p", "texture": "t",
             "keys": []}]}]})",
         "part \"p\": has no keys"},
        {R"({"frameRate": 24, "timelines": [{"name": "a", "frames": 4, "parts": [{"name": "p", "texture": 3,
             "keys": [{"frame": 0}]}]}]})",
         "`texture` is not a text"},
    };
    for (const Case& c : cases) {
        try {
            parseAnimation(c.json, "broken.zip");
            // Reached when the parser returns normally; without it an accepted description would
            // let its case pass silently.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const platform::TimelineError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match at the very start alone, so this is a
            // "starts with" check. The fault text below may stand anywhere in the message.
            EXPECT_EQ(message.rfind("broken.zip: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

} // namespace
