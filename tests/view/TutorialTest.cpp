// The tutorial overlays over real levels on virtual time: each of the six tutorial levels shows
// its overlay with the board hidden and touch off; Next (twice on level 1) or Skip ends it once,
// after which the board shows whole, every piece at full alpha, and takes touches. No overlay
// without the tick or off the tutorial levels; a level torn down mid-tutorial leaves no timer.
// Shots of each tutorial and of the board after it are written beside the test. Also the
// developer overlay of pieces taken per move, which shares the fixture.
#include "ViewFixture.h"

#include "core/level/PickedPiecesStats.h"
#include "core/view/ItemView.h"
#include "records/Language.h"
#include "support/CaptionFit.h"
#include "support/TextFaces.h"
#include "platform/display/TextField.h"
#include "platform/display/TextInput.h"
#include "platform/sdl/OffscreenTarget.h"

#include <gtest/gtest.h>

namespace core::view::test {
namespace {

const core::test::Rows kBoard = {"BGRYPBGR", "GRYPBGRY", "RYPBGRYP", "YPBGRYPB",
                                 "PBGRYPBG", "BGRYPBGR", "GRYPBGRY", "RYPBGRYP"};
constexpr platform::Point kBubble{540, 300};
constexpr platform::Point kSkip{600, 1695};
// Skip's tap box on the screen: its place under the bubble group and its size.
const platform::Rectangle kSkipBox{420, 1650, 360, 90};

struct Tutorial {
    ViewWorld world;
    std::shared_ptr<Level> level;

