/*
 * Plays the in-memory "box" bundle through a juggler in steps of 1/60 s and checks the poses,
 * label ends and lifetime of its clip. The fixture makes a fresh bundle and clip for each test
 * that uses it, and its end handler gathers finished labels in a list that the tests compare.
 * Expected step counts follow from the label lengths, at six steps a clip frame. The last test
 * needs no clip and checks how unusable bundles are refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/timeline/TimelineBundle.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/timeline/TimelineError.h"
#include "timeline/BundleFixture.h"

namespace {

using platform::TimelineBundle;
using platform::TimelineClip;

class TimelineClipTest : public ::testing::Test {
protected:
    // A failed ASSERT here is fatal, so gtest skips the test body and no test goes on with a null
    // clip.
    void SetUp() override {
        const auto bytes = timeline_test::bundleBytes();
        bundle = TimelineBundle::fromZip(bytes, "box.zip");
        clip = bundle->createClip("box");
        ASSERT_TRUE(clip);
        clip->setLabelEndHandler([this](const std::string& label) { ends.push_back(label); });
        juggler.add(clip);
    }
    // Frames of 1/60 s: six make one frame of the clip's 10 a second.
    void frames(int count) {
        for (int i = 0; i < count; ++i) juggler.advanceTime(1.0 / 60);
    }
    // Children keep the order of the description's parts, base at 0 and lid at 1. A child that is
    // not an Image comes back as null.
    std::shared_ptr<platform::Image> part(int index) const {
        return std::dynamic_pointer_cast<platform::Image>(clip->getChildAt(index));
    }

    std::shared_ptr<TimelineBundle> bundle;
    std::shared_ptr<TimelineClip> clip;
    platform::Juggler juggler;
    std::vector<std::string> ends;
};

TEST_F(TimelineClipTest, AClipShowsItsPartsPosedAtTheFirstFrame) {
    EXPECT_EQ(bundle->timelineNames(), std::vector<std::string>{"box"});
    EXPECT_EQ(bundle->createClip("bag"), nullptr);
    EXPECT_EQ(clip->numFrames(), 10);
    EXPECT_FALSE(clip->isPlaying());
    ASSERT_EQ(clip->numChildren(), 2);
    const auto base = part(0);
    EXPECT_EQ(base->name(), "base");
    EXPECT_FLOAT_EQ(base->x(), 50.0f);
    EXPECT_FLOAT_EQ(base->y(), 90.0f);
    // At 2 pixels a unit, the 40 x 20 picture is 20 x 10 units, turned about its pivot (10, 5).
    EXPECT_FLOAT_EQ(base->width(), 20.0f);
    // The pivot is held in the picture's own pixels: 10 units at 2 pixels each.
    EXPECT_FLOAT_EQ(base->pivotX(), 20.0f);
    EXPECT_FLOAT_EQ(part(1)->alpha(), 0.5f);
}

TEST_F(TimelineClipTest, ALabelPlaysToItsLastFrameAndReportsItsEndOnce) {
    ASSERT_TRUE(clip->play("shake"));
    EXPECT_EQ(clip->currentLabel(), "shake");
    frames(6);
    EXPECT_EQ(clip->currentFrame(), 1);
    // Frame 1 is halfway between the keys at 0 (x 50) and 2 (x 60), hence 55. The easeIn on key 2
    // does not bend the stretch before it.
    EXPECT_FLOAT_EQ(part(0)->x(), 55.0f);
    // Now 23 steps in, one short of the 24 that four frames take.
    frames(17);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_TRUE(ends.empty()) << "the last frame has its own time";
    frames(1); // four frames at 10 a second: 0.4 s
    EXPECT_EQ(ends, std::vector<std::string>{"shake"});
    EXPECT_FALSE(clip->isPlaying());
    frames(60);
    EXPECT_EQ(clip->currentFrame(), 3) << "it stays on the label's last frame";
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(TimelineClipTest, ALoopingLabelReportsEachPassAndStartsAgain) {
    ASSERT_TRUE(clip->play("spin"));
    EXPECT_EQ(clip->currentFrame(), 4);
    frames(36); // six frames: one pass
    EXPECT_EQ(ends, std::vector<std::string>{"spin"});
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_TRUE(clip->isPlaying());
    // Two more passes of 36 steps bring the reports to three.
    frames(72);
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(TimelineClipTest, TheEndHandlerMayPlayAnotherLabelOrDisposeTheClip) {
    // This replaces the fixture's handler, so each end is still listed once. Both branches change
    // the clip from inside its own callback, while the juggler is advancing it.
    clip->setLabelEndHandler([this](const std::string& label) {
        ends.push_back(label);
        if (label == "shake") clip->play("spin");
        else clip->dispose();
    });
    EXPECT_FALSE(clip->play("open")) << "no such label";
    EXPECT_FALSE(clip->isPlaying());
    ASSERT_TRUE(clip->play("shake"));
    frames(24);
    EXPECT_EQ(clip->currentLabel(), "spin");
    frames(36);
    EXPECT_EQ(ends, (std::vector<std::string>{"shake", "spin"}));
    EXPECT_TRUE(clip->disposed());
    EXPECT_EQ(clip->numChildren(), 0);
    // The juggler is checked only after one more step, which gives it the chance to drop the clip
    // disposed during the last one.
    frames(1);
    EXPECT_FALSE(juggler.contains(clip)) << "the juggler lets go of a disposed clip";
}

// Disposing the bundle stops it from making new clips, but a clip made earlier keeps its textures
// and its label data.
TEST_F(TimelineClipTest, ClipsOutliveTheirBundle) {
    bundle->dispose();
    EXPECT_TRUE(bundle->disposed());
    EXPECT_EQ(bundle->createClip("box"), nullptr);
    ASSERT_TRUE(clip->play("shake"));
    frames(24);
    EXPECT_EQ(ends, std::vector<std::string>{"shake"});
    EXPECT_TRUE(part(0)->texture());
}

TEST(TimelineBundle, ABundleWithoutItsPiecesIsRefusedNamingThem) {
    try {
        TimelineBundle::fromZip(timeline_test::bundleBytes(timeline_test::kDescription, false), "lid.zip");
        FAIL();
    } catch (const platform::TimelineError& e) {
        EXPECT_STREQ(e.what(), "lid.zip: the bundle has no atlas.xml");
    }
    // Bytes that are no archive at all must surface as the same error type as an incomplete
    // bundle.
    const std::vector<std::uint8_t> notAZip{'n', 'o', 'p', 'e'};
    EXPECT_THROW(TimelineBundle::fromZip(notAZip, "nope.zip"), platform::TimelineError);
}

} // namespace
