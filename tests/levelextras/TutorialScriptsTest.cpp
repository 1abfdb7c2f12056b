// The tutorial scripts as data: each tutorial level has its scene, nothing else has one; the
// mixer's deal puts every piece on its own place; the wooden box reads 3, 2, hidden, then
// breaks and reads 3 again; Next and Skip end a tutorial once, level 1 after its second screen.

#include "core/level/TutorialScripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace core {
namespace {

TEST(TutorialScripts, TheSixTutorialLevelsHaveTheirScenesOnTheMockBoard) {
    struct Case {
        int level;
        TutorialScene scene;
        std::string_view text;
        std::size_t pieces, blockers;
        bool booster;
    };
    const Case cases[] = {
        {1, TutorialScene::Swipe, "TUTORIAL_SWIPE", 4, 0, false},
        {6, TutorialScene::Magnet, "TUTORIAL_MAGNET", 1, 0, true},
        {15, TutorialScene::GlassBall, "TUTORIAL_GLASS_BALL", 3, 9, false},
        {17, TutorialScene::Mixer, "TUTORIAL_MIXER", 12, 28, false},
        {31, TutorialScene::WoodenBox, "TUTORIAL_WOODEN_BOX", 3, 10, false},
        {32, TutorialScene::Dynamite, "TUTORIAL_DYNAMITE", 6, 16, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(isTutorialLevel(c.level));
        const auto script = tutorialScript(c.level);
        ASSERT_TRUE(script);
        EXPECT_EQ(script->scene, c.scene);
        EXPECT_EQ(script->text, c.text);
        EXPECT_EQ(script->pieces.size(), c.pieces);
        EXPECT_EQ(script->blockers.size(), c.blockers);
        EXPECT_EQ(script->booster.has_value(), c.booster);
        // Demo pieces and blockers stand on distinct cells of the 8 x 5 board; the booster stands
        // beside a piece (the magnet) or over one (the dynamite), never on a blocker.
        std::set<int> cells;
        for (const auto& p : script->pieces) {
            EXPECT_TRUE(p.id >= 0 && p.id < MOCK_ROWS * MOCK_COLS);
            EXPECT_TRUE(cells.insert(p.id).second) << p.id;
        }
        std::set<int> blocked;
        for (const auto& b : script->blockers) {
            EXPECT_TRUE(cells.insert(b.row * MOCK_COLS + b.col).second);
            blocked.insert(b.row * MOCK_COLS + b.col);
        }
        if (script->booster) {
            EXPECT_FALSE(blocked.contains(script->booster->row * MOCK_COLS + script->booster->col));
        }
    }
    for (int level : {0, 2, 5, 16, 33, 60}) {
        EXPECT_FALSE(isTutorialLevel(level));
        EXPECT_FALSE(tutorialScript(level));
    }
    // Level 17's first blocker is a glass ball, so no counter stands over it; level 31's first
    // is the box beside the chain's end.
    EXPECT_EQ(tutorialScript(17)->blockers.front().type, "nailed");
    EXPECT_EQ(tutorialScript(31)->blockers.front().col, 6);
    EXPECT_TRUE(balloonScreen().pieces.front().balloon);
}

TEST(TutorialScripts, TheMixersDealGivesEveryPieceItsOwnPlace) {
    std::mt19937 engine(7);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int pass = 0; pass < 50; ++pass) {
        const auto deal = mixerDeal(12, [&] { return uniform(engine); });
        ASSERT_EQ(deal.size(), 12u);
        std::set<int> places(deal.begin(), deal.end());
        EXPECT_EQ(places.size(), 12u);
        EXPECT_EQ(*places.begin(), 0);
        EXPECT_EQ(*places.rbegin(), 11);
    }
    // A draw at the top of the range still picks a place that is free.
    const auto edge = mixerDeal(3, [] { return 1.0; });
    EXPECT_EQ(edge, (std::vector<int>{2, 1, 0}));
}

TEST(TutorialScripts, TheWoodenBoxReadsThreeTwoHiddenThenBreaks) {
    DemoBoxCounter box;
    EXPECT_FALSE(box.chain());
    EXPECT_EQ(box.counter, 2);
    EXPECT_TRUE(box.shown);
    EXPECT_FALSE(box.chain());
    EXPECT_FALSE(box.shown);
    EXPECT_TRUE(box.chain());
    box.reset();
    EXPECT_EQ(box.counter, 3);
    EXPECT_TRUE(box.shown);
}

TEST(TutorialScripts, NextAndSkipEndTheTutorialOnce) {
    using A = TutorialSteps::Action;
    TutorialSteps one(1);
    EXPECT_EQ(one.bubble(), A::SecondScreen);
    EXPECT_EQ(one.screen(), 2);
    EXPECT_EQ(one.bubble(), A::End);
    EXPECT_EQ(one.bubble(), A::None);
    EXPECT_EQ(one.skip(), A::None);

    TutorialSteps six(6);
    EXPECT_EQ(six.bubble(), A::End);
    TutorialSteps skipped(1);
    EXPECT_EQ(skipped.skip(), A::End);
    EXPECT_EQ(skipped.skip(), A::None);
    EXPECT_EQ(skipped.bubble(), A::None);
}

} // namespace
} // namespace core