    Tutorial(int levelNumber, bool tick, std::function<std::string(std::string_view)> texts = {}) {
        LevelServices services = world.services();
        services.levelNumber = levelNumber;
        services.tutorialShow = tick;
        services.texts = std::move(texts);
        level = std::make_shared<Level>(services, core::test::levelOf(core::test::levelJson(kBoard, {{"blue", 40}})));
        world.stage->addChild(level);
        level->start();
    }
    void tap(platform::Point at) {
        world.touch(platform::TouchPhase::Began, at);
        world.touch(platform::TouchPhase::Ended, at);
    }
    void shot(const std::string& name) {
        platform::OffscreenTarget target(1080, 1920);
        world.stage->drawFrame(target.painter());
        target.savePng(std::string(CHAINPAW_BINARY_DIR) + "/tests/view/" + name);
    }
    bool everyPieceShown() {
        const auto& pieces = *level->boardView().piecesContainer;
        if (!pieces.visible()) return false;
        for (int i = 0; i < pieces.numChildren(); ++i)
            if (dynamic_cast<ItemView*>(pieces.getChildAt(i).get()) && pieces.getChildAt(i)->alpha() < 0.999f) {
                ADD_FAILURE() << "piece " << i << " alpha " << pieces.getChildAt(i)->alpha();
                return false;
            }
        EXPECT_GT(level->boardView().tilesContainer->alpha(), 0.999f);
        return level->boardView().tilesContainer->alpha() > 0.999f;
    }
};

TEST(TutorialOverlay, EachTutorialShowsOverAHiddenBoardAndEndsIntoPlay) {
    struct Case {
        int level;
        bool skip;
    };
    const Case cases[] = {{1, false}, {6, false}, {15, true}, {17, false}, {31, true}, {32, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Tutorial t(c.level, true);
        if (!t.world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
        ASSERT_TRUE(t.level->tutorial);
        EXPECT_TRUE(t.level->tutorial->showing());
        t.world.step(2.2);
        EXPECT_FALSE(t.level->engine().touchOn());
        EXPECT_FALSE(t.level->boardView().piecesContainer->visible());
        t.shot("tutorial_" + std::to_string(c.level) + ".png");
        // A tap on the board under the overlay draws nothing.
        t.tap(t.level->cellCentre(4, 4));
        if (c.level == 1) {
            t.tap(kBubble);
            EXPECT_EQ(t.level->tutorial->screen(), 2);
            EXPECT_EQ(t.level->tutorial->pieces.size(), t.level->tutorial->piecesPositions.size());
            t.world.step(2.5);
            t.shot("tutorial_1_balloons.png");
            EXPECT_TRUE(t.level->tutorial->showing());
        }
        t.tap(c.skip ? kSkip : kBubble);
        t.tap(kSkip); // a second tap while it fades changes nothing
        EXPECT_FALSE(t.level->tutorial->showing());
        EXPECT_EQ(t.level->engine().state(), EngineState::Built) << "the pieces wait for the fade-out";
        ASSERT_TRUE(t.world.settle(*t.level));
        EXPECT_TRUE(t.level->tutorial->cleared());
        t.world.step(0.5);
        EXPECT_TRUE(t.everyPieceShown());
        EXPECT_EQ(t.level->engine().stats().current_move, 0u);
        // The board takes a chain once the overlay is gone.
        t.world.drag(*t.level, hintChain(t.level->engine()));
        EXPECT_EQ(t.level->engine().stats().current_move, 1u);
        t.shot("tutorial_" + std::to_string(c.level) + "_after.png");
    }
}

// Skip reads as a button, not bare words on the dark: a face behind its ringed white caption,
// with room round the letters, inside Skip's tap box below the mock board, and a tap on the
// face's end skips.
TEST(TutorialOverlay, SkipIsAButtonWithAFaceBehindItsCaption) {
    for (const std::string lang : {"en", "ru"}) {
        SCOPED_TRACE(lang);
        records::Language language;
        language.init(lang);
        Tutorial t(1, true, [&language](std::string_view key) { return language.L()[key]; });
        if (!t.world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
        t.world.step(0.5);
        Tutorial_Manager& tutorial = *t.level->tutorial;
        platform::TextField& caption = *tutorial.skip_tf;
        EXPECT_EQ(caption.text(), language.L()["SKIP"]);
        EXPECT_EQ(caption.color(), 0xFFFFFFu);
        EXPECT_TRUE(caption.dropShadow()) << "the white caption has no ring";
        platform::Sprite& group = *caption.parent();
        const int at = group.getChildIndex(tutorial.skip_tf.get());
        ASSERT_GT(at, 0);
        const auto& face = group.getChildAt(at - 1);
        testsupport::CaptionMeasure m{caption.text(), face->bounds(t.world.stage.get()), 0, 0,
                                      testsupport::lettersIn(caption, *t.world.stage)};
        m.freeLeft = m.face.left();
        m.freeRight = m.face.right();
        EXPECT_LT(m.face.width, 340.0f) << "no face behind the caption";
        EXPECT_EQ(testsupport::captionFault(m), "");
        // The face stands inside the tap box, whose place and size are the tutorial's own.
        EXPECT_GE(m.face.left(), kSkipBox.left());
        EXPECT_LE(m.face.right(), kSkipBox.right());
        EXPECT_GE(m.face.top(), kSkipBox.top());
        EXPECT_LE(m.face.bottom(), kSkipBox.bottom());
        t.tap({m.face.left() + 12.0f, m.face.y + m.face.height / 2});
        EXPECT_FALSE(tutorial.showing()) << "a tap on the face's end does not skip";
    }
}

// The bubble's text and its "Далее" read in the body face (the title face's lower case misreads).
TEST(TutorialOverlay, TheBubblesRussianWordsAreSetInTheBodyFace) {
    records::Language language;
    language.init("ru");
    Tutorial t(1, true, [&language](std::string_view key) { return language.L()[key]; });
    t.world.step(0.5);
    EXPECT_GE(testsupport::expectCyrillicLowerCaseInTheBodyFace(*t.level->tutorial->next_tf->parent(), "bubble"), 2);
}

// Taps around Skip's box: inside it they skip, outside they do nothing.
TEST(TutorialOverlay, SkipAnswersInItsBoxOnly) {
    const std::pair<platform::Point, bool> taps[] = {
        {{kSkipBox.left() + 2, kSkipBox.top() + 2}, true},     {{kSkipBox.right() - 2, kSkipBox.bottom() - 2}, true},
        {{kSkipBox.left() - 6, kSkipBox.y + 45}, false},       {{kSkipBox.right() + 6, kSkipBox.y + 45}, false},
        {{kSkipBox.x + 180, kSkipBox.top() - 6}, false},       {{kSkipBox.x + 180, kSkipBox.bottom() + 6}, false}};
    for (const auto& [at, skips] : taps) {
        Tutorial t(6, true);
        t.world.step(0.5);
        t.tap(at);
        EXPECT_EQ(t.level->tutorial->showing(), !skips) << at.x << ", " << at.y;
    }
}

TEST(TutorialOverlay, OnlyTutorialLevelsWithTheTickShowOne) {
    for (auto [levelNumber, tick] : {std::pair{1, false}, std::pair{2, true}, std::pair{16, true}}) {
        Tutorial t(levelNumber, tick);
        EXPECT_FALSE(t.level->tutorial) << levelNumber;
        ASSERT_TRUE(t.world.settle(*t.level));
        EXPECT_TRUE(t.everyPieceShown());
    }
}

TEST(TutorialOverlay, ALevelTornDownMidTutorialLeavesNothingRunning) {
    for (int levelNumber : {6, 32}) {
        Tutorial t(levelNumber, true);
        t.world.step(2.1); // the magnet's pull and the dynamite's pause wait on a timer about now
        t.level->destroyLevel();
        EXPECT_EQ(t.world.timers.pendingCount(), 0u) << levelNumber;
        t.world.step(3.0);
        EXPECT_EQ(t.level->engine().state(), EngineState::Closed);
    }
}

} // namespace
} // namespace core::view::test

namespace core::view::test {
namespace {

// The developer overlay of pieces taken per move exists only with its switch on, and shows the
// level's figures after each move.
TEST(PickedPiecesOverlay, OnlyWithItsSwitchAndUpdatedAfterEachMove) {
    {
        Tutorial off(2, false);
        EXPECT_FALSE(off.level->picked_pieces_stat);
    }
    Level::needPickedPiecesStat = true;
    Tutorial on(2, false);
    Level::needPickedPiecesStat = false;
    ASSERT_TRUE(on.level->picked_pieces_stat);
    ASSERT_TRUE(on.world.settle(*on.level));
    const auto chain = hintChain(on.level->engine());
    ASSERT_FALSE(chain.empty());
    on.world.drag(*on.level, chain);
    ASSERT_TRUE(on.world.settle(*on.level));
    const Stats& stats = on.level->engine().stats();
    for (int colour = 1; colour <= 5; ++colour)
        EXPECT_EQ(on.level->picked_pieces_stat->numbers[std::size_t(colour - 1)]->text(),
                  core::pickedAverageText(stats.pieces_per_level[std::size_t(colour)], stats.current_move));
    on.shot("dev_overlay.png");
}

} // namespace
} // namespace core::view::test

namespace core::view::test {
namespace {

platform::Point inputCentre(const Level& level, int n) {
    const PropertiesDesk& desk = *level.properties_desk;
    return {desk.x() + PropertiesDesk::INPUT_X + PropertiesDesk::INPUT_WIDTH / 2,
            desk.y() + PropertiesDesk::INPUT_Y + PropertiesDesk::INPUT_STEP * float(n) + PropertiesDesk::INPUT_HEIGHT / 2};
}

// The developer desk exists only with its switch on; a confirmed number sets its property on the
// live object, anything else leaves it; the level's tear-down takes the desk and its focus.
TEST(PropertiesDeskOverlay, OnlyWithItsSwitchAndANumberTypedSetsTheProperty) {
    {
        Tutorial off(2, false);
        EXPECT_FALSE(off.level->properties_desk);
    }
    Level::needPropertiesDesk = true;
    Tutorial on(2, false);
    Level::needPropertiesDesk = false;
    ASSERT_TRUE(on.level->properties_desk);
    const PropertiesDesk& desk = *on.level->properties_desk;
    EXPECT_EQ(desk.propertiesCounter, 3);
    EXPECT_EQ(on.level->getChildIndex(on.level->properties_desk.get()), on.level->numChildren() - 1);
    for (int n = 0; n < desk.propertiesCounter; ++n) {
        EXPECT_FLOAT_EQ(desk.inputs[std::size_t(n)]->y(), 24 + 114 * float(n));
        EXPECT_FLOAT_EQ(desk.inputs[std::size_t(n)]->x(), 240);
    }
    on.shot("dev_desk.png");

    platform::Stage& stage = *on.world.stage;
    platform::DisplayObject& board = *on.level->game_field_container;
    const float boardX = board.x(), boardY = board.y();
    on.tap(inputCentre(*on.level, 0));
    ASSERT_EQ(stage.textFocus(), desk.inputs[0]);
    stage.typeText("12.5");
    stage.confirmText();
    EXPECT_FLOAT_EQ(board.x(), 12.5f);

    on.tap(inputCentre(*on.level, 1));
    stage.typeText("down");
    stage.confirmText();
    EXPECT_FLOAT_EQ(board.y(), boardY); // no number: the property keeps its value
    on.shot("dev_desk_typed.png");

    on.tap(inputCentre(*on.level, 1));
    stage.typeText("7");
    on.level->destroyLevel();
    EXPECT_FALSE(stage.wantsText());
    stage.confirmText();
    EXPECT_FLOAT_EQ(board.y(), boardY);
    EXPECT_NE(board.x(), boardX);
}

TEST(PropertiesDeskOverlay, DegreesTypedForARadianPropertyTurnTheObjectByThem) {
    auto stage = std::make_shared<platform::Stage>(1080, 1920);
    auto desk = std::make_shared<PropertiesDesk>();
    auto object = std::make_shared<platform::Sprite>();
    stage->addChild(desk);
    desk->changePropertyInObject(object, "rotation", "Header", true);
    desk->changePropertyInObject(object, "colour");
    ASSERT_EQ(desk->propertiesCounter, 1); // an unknown property gives no input
    stage->setTextFocus(desk->inputs[0]);
    stage->typeText("90");
    stage->confirmText();
    EXPECT_NEAR(object->rotation(), 90.0f, 1e-4);
}

} // namespace
} // namespace core::view::test
