/*
 * Checks how focus and size changes of the window spread to the stage, the device, the frame
 * pacer, the touch stream and the game. The fixture joins one handler to real objects and records
 * what comes out: game hooks as text in one list, touch phases in another. A test about the order
 * between the two builds its own touch stream that writes into the hook list. The last test covers
 * the scaling of window coordinates to drawable pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/runtime/Device.h"
#include "platform/shell/FramePacer.h"
#include "platform/shell/GameHooks.h"
#include "platform/sdl/PixelScale.h"
#include "platform/shell/TouchStream.h"
#include "platform/shell/WindowEventHandler.h"

using namespace platform;

namespace {

// Keeps the hook calls as text in one list, so a single comparison checks which calls came, how
// often and in what order. The start hook is not recorded.
class HookLog : public GameHooks {
public:
    std::vector<std::string> calls;
    void onStart(Application&) override {}
    void onActivate() override { calls.push_back("activate"); }
    void onDeactivate() override { calls.push_back("deactivate"); }
    void onResize(int width, int height) override {
        calls.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
    }
};

class WindowEventHandlerTest : public ::testing::Test {
protected:
    WindowEventHandlerTest() {
        // The device gets the same size as the stage, so a resize to 540 by 960 counts as no
        // change.
        device.setScreenSize(540, 960);
        handler.setGame(&game);
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(540.0f, 960.0f);
    Device device{"Linux", "en"};
    FramePacer pacer{60};
    std::vector<TouchPhase> touchPhases;
    TouchStream touches{[this](TouchPhase phase, Point) { touchPhases.push_back(phase); }};
    HookLog game;
    // Declared last because it is built from the members above, and so it is also destroyed before
    // them.
    WindowEventHandler handler{*stage, device, pacer, touches};
};

TEST_F(WindowEventHandlerTest, LosingTheFocusDropsToOneFrameASecondAndEndsTheTouch) {
    touches.buttonDown({10, 10});
    handler.focusChanged(false);
    handler.focusChanged(false); // repeated by the window manager: no second call
    EXPECT_FALSE(handler.isActive());
    EXPECT_EQ(pacer.frameRate(), 1);
    // No button release was sent: the end of the touch comes from the focus loss alone, and the
    // repeated loss adds no second one.
    EXPECT_EQ(touchPhases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));

    handler.focusChanged(true);
    handler.focusChanged(true);
    EXPECT_TRUE(handler.isActive());
    // The pacer returns to the rate it was built with.
    EXPECT_EQ(pacer.frameRate(), 60);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"deactivate", "activate"}));
}

// The game hears of the focus loss while the finger is still down, so a chain being drawn is
// dropped, not released as a move by the touch's end.
TEST(WindowEventHandlerOrder, TheGameLearnsOfTheFocusLossBeforeTheTouchEnds) {
    auto stage = std::make_shared<Stage>(540.0f, 960.0f);
    Device device{"Linux", "en"};
    FramePacer pacer{60};
    HookLog game;
    // Touch ends go into the same list as the hooks, since two separate lists could not show which
    // came first.
    TouchStream touches{[&game](TouchPhase phase, Point) {
        if (phase == TouchPhase::Ended) game.calls.push_back("touch ended");
    }};
    WindowEventHandler handler{*stage, device, pacer, touches};
    handler.setGame(&game);
    touches.buttonDown({10, 10});
    handler.focusChanged(false);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"deactivate", "touch ended"}));
}

TEST_F(WindowEventHandlerTest, ANewSizeGoesToTheStageTheDeviceAndTheGame) {
    handler.resized(540, 960); // unchanged
    handler.resized(0, 700);   // minimised
    // This is the one call of the three that gets through, so the game hears a single resize, and
    // the zero width never reaches the stage or the device.
    handler.resized(720, 1280);
    EXPECT_FLOAT_EQ(stage->stageWidth(), 720.0f);
    EXPECT_FLOAT_EQ(stage->stageHeight(), 1280.0f);
    EXPECT_EQ(device.screenWidth(), 720);
    EXPECT_EQ(device.screenHeight(), 1280);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"resize 720x1280"}));
}

TEST_F(WindowEventHandlerTest, BeforeTheGameStartsNothingIsCalled) {
    // Without a game the hooks are skipped, but the pacer and the stage must still follow the
    // window.
    handler.setGame(nullptr);
    handler.focusChanged(false);
    handler.resized(100, 200);
    EXPECT_TRUE(game.calls.empty());
    EXPECT_EQ(pacer.frameRate(), 1);
    EXPECT_FLOAT_EQ(stage->stageWidth(), 100.0f);
}

// Each axis is scaled by drawable size over window size: 270 * 810 / 540 = 405 and 480 * 1440 /
// 960 = 720. A window of size 0 by 0 leaves the point as it is, where a plain division would be by
// zero.
TEST(PixelScale, WindowUnitsMapOntoDrawablePixels) {
    struct Case {
        Point in;
        int ww, wh, pw, ph;
        Point out;
    };
    for (const Case& c : {Case{{10, 20}, 540, 960, 540, 960, {10, 20}},
                          Case{{10, 20}, 540, 960, 1080, 1920, {20, 40}},
                          Case{{270, 480}, 540, 960, 810, 1440, {405, 720}},
                          Case{{5, 5}, 0, 0, 100, 100, {5, 5}}}) {
        const Point p = windowToPixels(c.in, c.ww, c.wh, c.pw, c.ph);
        EXPECT_FLOAT_EQ(p.x, c.out.x);
        EXPECT_FLOAT_EQ(p.y, c.out.y);
    }
}

} // namespace
