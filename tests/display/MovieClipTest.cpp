/*
 * Steps movie clips by hand and compares the frame shown after each step with a written-out list.
 * No stage is needed, since time passes only through the advanceTime calls in run. Counters and
 * logs filled by the handlers show how often each one fired.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "platform/display/MovieClip.h"

using namespace platform;

namespace {

std::vector<std::shared_ptr<Texture>> frames(int count) {
    std::vector<std::shared_ptr<Texture>> out;
    // Each frame is one pixel wider than the last (4, 5, 6), so a size taken from the wrong frame
    // shows.
    for (int i = 0; i < count; ++i)
        out.push_back(Texture::fromPixels(4 + i, 4, fixtures::solidPixels(4 + i, 4, 0xFFFFFF)));
    return out;
}

// Advances in 1/60 s steps and records the frame shown after each.
std::vector<int> run(MovieClip& clip, int steps) {
    std::vector<int> shown;
    for (int i = 0; i < steps; ++i) {
        clip.advanceTime(1.0 / 60);
        // Read after the step, so the frame shown before the first step is not in the list.
        shown.push_back(clip.currentFrame());
    }
    return shown;
}

} // namespace

TEST(MovieClip, PlaysForwardAndLoopsAtItsFrameRate) {
    auto textures = frames(3);
    auto clip = std::make_shared<MovieClip>(textures, 30); // two steps of 1/60 per frame
    int completions = 0;
    clip->setCompleteHandler([&] { ++completions; });
    EXPECT_EQ(run(*clip, 2), (std::vector<int>{0, 0})); // not playing yet
    clip->play();
    // Eight steps are four frame times. The sixth step wraps from frame 2 to 0, and that is the
    // one completion counted.
    EXPECT_EQ(run(*clip, 8), (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(clip->texture(), textures[1]);
    EXPECT_FLOAT_EQ(clip->quadWidth(), 4); // the geometry keeps the first frame's size
}

TEST(MovieClip, PlaysOnceBackwardAndCompletes) {
    auto clip = std::make_shared<MovieClip>(frames(3), 60);
    clip->setLoop(false);
    clip->setReversed(true);
    // The direction must be set first, because it decides which end stop returns to.
    clip->stop(); // to the first frame of the backward direction
    EXPECT_EQ(clip->currentFrame(), 2);
    int completions = 0;
    clip->setCompleteHandler([&] { ++completions; });
    clip->play();
    // Without looping the clip stays on frame 0, and further steps do not complete it again.
    EXPECT_EQ(run(*clip, 5), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(clip->isComplete());
    EXPECT_FALSE(clip->isPlaying());

    clip->play(); // a finished clip starts over
    // Starting over means frame 2 again, so one step shows 1.
    EXPECT_EQ(run(*clip, 1), std::vector<int>{1});
}

TEST(MovieClip, FrameHandlersPauseAndGoto) {
    auto clip = std::make_shared<MovieClip>(frames(4), 60);
    std::vector<std::string> log;
    clip->setFrameHandler(0, [&] { log.push_back("f0"); });
    clip->setFrameHandler(2, [&] {
        log.push_back("f2");
        clip->pause(); // a handler may stop the clip on its frame
    });
    clip->play();
    // Unpaused, five steps would run through all four frames and wrap to frame 1.
    run(*clip, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"f0", "f2"}));
    EXPECT_EQ(clip->currentFrame(), 2);

    clip->gotoFrame(99); // clamped
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->gotoFrame(-5);
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_EQ(log.size(), 2u); // gotoFrame fires nothing

    EXPECT_THROW(MovieClip({}, 10), std::invalid_argument);
}

TEST(MovieClip, DisposeDropsHandlersAndStops) {
    auto clip = std::make_shared<MovieClip>(frames(2), 60);
    int calls = 0;
    clip->setCompleteHandler([&] { ++calls; });
    clip->setFrameHandler(1, [&] { ++calls; });
    clip->play();
    clip->dispose();
    // Four steps would pass frame 1 and the end of this two-frame clip, so a handler left behind
    // would be counted.
    run(*clip, 4);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(clip->isPlaying());
}
