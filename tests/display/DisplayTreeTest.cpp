/*
 * Builds small trees of sprites and quads, changes them through their public calls and checks what
 * shows from outside: child order, parent links, exceptions and which handlers ran. Order is
 * compared as one string of child names, so a single expectation covers a whole arrangement. The
 * event tests hang lambdas on the objects that append to a local log or raise a counter, then
 * drive them by hand with advanceFrame or injectTouch. Those lambdas capture locals by reference,
 * so they must not run after the test body has ended.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

std::shared_ptr<Quad> namedQuad(const std::string& name) {
    auto q = std::make_shared<Quad>(10, 10);
    q->setName(name);
    return q;
}

// Reads from index 0 upward, so the rightmost name is the topmost child. One-letter names keep
// each position readable.
std::string order(const Sprite& sprite) {
    std::string out;
    for (const auto& child : sprite.children()) out += child->name();
    return out;
}

} // namespace

TEST(DisplayTree, ChildOrderAndReAddMovesToTop) {
    auto s = std::make_shared<Sprite>();
    auto a = namedQuad("a"), b = namedQuad("b"), c = namedQuad("c");
    s->addChild(a);
    s->addChild(b);
    s->addChild(c);
    EXPECT_EQ(order(*s), "abc");

    s->addChild(a); // already a child: moves to the top, no duplicate
    EXPECT_EQ(order(*s), "bca");
    EXPECT_EQ(s->numChildren(), 3);

    s->addChildAt(namedQuad("d"), 0);
    EXPECT_EQ(order(*s), "dbca");
    // a goes from index 3 to 1; b and c each shift up by one, which puts c at 3.
    s->setChildIndex(a.get(), 1);
    EXPECT_EQ(order(*s), "dabc");
    EXPECT_EQ(s->getChildIndex(c.get()), 3);
    EXPECT_EQ(s->getChildAt(0)->name(), "d");
    EXPECT_EQ(s->getChildByName("b"), b);
    EXPECT_EQ(s->getChildByName("zzz"), nullptr);

    s->removeChild(b);
    EXPECT_EQ(order(*s), "dac");
    EXPECT_EQ(b->parent(), nullptr);
    s->removeChild(b); // not a child any more: nothing happens
    EXPECT_EQ(order(*s), "dac");

    s->removeChildren();
    EXPECT_EQ(s->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(DisplayTree, AddingToAnotherParentMovesTheChild) {
    auto first = std::make_shared<Sprite>(), second = std::make_shared<Sprite>();
    auto q = namedQuad("q");
    first->addChild(q);
    // The child is not taken out of first by hand: adding it elsewhere must do that, so that it
    // never has two parents.
    second->addChild(q);
    EXPECT_EQ(first->numChildren(), 0);
    EXPECT_EQ(second->numChildren(), 1);
    EXPECT_EQ(q->parent(), second.get());
    q->removeFromParent();
    EXPECT_EQ(second->numChildren(), 0);
}

TEST(DisplayTree, BadArgumentsThrowClearErrors) {
    auto outer = std::make_shared<Sprite>(), inner = std::make_shared<Sprite>();
    outer->addChild(inner);
    EXPECT_THROW(inner->addChild(outer), std::invalid_argument); // a cycle
    EXPECT_THROW(outer->addChild(outer), std::invalid_argument);
    EXPECT_THROW(outer->addChild(nullptr), std::invalid_argument);
    EXPECT_THROW(outer->addChildAt(namedQuad("x"), 5), std::out_of_range);
    // With one child only index 0 is valid; 1 and -1 test just past both ends.
    EXPECT_THROW(outer->getChildAt(1), std::out_of_range);
    EXPECT_THROW(outer->getChildAt(-1), std::out_of_range);
    EXPECT_THROW(outer->removeChildAt(3), std::out_of_range);
    auto stranger = namedQuad("s");
    // The index 0 is valid here; it is the object that is wrong, hence invalid_argument and not
    // out_of_range.
    EXPECT_THROW(outer->setChildIndex(stranger.get(), 0), std::invalid_argument);
    try {
        // The message has to contain the index that was asked for.
        outer->getChildAt(7);
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("7"), std::string::npos);
    }
}

TEST(DisplayTree, StageEventsReachTheWholeSubtreeOnce) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto group = std::make_shared<Sprite>();
    auto leaf = namedQuad("leaf");
    group->addChild(leaf);
    std::vector<std::string> log;
    // The handlers go on before group has a stage, so the very first arrival is logged.
    group->addAddedToStageHandler([&] { log.push_back("group+"); });
    leaf->addAddedToStageHandler([&] { log.push_back("leaf+"); });
    group->addRemovedFromStageHandler([&] { log.push_back("group-"); });
    leaf->addRemovedFromStageHandler([&] { log.push_back("leaf-"); });

    stage->addChild(group);
    EXPECT_EQ(leaf->stage(), stage.get());
    stage->addChild(group); // move to top within the same parent: no events
    group->removeFromParent();
    EXPECT_EQ(leaf->stage(), nullptr);
    // The parent is told before its child, both on arrival and on removal. One entry of each kind
    // also shows that the second addChild stayed silent.
    EXPECT_EQ(log, (std::vector<std::string>{"group+", "leaf+", "group-", "leaf-"}));

    log.clear();
    auto off = std::make_shared<Sprite>();
    off->addChild(group); // not on a stage: nothing
    EXPECT_TRUE(log.empty());
}

TEST(DisplayTree, DisposeDropsHandlersAndChildren) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto group = std::make_shared<Sprite>();
    auto leaf = namedQuad("leaf");
    group->addChild(leaf);
    stage->addChild(group);
    int frames = 0, touches = 0;
    leaf->addEnterFrameHandler([&](double) { ++frames; });
    leaf->addTouchHandler([&](TouchEvent&) { ++touches; });
    // One round before the disposal shows that the handler was live; without it, a count that
    // stays put would prove nothing.
    stage->advanceFrame(1.0 / 60);
    EXPECT_EQ(frames, 1);

    group->dispose();
    // The test's own shared_ptr keeps leaf alive, so it can still be inspected after its parent
    // has disposed it.
    EXPECT_TRUE(leaf->disposed());
    EXPECT_EQ(group->numChildren(), 0);
    EXPECT_EQ(leaf->parent(), nullptr);
    EXPECT_FALSE(leaf->hasEnterFrameHandlers());
    stage->advanceFrame(1.0 / 60);
    EXPECT_EQ(frames, 1);
    group->dispose(); // twice is harmless
}

TEST(DisplayTree, EnterFrameRunsOnlyOnStageAndSurvivesRemovalDuringTheRound) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto a = namedQuad("a"), b = namedQuad("b");
    stage->addChild(a);
    stage->addChild(b);
    auto offStage = namedQuad("off");
    std::vector<std::string> log;
    double seen = 0;
    // a was added first and runs first, while b is still on the stage when the round begins.
    a->addEnterFrameHandler([&](double dt) {
        log.push_back("a");
        seen = dt;
        b->removeFromParent(); // b must not run this round
    });
    b->addEnterFrameHandler([&](double) { log.push_back("b"); });
    offStage->addEnterFrameHandler([&](double) { log.push_back("off"); });
    stage->advanceFrame(0.5);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_DOUBLE_EQ(seen, 0.5);
}

TEST(DisplayTree, HandlerRemovingItselfDuringItsCall) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto a = namedQuad("a");
    stage->addChild(a);
    int calls = 0;
    HandlerId id = 0;
    // The id is known only once the add call returns, so the lambda must capture it by reference;
    // a copy would still hold 0.
    id = a->addEnterFrameHandler([&](double) {
        ++calls;
        a->removeEnterFrameHandler(id);
    });
    stage->advanceFrame(0.1);
    // A handler that was still registered would raise the count to 2 here.
    stage->advanceFrame(0.1);
    EXPECT_EQ(calls, 1);
}

TEST(DisplayTree, RemovingAllHandlersOfAKindInsideARound) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto content = namedQuad("content");
    stage->addChild(content);
    std::vector<std::string> log;
    content->addEnterFrameHandler([&](double) {
        log.push_back("first");
        content->removeEnterFrameHandlers(); // the second one must not run in this round either
    });
    content->addEnterFrameHandler([&](double) { log.push_back("second"); });
    content->addTouchHandler([&](TouchEvent&) { log.push_back("touch"); });
    stage->advanceFrame(0.1);
    stage->advanceFrame(0.1);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    content->removeTouchHandlers();
    EXPECT_FALSE(content->hasTouchHandlers());
    // The quad is 10 by 10 and was never moved, so 5,5 falls inside it; the log must still hold
    // just "first".
    stage->injectTouch(TouchPhase::Began, 5, 5);
    EXPECT_EQ(log.size(), 1u);
}

TEST(DisplayTree, TweenPropertiesMapOntoTheObject) {
    Quad q(10, 10, 0x123456);
    q.tweenSet(TweenProperty::X, 5);
    // Scale sets both axes, so it has to come before ScaleY; in the reverse order the 3 would be
    // overwritten.
    q.tweenSet(TweenProperty::Scale, 2);
    q.tweenSet(TweenProperty::ScaleY, 3);
    q.tweenSet(TweenProperty::Rotation, 90);
    q.tweenSet(TweenProperty::Alpha, 1.5); // clamped
    q.tweenSet(TweenProperty::Color, 0xFF8000);
    EXPECT_FLOAT_EQ(q.x(), 5);
    EXPECT_FLOAT_EQ(q.scaleX(), 2);
    EXPECT_FLOAT_EQ(q.scaleY(), 3);
    EXPECT_FLOAT_EQ(q.rotation(), 90);
    EXPECT_FLOAT_EQ(q.alpha(), 1);
    EXPECT_EQ(q.color(), 0xFF8000u);
    // The colour travels as a double, which holds every 24-bit integer exactly: 0xFF8000 comes
    // back as 16744448.
    EXPECT_DOUBLE_EQ(q.tweenGet(TweenProperty::Color), 0xFF8000);
    // With the axes now at 2 and 3, reading Scale gives the horizontal one.
    EXPECT_DOUBLE_EQ(q.tweenGet(TweenProperty::Scale), 2);
}
