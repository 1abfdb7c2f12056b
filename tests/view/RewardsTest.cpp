// The reward sequence over a real level on virtual time: the stars come on at their moments,
// only the new stars' keys fly, the hand-over to `win` comes once after the last star's
// coins, and a level torn down mid-sequence never hands over. Shots of the stars, keys and
// coins moments are written beside the test.
#include "ViewFixture.h"

#include "platform/display/Image.h"
#include "platform/sdl/OffscreenTarget.h"

#include <gtest/gtest.h>

namespace core::view::test {
namespace {

const core::test::Rows kBoard = {"BGRYPBGR", "GRYPBGRY", "RYPBGRYP", "YPBGRYPB", "PBGRYPBG", "BGRYPBGR", "GRYPBGRY", "RYPBGRYP"};

void shot(ViewWorld& world, const std::string& name) {
    platform::OffscreenTarget target(1080, 1920);
    world.stage->drawFrame(target.painter());
    target.savePng(std::string(CHAINPAW_BINARY_DIR) + "/tests/view/" + name);
}

struct Sequence {
    ViewWorld world;
    std::shared_ptr<Level> level;
    int wins = 0;
    double winAt = -1;

    Sequence(int stored, int earned) {
        level = world.makeLevel(core::test::levelJson(kBoard, {{"blue", 10}}));
        level->start();
        world.settle(*level);
        level->rewards->showRewards(stored, earned, [this] {
            ++wins;
            winAt = world.clock.now();
        });
    }
    bool lit(int star) {
        PassedLevelRewards& r = *level->rewards;
        return (star == 0 ? r.starFirst : star == 1 ? r.starSecond : r.starThird)->lit();
    }
};

TEST(PassedLevelRewards, ThreeNewStarsComeOnInTurnAndHandOverOnce) {
    Sequence s(0, 3);
    if (!s.world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
    const double start = s.world.clock.now();
    s.world.step(0.5);
    EXPECT_FALSE(s.lit(0));
    s.world.step(0.5); // 0.9 s: the stars have arrived; the first comes on
    EXPECT_TRUE(s.lit(0));
    EXPECT_FALSE(s.lit(1));
    s.world.step(0.8);
    EXPECT_TRUE(s.lit(1));
    EXPECT_FALSE(s.lit(2));
    shot(s.world, "rewards_stars.png");
    s.world.step(0.8);
    EXPECT_TRUE(s.lit(2));
    s.world.step(1.0);
    shot(s.world, "rewards_coins.png");
    s.world.step(0.7); // 4.7 s: every key has landed
    for (int k = 0; k < 3; ++k) {
        auto key = s.level->rewards->keys[std::size_t(k)];
        ASSERT_TRUE(key);
        EXPECT_NEAR(key->x(), KEY_LANDINGS[std::size_t(k)].x, 0.5);
        EXPECT_NEAR(key->y(), KEY_LANDINGS[std::size_t(k)].y, 0.5);
    }
    shot(s.world, "rewards_keys.png");
    EXPECT_EQ(s.wins, 0);
    s.world.step(2.0);
    EXPECT_EQ(s.wins, 1);
    // The third star comes on at 0.9 + 1.6 s; its fourteenth coin lands between 0.65 + 0.5 s
    // and 0.1 s later; win follows 1.5 s after that.
    EXPECT_GE(s.winAt - start, 0.9 + 1.6 + 0.65 + 0.5 + 1.5 - kFrame);
    EXPECT_LE(s.winAt - start, 0.9 + 1.6 + 0.7 + 0.1 + 0.5 + 1.5 + 2 * kFrame);
    s.world.step(5.0);
    EXPECT_EQ(s.wins, 1);
    EXPECT_TRUE(s.level->rewards->handedOver());
}

TEST(PassedLevelRewards, StarsEarnedBeforeShowLitAndTheirKeysNeverFly) {
    Sequence s(2, 3);
    if (!s.world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
    EXPECT_TRUE(s.lit(0));
    EXPECT_TRUE(s.lit(1));
    EXPECT_FALSE(s.lit(2));
    s.world.step(0.95);
    EXPECT_TRUE(s.lit(2)); // the only new star comes on at once
    const auto& keys = s.level->rewards->keys;
    EXPECT_TRUE(keys[0]);
    EXPECT_FALSE(keys[1]);
    EXPECT_FALSE(keys[2]);
    s.world.step(4.0);
    EXPECT_EQ(s.wins, 1);
}

TEST(PassedLevelRewards, NoNewStarHandsOverAtOnceWithNoScene) {
    Sequence s(3, 2);
    EXPECT_EQ(s.wins, 1);
    EXPECT_FALSE(s.level->rewards->running());
    EXPECT_FALSE(s.level->rewards->starFirst);
}

TEST(PassedLevelRewards, ATearDownMidSequenceNeverHandsOver) {
    for (double at : {0.3, 1.0, 2.0, 4.5}) {
        Sequence s(0, 3);
        s.world.step(at);
        s.level->destroyLevel();
        s.world.step(8.0);
        EXPECT_EQ(s.wins, 0) << "torn down at " << at;
        EXPECT_EQ(s.world.timers.pendingCount(), 0u) << "torn down at " << at;
    }
}

} // namespace
} // namespace core::view::test
