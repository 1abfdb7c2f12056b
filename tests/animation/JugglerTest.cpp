/*
 * Exercises the Juggler as the owner and driver of tweens, delayed calls and nested jugglers. Each
 * test adds objects, advances time by hand and checks what moved, what was let go and in which
 * order. Much of it concerns callbacks that change the juggler in the middle of an advance:
 * removing themselves, purging, adding objects or dropping the last outside reference. Clockwork
 * objects placed before or behind such a callback show whether the rest of the advance still
 * reached them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/FakeTarget.h"
#include "platform/animation/Juggler.h"

using platform::Animatable;
using platform::Juggler;
using platform::Tween;
using platform::TweenProperty;
using platform::TweenSpec;
using testing_animation::FakeTarget;
using testing_animation::kFrame;

namespace {

// Counts the time it is given; never expires.
struct Clockwork : Animatable {
    void advanceTime(double seconds) override { elapsed += seconds; }
    double elapsed = 0.0;
};

double valueOf(const std::shared_ptr<FakeTarget>& target, TweenProperty property) {
    return target->values[size_t(property)];
}

// GoogleTest builds a new fixture for each test, so no state carries over. Both members are shared
// pointers because some tests reset them from inside a callback.
class JugglerTest : public ::testing::Test {
protected:
    std::shared_ptr<Juggler> juggler = std::make_shared<Juggler>();
    std::shared_ptr<FakeTarget> target = std::make_shared<FakeTarget>();
};

TEST_F(JugglerTest, AdvancesEverythingAndLetsGoOfFinishedTweens) {
    auto clockwork = std::make_shared<Clockwork>();
    juggler->add(clockwork);
    auto tween = juggler->tween(target, 0.5, {.to = {{TweenProperty::X, 10.0}, {TweenProperty::Y, 20.0}}});
    EXPECT_TRUE(juggler->contains(tween));
    EXPECT_EQ(juggler->size(), 2u);
    // 30 frames of 1/60 s add up to the tween's 0.5 s, give or take rounding, and the tween must
    // still count as finished.
    for (int i = 0; i < 30; ++i) juggler->advanceTime(kFrame);
    EXPECT_EQ(valueOf(target, TweenProperty::X), 10.0);
    EXPECT_EQ(valueOf(target, TweenProperty::Y), 20.0);
    EXPECT_FALSE(juggler->contains(tween));
    EXPECT_TRUE(juggler->contains(clockwork));
    EXPECT_NEAR(clockwork->elapsed, 0.5, 1e-12);
}

TEST_F(JugglerTest, AddingTwiceOrAddingItselfChangesNothing) {
    auto clockwork = std::make_shared<Clockwork>();
    juggler->add(clockwork);
    juggler->add(clockwork);
    // A juggler holding itself would call its own advanceTime without end, so this add is ignored,
    // as is the null one.
    juggler->add(juggler);
    juggler->add(nullptr);
    EXPECT_EQ(juggler->size(), 1u);
    juggler->advanceTime(0.25);
    // 0.25 and not 0.5: the object added twice is advanced once.
    EXPECT_EQ(clockwork->elapsed, 0.25);
}

TEST_F(JugglerTest, TweenSpecSetsUpEveryOption) {
    std::vector<std::string> log;
    juggler->tween(target, 0.5,
                   {.to = {{TweenProperty::Rotation, 90.0}},
                    .delay = 0.25,
                    .transition = "easeIn",
                    .repeatCount = 2,
                    .reverse = true,
                    .onStart = [&] { log.push_back("start"); },
                    .onRepeat = [&] { log.push_back("repeat"); },
                    .onComplete = [&] { log.push_back("complete"); }});
    juggler->advanceTime(0.5);  // 0.25 s into the first run, eased
    // The run is at 0.25 / 0.5 = 0.5, where easeIn gives 0.125, so the rotation is 11.25.
    EXPECT_DOUBLE_EQ(valueOf(target, TweenProperty::Rotation), 90.0 * 0.125);
    // Ends the first run at 90 and calls onRepeat; the next 0.5 s plays the second run backwards
    // to 0 and completes. The repeat count of 2 includes the first run.
    juggler->advanceTime(0.25);
    juggler->advanceTime(0.5);
    EXPECT_EQ(valueOf(target, TweenProperty::Rotation), 0.0);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "repeat", "complete"}));
    EXPECT_TRUE(juggler->isEmpty());
    // A wrong transition name fails when the tween is created, not at its first advance.
    EXPECT_THROW(juggler->tween(target, 1.0, {.transition = "wobbly"}), std::invalid_argument);
}

TEST_F(JugglerTest, TwoTweensOnOnePropertyLaterWritesLastAndBothComplete) {
    int completes = 0;
    juggler->tween(target, 1.0, {.to = {{TweenProperty::X, 100.0}}, .onComplete = [&] { ++completes; }});
    juggler->tween(target, 0.5, {.to = {{TweenProperty::X, -50.0}}, .onComplete = [&] { ++completes; }});
    // Objects advance in the order they were added. The first tween writes 25; the second,
    // half-way through its run, then goes from 25 towards -50 and writes 25 - 0.5 * 75 = -12.5.
    juggler->advanceTime(0.25);
    // The later tween starts from what the earlier one wrote this frame (25) and writes last.
    EXPECT_DOUBLE_EQ(valueOf(target, TweenProperty::X), -12.5);
    juggler->advanceTime(0.25);
    EXPECT_DOUBLE_EQ(valueOf(target, TweenProperty::X), -50.0);
    EXPECT_EQ(completes, 1);
    // With the second tween gone, the first one ends on its own target of 100: what the other
    // wrote in between does not shift its path.
    juggler->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(valueOf(target, TweenProperty::X), 100.0);
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(juggler->isEmpty());
}

TEST_F(JugglerTest, RemoveTweensOfOneTargetOnly) {
    auto other = std::make_shared<FakeTarget>();
    juggler->tween(target, 1.0, {.to = {{TweenProperty::X, 10.0}}});
    juggler->tween(target, 1.0, {.to = {{TweenProperty::Y, 10.0}}});
    juggler->tween(other, 1.0, {.to = {{TweenProperty::X, 10.0}}});
    // The 5 s delay keeps this call pending for the whole test, so it shows that removeTweens
    // leaves delayed calls alone.
    auto call = juggler->delayCall([] {}, 5.0);
    EXPECT_TRUE(juggler->containsTweens(target.get()));
    juggler->removeTweens(target);
    EXPECT_FALSE(juggler->containsTweens(target.get()));
    EXPECT_TRUE(juggler->containsTweens(other.get()));
    EXPECT_TRUE(juggler->contains(call));
    juggler->advanceTime(1.0);
    // Still at its initial 0, since both tweens were removed before their first advance.
    EXPECT_EQ(valueOf(target, TweenProperty::X), 0.0);
    EXPECT_EQ(valueOf(other, TweenProperty::X), 10.0);
}

TEST_F(JugglerTest, CallbackRemovingItsOwnTweenStopsItAfterThisFrame) {
    std::shared_ptr<Tween> tween;
    int updates = 0;
    tween = juggler->tween(target, 1.0, {.to = {{TweenProperty::X, 10.0}}, .onUpdate = [&] {
                                             ++updates;
                                             // The juggler's entry and the outside handle both go
                                             // while the tween is still running this callback. The
                                             // advance therefore has to hold a reference of its
                                             // own, or the tween and this very lambda would be
                                             // destroyed in the middle of the call.
                                             juggler->remove(tween);
                                             tween.reset();  // drops the last outside reference too
                                         }});
    auto after = std::make_shared<Clockwork>();
    juggler->add(after);
    juggler->advanceTime(0.1);
    juggler->advanceTime(0.1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(juggler->size(), 1u);
    EXPECT_NEAR(after->elapsed, 0.2, 1e-12);  // objects behind the removed one still move
}

TEST_F(JugglerTest, CallbackPurgingTheJugglerMidAdvanceIsSafe) {
    auto before = std::make_shared<Clockwork>();
    auto behind = std::make_shared<Clockwork>();
    juggler->add(before);
    // Sits between the two clockworks, so the purge comes after `before` has moved and ahead of
    // `behind`.
    juggler->delayCall([&] { juggler->purge(); }, 0.1);
    juggler->add(behind);
    juggler->advanceTime(0.1);
    EXPECT_EQ(before->elapsed, 0.1);
    EXPECT_EQ(behind->elapsed, 0.0);  // purged before its turn came
    EXPECT_TRUE(juggler->isEmpty());
    // A further advance of the emptied juggler moves nothing, so `before` keeps its 0.1.
    juggler->advanceTime(0.1);
    EXPECT_EQ(before->elapsed, 0.1);
}

TEST_F(JugglerTest, CallbackDroppingTheLastReferenceToTheTargetIsSafe) {
    std::weak_ptr<FakeTarget> watch = target;
    int updatesAfterDrop = 0;
    bool dropped = false;
    // The first update gives up the fixture's reference to the target, which leaves the tween as
    // its owner. Later updates are counted to show that the run goes on regardless.
    juggler->tween(target, 0.5, {.to = {{TweenProperty::Alpha, 0.0}}, .onUpdate = [&] {
                                     if (dropped) ++updatesAfterDrop;
                                     if (!dropped) {
                                         target.reset();
                                         dropped = true;
                                     }
                                 }});
    for (int i = 0; i < 29; ++i) juggler->advanceTime(kFrame);
    EXPECT_FALSE(watch.expired());  // the tween keeps it until it ends
    juggler->advanceTime(kFrame);
    // The update of frame 1 drops the reference and is not counted; frames 2 to 30 make 29.
    EXPECT_EQ(updatesAfterDrop, 29);
    EXPECT_TRUE(watch.expired());
}

TEST_F(JugglerTest, CallbackDroppingTheJugglerItselfIsSafe) {
    std::weak_ptr<Juggler> watch = juggler;
    auto clockwork = std::make_shared<Clockwork>();
    juggler->delayCall([&] { juggler.reset(); }, 0.0);
    juggler->add(clockwork);
    // The temporary from lock() keeps the juggler alive until the end of this statement, after the
    // callback has reset the fixture's pointer. The clockwork behind the call is therefore still
    // advanced, and the juggler is gone by the check below.
    watch.lock()->advanceTime(0.1);
    EXPECT_EQ(clockwork->elapsed, 0.1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(JugglerTest, ObjectsAddedDuringAnAdvanceStartInTheNextOne) {
    int fired = 0;
    juggler->delayCall(
        [&] {
            juggler->delayCall([&] { ++fired; }, 0.0);
            juggler->tween(target, 0.1, {.to = {{TweenProperty::X, 1.0}}});
        },
        0.0);
    // Both new objects sit out the advance that created them, even the call with zero delay.
    // Otherwise a zero-delay call that schedules another one could keep a single advance going
    // without end.
    juggler->advanceTime(0.1);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(target->writes.empty());
    // The tween has its first 0.05 s of 0.1 s here, hence 0.5.
    juggler->advanceTime(0.05);
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(valueOf(target, TweenProperty::X), 0.5);
}

TEST_F(JugglerTest, CompletionCallbackChainsTheNextTween) {
    // A move plays as completions calling the next step.
    juggler->tween(target, 0.14, {.to = {{TweenProperty::X, 1.0}}, .onComplete = [&] {
                                      juggler->tween(target, 0.14, {.to = {{TweenProperty::X, 2.0}}});
                                  }});
    int frames = 0;
    // Each 0.14 s tween takes 8.4 frames and so completes on its ninth. The follow-up starts in
    // the next advance without the unused 0.6 frame, which makes 18; one 0.28 s run would end on
    // frame 17. The cap of 100 ends the loop if the chain breaks.
    while (valueOf(target, TweenProperty::X) != 2.0 && frames < 100) {
        juggler->advanceTime(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 18);  // 9 frames each; the second starts from where the first ended
    EXPECT_TRUE(juggler->isEmpty());
}

TEST_F(JugglerTest, NestedJugglerPausesWhenDetachedAndPurgesAreIsolated) {
    auto inner = std::make_shared<Juggler>();
    auto innerWork = std::make_shared<Clockwork>();
    auto outerWork = std::make_shared<Clockwork>();
    inner->add(innerWork);
    // A juggler is itself something a juggler can advance, so the inner one receives its time from
    // the outer one.
    juggler->add(inner);
    juggler->add(outerWork);

    juggler->advanceTime(0.1);
    EXPECT_EQ(innerWork->elapsed, 0.1);

    juggler->remove(inner);  // detached: everything in it stands still
    juggler->advanceTime(0.1);
    EXPECT_EQ(innerWork->elapsed, 0.1);
    EXPECT_TRUE(inner->contains(innerWork));

    juggler->add(inner);
    inner->purge();  // empties the inner one only
    EXPECT_TRUE(juggler->contains(inner));
    EXPECT_TRUE(juggler->contains(outerWork));

    // Put back because the purge above dropped it; the next check needs something inside the inner
    // juggler.
    inner->add(innerWork);
    juggler->purge();  // lets go of the inner juggler without emptying it
    EXPECT_TRUE(inner->contains(innerWork));
    EXPECT_TRUE(juggler->isEmpty());
}

TEST_F(JugglerTest, TimeScaleMultipliesTheAdvance) {
    auto clockwork = std::make_shared<Clockwork>();
    juggler->add(clockwork);
    juggler->setTimeScale(2.0);
    juggler->advanceTime(0.25);
    juggler->setTimeScale(0.0);
    juggler->advanceTime(0.25);
    // 0.25 s at scale 2 gives 0.5, and 0.25 s at scale 0 adds nothing.
    EXPECT_EQ(clockwork->elapsed, 0.5);
    EXPECT_EQ(juggler->elapsedTime(), 0.5);
}

} // namespace
