#include <gtest/gtest.h>

#include <vector>

#include "platform/shell/TouchStream.h"

using platform::Point;
using platform::TouchPhase;
using platform::TouchStream;

namespace {

struct Seen {
    TouchPhase phase;
    float x;
    float y;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << static_cast<int>(s.phase) << "@" << s.x << "," << s.y;
}

class TouchStreamTest : public ::testing::Test {
protected:
    std::vector<Seen> seen;
    TouchStream stream{[this](TouchPhase phase, Point p) { seen.push_back({phase, p.x, p.y}); }};
};

TEST_F(TouchStreamTest, PressMoveReleaseIsBeganMovedEnded) {
    stream.buttonDown({10, 20});
    stream.motion({15, 25}, true);
    stream.buttonUp({16, 26});
    EXPECT_EQ(seen, (std::vector<Seen>{{TouchPhase::Began, 10, 20},
                                       {TouchPhase::Moved, 15, 25},
                                       {TouchPhase::Ended, 16, 26}}));
    EXPECT_FALSE(stream.isDown());
}

TEST_F(TouchStreamTest, MotionWithoutAButtonHovers) {
    stream.motion({1, 2}, false);
    EXPECT_EQ(seen, (std::vector<Seen>{{TouchPhase::Hover, 1, 2}}));
}

TEST_F(TouchStreamTest, InputSeenOnlyInPartIsMadeWhole) {
    // A release with no press (the press was outside the window): nothing.
    stream.buttonUp({1, 1});
    // A drag entering from outside with the button already held: no touch.
    stream.motion({2, 2}, true);
    EXPECT_TRUE(seen.empty());

    // A press, then motion that shows the button already released elsewhere: the touch ends.
    stream.buttonDown({3, 3});
    stream.motion({4, 4}, false);
    // Two presses in a row: the first touch ends where it was before the second begins.
    stream.buttonDown({5, 5});
    stream.buttonDown({6, 6});
    EXPECT_EQ(seen, (std::vector<Seen>{{TouchPhase::Began, 3, 3},
                                       {TouchPhase::Ended, 4, 4},
                                       {TouchPhase::Began, 5, 5},
                                       {TouchPhase::Ended, 5, 5},
                                       {TouchPhase::Began, 6, 6}}));
}

TEST_F(TouchStreamTest, CancelEndsATouchWhereItWasLastSeen) {
    stream.cancel(); // nothing down: nothing
    stream.buttonDown({1, 1});
    stream.motion({7, 8}, true);
    stream.cancel();
    stream.buttonUp({9, 9}); // the late release of the cancelled touch
    EXPECT_EQ(seen, (std::vector<Seen>{{TouchPhase::Began, 1, 1},
                                       {TouchPhase::Moved, 7, 8},
                                       {TouchPhase::Ended, 7, 8}}));
}

TEST_F(TouchStreamTest, AHeldStillFingerIsStationaryOnceAFrameWhenAskedFor) {
    stream.buttonDown({5, 6});
    stream.endFrame(true); // it began this frame: no stationary yet
    stream.endFrame(true);
    stream.endFrame(false); // not asked for
    stream.motion({7, 7}, true);
    stream.endFrame(true); // moved this frame
    stream.endFrame(true);
    stream.buttonUp({7, 7});
    stream.endFrame(true); // lifted
    EXPECT_EQ(seen, (std::vector<Seen>{{TouchPhase::Began, 5, 6},
                                       {TouchPhase::Stationary, 5, 6},
                                       {TouchPhase::Moved, 7, 7},
                                       {TouchPhase::Stationary, 7, 7},
                                       {TouchPhase::Ended, 7, 7}}));
}

} // namespace
