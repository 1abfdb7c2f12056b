/*
 * Feeds touches by hand into a small stage and checks which objects hear of them, in what order
 * and with what target. Each test builds its own Scene, whose handlers append to a log. A touch
 * goes from injectTouch through the hit test to the target's handlers and then up through its
 * parents. Began picks the target and the later phases stay with it until Ended, while Hover is
 * tested afresh on each call. The parameterised cases alter the scene before a single touch and
 * check who is reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

// A stage 200 x 200 with a panel (a container at 50, 50) holding a 40 x 40 button at (10, 10),
// so the button covers stage (60, 60)-(100, 100). Every touch reaching an object is logged.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 200);
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(40, 40);
    std::vector<std::string> log;

    Scene() {
        panel->setName("panel");
        button->setName("button");
        panel->setPosition(50, 50);
        button->setPosition(10, 10);
        panel->addChild(button);
        stage->addChild(panel);
        listen(stage, "stage");
        listen(panel, "panel");
        listen(button, "button");
    }

    // An entry such as panel:began@button names first who heard the event, then what was touched.
    // The handler captures this, so a Scene must not be copied or moved while its objects can
    // still receive touches.
    void listen(const std::shared_ptr<DisplayObject>& object, const std::string& who) {
        object->addTouchHandler([this, who](TouchEvent& e) {
            log.push_back(who + ":" + phaseName(e.phase()) + "@" + (e.target() ? name(*e.target()) : "?"));
        });
    }
    // The stage is the one object in these tests that gets no name, so an empty name is read as
    // the stage.
    static std::string name(const DisplayObject& o) { return o.name().empty() ? "stage" : o.name(); }
    static const char* phaseName(TouchPhase p) {
        switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "still";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Hover: return "hover";
        }
        return "";
    }
    // Entries logged by the button's own handler.
    std::vector<std::string> buttonLog() const {
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the very start, so
        // panel:began@button is left out although it contains the word.
        for (const auto& entry : log)
            if (entry.rfind("button:", 0) == 0) out.push_back(entry);
        return out;
    }
};

} // namespace

TEST(Touch, BubblesFromTargetToStage) {
    Scene s;
    s.stage->injectTouch(TouchPhase::Began, 70, 70);
    EXPECT_EQ(s.log, (std::vector<std::string>{"button:began@button", "panel:began@button", "stage:began@button"}));
}

TEST(Touch, StopPropagationEndsBubbling) {
    Scene s;
    // This is the panel's second handler. The entry from its first is still expected; only the
    // step up to the stage is cut off.
    s.panel->addTouchHandler([](TouchEvent& e) { e.stopPropagation(); });
    s.stage->injectTouch(TouchPhase::Began, 70, 70);
    EXPECT_EQ(s.log, (std::vector<std::string>{"button:began@button", "panel:began@button"}));
}

TEST(Touch, CapturedByTheObjectItBeganOnEvenOutsideItsBounds) {
    Scene s;
    s.stage->injectTouch(TouchPhase::Began, 70, 70);
    s.stage->injectTouch(TouchPhase::Moved, 190, 5); // far outside the button
    s.stage->injectTouch(TouchPhase::Stationary, 190, 5);
    s.stage->injectTouch(TouchPhase::Ended, 150, 150);
    EXPECT_EQ(s.buttonLog(), (std::vector<std::string>{"button:began@button", "button:moved@button",
                                                       "button:still@button", "button:ended@button"}));
    // After the end, a move belongs to no touch.
    s.log.clear();
    s.stage->injectTouch(TouchPhase::Moved, 70, 70);
    EXPECT_TRUE(s.log.empty());
}

TEST(Touch, EventGivesPositionsInAnySpace) {
    Scene s;
    std::vector<Point> inButton, previous;
    s.button->addTouchHandler([&](TouchEvent& e) {
        inButton.push_back(e.location(*e.currentTarget()));
        previous.push_back(e.previousLocation(*s.panel));
    });
    // The button's top-left corner stays at stage (60, 60), so a stage y of 70 becomes (70 - 60) /
    // 2 = 5 in the button.
    s.button->setScale(2);
    s.stage->injectTouch(TouchPhase::Began, 80, 80);
    s.stage->injectTouch(TouchPhase::Moved, 90, 70);
    ASSERT_EQ(inButton.size(), 2u);
    EXPECT_FLOAT_EQ(inButton[0].x, 10); // (80 - 60) / 2
    EXPECT_FLOAT_EQ(inButton[1].y, 5);
    EXPECT_FLOAT_EQ(previous[1].x, 30); // the previous position (80, 80) in the panel
}

TEST(Touch, HitTestTakesTheTopmostChild) {
    Scene s;
    auto cover = std::make_shared<Quad>(40, 40);
    cover->setName("cover");
    cover->setPosition(20, 20);
    // Being added last puts it on top. It covers stage (70, 70)-(110, 110), so the touch at (75,
    // 75) lies within both quads and the order of the children decides.
    s.panel->addChild(cover);
    s.listen(cover, "cover");
    s.stage->injectTouch(TouchPhase::Began, 75, 75);
    EXPECT_EQ(s.log.front(), "cover:began@cover");
    EXPECT_TRUE(s.buttonLog().empty());
}

namespace {

struct Refusal {
    const char* name;
    // A plain function pointer, so the lambdas in the cases below cannot capture anything.
    void (*setUp)(Scene&);
    // An empty string means that nobody hears the touch, not even the stage.
    const char* expectedTarget; // who the touch at the button's place reaches
};

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

} // namespace

TEST_P(RefusalTest, TouchOnTheButtonGoesElsewhere) {
    Scene s;
    GetParam().setUp(s);
    s.stage->injectTouch(TouchPhase::Began, 70, 70);
    std::string expected = GetParam().expectedTarget;
    if (expected.empty()) {
        EXPECT_TRUE(s.log.empty());
    } else {
        ASSERT_FALSE(s.log.empty());
        // The stage hears a bubbling touch last, so its entry gives the target and also shows that
        // the event got all the way up.
        EXPECT_EQ(s.log.back(), "stage:began@" + expected);
    }
}

// The touch at stage (70, 70) is (20, 20) in the panel and (10, 10) in the button. A 15 x 15 clip
// on the panel therefore excludes it, a 30 x 30 clip includes it, and a mask that begins at x = 20
// in the button excludes it. When the button is out of reach the target is the stage, not the
// panel, which has no area of its own. The names become test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(
        Refusal{"buttonNotTouchable", [](Scene& s) { s.button->setTouchable(false); }, "stage"},
        Refusal{"buttonHidden", [](Scene& s) { s.button->setVisible(false); }, "stage"},
        Refusal{"containerNotTouchable", [](Scene& s) { s.panel->setTouchable(false); }, "stage"},
        Refusal{"containerHidden", [](Scene& s) { s.panel->setVisible(false); }, "stage"},
        Refusal{"clipRectExcludesPoint", [](Scene& s) { s.panel->setClipRect(Rectangle{0, 0, 15, 15}); }, "stage"},
        Refusal{"clipRectIncludesPoint", [](Scene& s) { s.panel->setClipRect(Rectangle{0, 0, 30, 30}); }, "button"},
        Refusal{"maskExcludesPoint",
                [](Scene& s) { s.button->setMask({{20, 0}, {40, 0}, {40, 40}, {20, 40}}); }, "stage"},
        Refusal{"stageLocked", [](Scene& s) { s.stage->lock(); }, ""},
        Refusal{"stageLockedTwiceUnlockedOnce",
                [](Scene& s) {
                    // Locks are counted: after two locks, one unlock still leaves the stage
                    // refusing touches.
                    s.stage->lock();
                    s.stage->lock();
                    s.stage->unlock();
                },
                ""},
        Refusal{"lockBalanced",
                [](Scene& s) {
                    s.stage->lock();
                    s.stage->unlock();
                    s.stage->unlock(); // an extra unlock must not leave a debt
                    s.stage->lock();
                    s.stage->unlock();
                },
                "button"},
        Refusal{"collapsedButton", [](Scene& s) { s.button->setScaleX(0); }, "stage"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Touch, OutsideTheStageNothingIsHit) {
    Scene s;
    // Outside its 200 x 200 area even the stage is no target, unlike an empty spot within it such
    // as (10, 10).
    s.stage->injectTouch(TouchPhase::Began, 250, 10);
    EXPECT_TRUE(s.log.empty());
}

TEST(Touch, LockDuringATouchStillDeliversItsEnd) {
    Scene s;
    s.stage->injectTouch(TouchPhase::Began, 70, 70);
    // The lock holds back new touches only. The button has already heard Began and would be left
    // pressed if its Ended were dropped.
    s.stage->lock();
    s.stage->injectTouch(TouchPhase::Ended, 70, 70);
    EXPECT_EQ(s.buttonLog().back(), "button:ended@button");
    s.log.clear();
    s.stage->injectTouch(TouchPhase::Began, 70, 70); // a new touch is refused
    // The refused Began captured no target, so this Ended has nobody to go to, whether or not the
    // stage is locked.
    s.stage->injectTouch(TouchPhase::Ended, 70, 70);
    EXPECT_TRUE(s.log.empty());
}

TEST(Touch, HoverHitTestsEachTimeAndNotWhileDown) {
    Scene s;
    s.stage->injectTouch(TouchPhase::Hover, 70, 70);
    s.stage->injectTouch(TouchPhase::Hover, 10, 10);
    EXPECT_EQ(s.log.front(), "button:hover@button");
    EXPECT_EQ(s.log.back(), "stage:hover@stage");
    s.log.clear();
    s.stage->injectTouch(TouchPhase::Began, 10, 10);
    // The point lies over the button, but the touch already down on the stage suppresses hovering.
    s.stage->injectTouch(TouchPhase::Hover, 70, 70);
    EXPECT_EQ(s.log, std::vector<std::string>{"stage:began@stage"});
}

TEST(Touch, BeganWithoutEndEndsTheEarlierTouchFirst) {
    Scene s;
    s.stage->injectTouch(TouchPhase::Began, 70, 70);
    // This lands on the stage, yet the button must first hear Ended, or its earlier Began would
    // stay unmatched.
    s.stage->injectTouch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(s.buttonLog(), (std::vector<std::string>{"button:began@button", "button:ended@button"}));
}

TEST(Touch, TargetRemovedOrDisposedMidTouchIsSafe) {
    Scene s;
    s.stage->injectTouch(TouchPhase::Began, 70, 70);
    // The Scene's own pointer keeps the button alive here, so only its place in the tree is lost.
    s.button->removeFromParent();
    s.stage->injectTouch(TouchPhase::Moved, 75, 75);
    EXPECT_EQ(s.buttonLog().back(), "button:moved@button"); // still captured, no longer bubbles to the stage
    EXPECT_EQ(s.log.back(), "button:moved@button");

    Scene t;
    t.stage->injectTouch(TouchPhase::Began, 70, 70);
    // Disposing silences the button's own handlers, but it remains the target and the event still
    // bubbles to its parents.
    t.button->dispose();
    t.log.clear();
    t.stage->injectTouch(TouchPhase::Ended, 70, 70);
    EXPECT_EQ(t.log, (std::vector<std::string>{"panel:ended@button", "stage:ended@button"}));

    Scene u;
    u.stage->injectTouch(TouchPhase::Began, 70, 70);
    u.panel->removeChildren(); // the last owner lets go
    std::weak_ptr<Quad> gone = u.button;
    u.button.reset();
    // Expiry proves that the touch in progress does not own its target. With the target gone, the
    // Ended that follows reaches nobody, the stage included.
    EXPECT_TRUE(gone.expired());
    u.log.clear();
    u.stage->injectTouch(TouchPhase::Ended, 70, 70);
    EXPECT_TRUE(u.log.empty());
}
