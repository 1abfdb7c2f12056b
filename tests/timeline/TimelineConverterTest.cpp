/*
 * Checks the converter that turns bundle bytes into bundles and hands each outcome to a success or
 * an error callback. Conversions are queued with convert, and their callbacks run when the test
 * calls finishAll, not before. Two tests use the in-memory bundle, and the last one feeds the
 * baked bundles through the same path to check their timelines, labels and pictures.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/timeline/TimelineBundle.h"
#include "platform/timeline/TimelineClip.h"
#include "platform/timeline/TimelineConverter.h"
#include "timeline/BundleFixture.h"

namespace {

namespace fs = std::filesystem;
using platform::TimelineBundle;
using platform::TimelineConverter;

// One good and one broken bundle are queued together, so a failure must neither stop the other
// conversion nor reach the wrong callback.
TEST(TimelineConverter, ResultsReachTheirCallbacksOnlyThroughPoll) {
    TimelineConverter converter;
    std::shared_ptr<TimelineBundle> good;
    std::vector<std::string> errors;
    int successes = 0;
    converter.convert(timeline_test::bundleBytes(), "box.zip", [&](auto bundle) { good = bundle, ++successes; },
                      [&](const std::string& e) { errors.push_back(e); });
    converter.convert({'x'}, "junk.zip", [&](auto) { ++successes; }, [&](const std::string& e) { errors.push_back(e); });
    // Both still count as pending, the broken one too, since an outcome stays pending until it is
    // delivered.
    EXPECT_EQ(converter.pending(), 2u);
    EXPECT_FALSE(good);

    converter.finishAll();
    EXPECT_EQ(converter.pending(), 0u);
    EXPECT_EQ(successes, 1);
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->hasTimeline("box"));
    ASSERT_EQ(errors.size(), 1u);
    // The error must start with the name given to convert, which tells the caller which bundle
    // failed.
    EXPECT_EQ(errors[0].rfind("junk.zip", 0), 0u) << errors[0];

    converter.poll(); // nothing is called twice
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(TimelineConverter, ACallbackMayStartAnotherConversion) {
    TimelineConverter converter;
    int done = 0;
    converter.convert(timeline_test::bundleBytes(), "first.zip", [&](auto) {
        ++done;
        // The inner callback may run after the outer one has returned. Its references stay valid
        // because they name the test's own locals.
        converter.convert(timeline_test::bundleBytes(), "second.zip", [&](auto) { ++done; }, {});
    }, {});
    // One finishAll does not deliver a conversion started by a callback it runs, so done stops at
    // 1 and the second bundle needs another call.
    converter.finishAll();
    EXPECT_EQ(done, 1);
    converter.finishAll();
    EXPECT_EQ(done, 2);
}

// The bundles the game plays, as baked: each timeline and label the game asks for is there.
TEST(TimelineConverter, TheBakedBundlesHoldTheTimelinesAndLabelsTheGamePlays) {
    // The environment variable takes precedence over the build tree. Without a bundles folder the
    // test is skipped, not failed.
    const char* env = std::getenv("CHAINPAW_BAKED_ASSETS");
    const fs::path folder = env ? fs::path(env) : fs::path(CHAINPAW_BINARY_DIR) / "assets";
    if (!fs::is_directory(folder / "bundles")) GTEST_SKIP() << "no baked bundles in " << folder;
    struct Played {
        const char* bundle;
        const char* timeline;
        std::vector<const char*> labels;
    };
    const Played played[] = {
        {"magic_box", "magic_box", {"def"}},
        {"dogHBZip", "dog", {"idle", "act"}},
        {"raccoonHBZip", "raccoon", {"idle", "act"}},
        {"turtleHBZip", "turtle", {"idle", "act"}},
    };
    TimelineConverter converter;
    for (const Played& p : played) {
        std::ifstream file(folder / "bundles" / (std::string(p.bundle) + ".zip"), std::ios::binary);
        // A file that cannot be opened reads as zero bytes, so the converter is handed an empty
        // bundle.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
        // The callbacks run in finishAll, after the loop has ended, so each holds its own copy of
        // p.
        converter.convert(
            std::move(bytes), p.bundle,
            [p](std::shared_ptr<TimelineBundle> bundle) {
                auto clip = bundle->createClip(p.timeline);
                // A failed ASSERT returns from this callback only, so the remaining bundles are
                // still checked.
                ASSERT_TRUE(clip) << p.bundle << " has no timeline " << p.timeline;
                for (const char* label : p.labels) EXPECT_TRUE(clip->hasLabel(label)) << p.timeline << ": " << label;
                // A part whose picture the atlas lacks adds no image.
                EXPECT_EQ(static_cast<std::size_t>(clip->numChildren()), bundle->data().timeline(p.timeline)->parts.size())
                    << p.timeline << ": a part's picture is missing from the atlas";
            },
            [p](const std::string& error) { ADD_FAILURE() << p.bundle << ": " << error; });
    }
    converter.finishAll();
}

} // namespace
