// The heads-up display: moves and score, the stars' masks, the task boxes' places, counts and
// done state, the praise messages and the header's steps.
#include "ViewFixture.h"

#include "core/view/Message.h"
#include "core/level/TaskIcons.h"
#include "core/view/TAbox.h"
#include "core/view/TAtin.h"
#include "platform/display/MovieClip.h"
#include "platform/particles/ParticleSystem.h"
#include "core/view/ProgressBarStar.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

namespace core::view::test {
namespace {

using core::test::cells;
using core::test::levelJson;
using core::test::Rows;

const Rows kBlueBottom{"GRYPGRYP", "RYPGRYPG", "YPGRYPGR", "PGRYPGRY", "GRYPGRYP", "RYPGRYPG", "YPGRYPGR", "BBBBBPGR"};

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!world.baked) GTEST_SKIP() << "the baked assets are not in the build tree";
    }
    ViewWorld world;
};

TEST(StarMask, WholePercentsPickTheMaskTop) {
    struct Case {
        double percent;
        float top;
    };
    for (Case c : {Case{0.0, 0}, Case{0.009, 0}, Case{0.01, 12.2f}, Case{0.2, 12.2f}, Case{0.21, 24.4f}, Case{0.4, 24.4f},
                   Case{0.55, 36.6f}, Case{0.61, 48}, Case{0.8, 48}, Case{0.81, 64}, Case{1.0, 64}})
        EXPECT_FLOAT_EQ(ProgressBarStar::maskTopFor(c.percent), c.top) << c.percent;
}

TEST(Praise, ChainLengthsPickTheirMessage) {
    struct Case {
        unsigned length;
        std::string key;
    };
    for (const Case& c : {Case{3, ""}, Case{4, ""}, Case{5, "ACHIEVEMENT_MESSAGE_1"}, Case{7, "ACHIEVEMENT_MESSAGE_1"},
                          Case{8, "ACHIEVEMENT_MESSAGE_2"}, Case{11, "ACHIEVEMENT_MESSAGE_3"},
                          Case{15, "ACHIEVEMENT_MESSAGE_4"}, Case{17, "ACHIEVEMENT_MESSAGE_4"},
                          Case{18, "ACHIEVEMENT_MESSAGE_5"}, Case{30, "ACHIEVEMENT_MESSAGE_5"}})
        EXPECT_EQ(Message::praiseKey(c.length), c.key) << c.length;
}

// The boxes take the bar's three places (918, 612, 306) and read from the left in colour order,
// as the level windows' tiles do, whatever the file's order.
TEST_F(HudTest, ThreeTaskBoxesReadInColourOrderFromTheLeftWithTheirTravelTargets) {
    auto level = world.makeLevel(levelJson(kBlueBottom, {{"red", 5}, {"blue", 6}, {"green", 7}}));
    TaskBar& bar = level->taskBar();
    EXPECT_EQ(bar.taskNumber(), 3);
    struct Case {
        TaskCounter* box;
        float x;
        int count;
        ColorId color;
    };
    for (Case c : {Case{bar.blueBox(), 306, 6, 1}, Case{bar.greenBox(), 612, 7, 2}, Case{bar.redBox(), 918, 5, 3}}) {
        ASSERT_NE(c.box, nullptr);
        EXPECT_FLOAT_EQ(c.box->x(), c.x);
        EXPECT_FLOAT_EQ(c.box->y(), -160);
        EXPECT_EQ(c.box->txt(), c.count);
        EXPECT_FLOAT_EQ(level->animation().boxes_points[c.color].x, c.x - 120);
        EXPECT_FLOAT_EQ(level->animation().boxes_points[c.color].y, -210);
    }
    EXPECT_EQ(bar.yellowBox(), nullptr);
    EXPECT_FLOAT_EQ(level->animation().boxes_points[0].x, 500);
    EXPECT_FLOAT_EQ(level->animation().boxes_points[0].y, -500);
}

TEST_F(HudTest, EveryTaskBoxLiesInsideTheTaskPanel) {
    const std::vector<std::vector<std::pair<std::string, int>>> taskLists = {
        {{"red", 5}}, {{"red", 5}, {"blue", 6}}, {{"red", 5}, {"blue", 6}, {"green", 7}}};
    for (const auto& tasks : taskLists) {
        auto level = world.makeLevel(levelJson(kBlueBottom, tasks));
        TaskBar& bar = level->taskBar();
        const platform::Rectangle panel = bar.panel().bounds(&bar);
        for (ColorId color : {ColorId(1), ColorId(2), ColorId(3)}) {
            TaskCounter* box = bar.boxOf(color);
            if (box == nullptr) continue;
            const platform::Rectangle r = box->bounds(&bar);
            SCOPED_TRACE(std::to_string(tasks.size()) + " tasks, colour " + std::to_string(color) + " box " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height) + " panel " + std::to_string(panel.x) + "," + std::to_string(panel.y) + " " + std::to_string(panel.width) + "x" + std::to_string(panel.height));
            EXPECT_GE(r.x, panel.x);
            EXPECT_LE(r.x + r.width, panel.x + panel.width);
            EXPECT_GE(r.y, panel.y);
            EXPECT_LE(r.y + r.height, panel.y + panel.height);
        }
    }
}

// A hit of a tin sprays particles of the tin's colour and redraws the splash's frames.
TEST_F(HudTest, ATinSpraysItsOwnColourAndDrawsItsSplashAnew) {
    auto file = levelJson(kBlueBottom, {{"green", 5}});
    file["task"][0]["a_type"] = "tin";
    auto level = world.makeLevel(file);
    TaskCounter* box = level->taskBar().greenBox();
    ASSERT_NE(box, nullptr);
    auto* tin = dynamic_cast<TAtin*>(&box->box());
    ASSERT_NE(tin, nullptr);
    ASSERT_NE(tin->splash(), nullptr);
    const platform::MovieClip* before = tin->splash();
    tin->animateIt(3);
    world.step(0.3);
    const std::uint32_t green = Utils::intToColor(2);
    int sprays = 0;
    auto& layer = *level->boardView().particlesContainer;
    for (int i = 0; i < layer.numChildren(); ++i) {
        auto system = std::dynamic_pointer_cast<platform::ParticleSystem>(layer.getChildAt(i));
        if (!system) continue;
        ++sprays;
        for (const platform::ParticleColor& c : {system->config().startColor, system->config().finishColor}) {
            EXPECT_FLOAT_EQ(c.red, float((green >> 16) & 0xFF) / 255.0f);
            EXPECT_FLOAT_EQ(c.green, float((green >> 8) & 0xFF) / 255.0f);
            EXPECT_FLOAT_EQ(c.blue, float(green & 0xFF) / 255.0f);
            EXPECT_FLOAT_EQ(c.alpha, 1.0f);
        }
    }
    EXPECT_EQ(sprays, 5);
    world.step(1.0); // the splash has played its 15 frames
    ASSERT_NE(tin->splash(), nullptr);
    EXPECT_NE(tin->splash(), before);
    EXPECT_EQ(tin->splash()->numFrames(), TAtin::SPLASH_FRAMES);
    EXPECT_FALSE(tin->splash()->visible());
}

TEST_F(HudTest, AMoveCountsTheTaskDownAndTheScoreUpAndDrawsTheFirstStar) {
    auto level = world.makeLevel(levelJson(kBlueBottom, {{"blue", 3}, {"red", 20}}, 10));
    level->start();
    ASSERT_TRUE(world.settle(*level));
    EXPECT_EQ(level->progressBar().movesText(), "10");
    EXPECT_FLOAT_EQ(level->progressBar().starFirst->maskTop(), 64);
    // Five blue pieces with three blue to collect: the blue box counts to 0 and is done.
    world.drag(*level, cells({{7, 0}, {7, 1}, {7, 2}, {7, 3}, {7, 4}}));
    EXPECT_EQ(level->progressBar().movesText(), "9");
    EXPECT_EQ(level->message().text(), "ACHIEVEMENT_MESSAGE_1");
    ASSERT_TRUE(world.settle(*level));
    world.step(1.6); // the counters' run-ups
    EXPECT_EQ(level->taskBar().blueBox()->txt(), 0);
    EXPECT_TRUE(level->taskBar().blueBox()->box().done());
    EXPECT_FALSE(level->taskBar().redBox()->box().done());
    // A finished task shows a tick on its plate instead of "0"; an open one its count.
    EXPECT_TRUE(level->taskBar().blueBox()->tickShown());
    EXPECT_FALSE(level->taskBar().redBox()->tickShown());
    EXPECT_EQ(level->progressBar().scoreText(), std::to_string(level->engine().stats().current_score));
    EXPECT_EQ(level->engine().stats().current_score, 250u);
    // 20 of 23 pieces are left (87 %): the first star shows nothing lit yet.
    EXPECT_FLOAT_EQ(level->progressBar().starFirst->maskTop(), 64);
    EXPECT_NE(std::find(world.sounds.begin(), world.sounds.end(), "jumping_box_sound"), world.sounds.end());
}

// The colour's task sticker on a task box's crate or tin, or null.
const platform::DisplayObject* stickerOn(const ITAnimation& box, ColorId color) {
    for (const auto& child : box.children())
        if (child->name() == taskPiece(color)) return child.get();
    return nullptr;
}

// Each box carries its colour's sticker, the picture the level windows show; a crate trades it for
// its full crate's mark when done and it rides the crate's jump; a tin keeps it when used up.
TEST_F(HudTest, EveryTaskBoxCarriesItsColoursStickerAsTheWindowsDo) {
    auto file = levelJson(kBlueBottom, {{"blue", 3}, {"red", 20}, {"yellow", 4}});
    file["task"][1]["a_type"] = "tin";
    auto level = world.makeLevel(file);
    TaskBar& bar = level->taskBar();
    for (ColorId color : {ColorId(1), ColorId(3), ColorId(4)})
        EXPECT_NE(stickerOn(bar.boxOf(color)->box(), color), nullptr) << int(color);
    auto* crate = dynamic_cast<TAbox*>(&bar.blueBox()->box());
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crate->piece(), nullptr);
    const float resting = crate->piece()->y();
    crate->animateIt(2);
    world.step(0.12); // near the top of the jump from any resting frame
    EXPECT_LT(crate->piece()->y(), resting - 10) << "the sticker rides the jumping crate";
    world.step(0.5);
    EXPECT_FLOAT_EQ(crate->piece()->y(), resting);
    crate->animateIt(0);
    EXPECT_EQ(crate->piece(), nullptr) << "the full crate's mark shows the piece now";
    auto* tin = dynamic_cast<TAtin*>(&bar.redBox()->box());
    ASSERT_NE(tin, nullptr);
    tin->animateIt(0);
    EXPECT_NE(stickerOn(*tin, 3), nullptr);
}

TEST(CrateJump, TheCrateRestsOnFramesZeroToFourAndRisesOnFiveToNine) {
    for (int frame = 0; frame <= 4; ++frame) EXPECT_FLOAT_EQ(TAbox::jumpLift(frame), 0) << frame;
    for (int frame = 5; frame <= 9; ++frame) EXPECT_GT(TAbox::jumpLift(frame), TAbox::jumpLift(frame - 1)) << frame;
}

TEST_F(HudTest, TheMovesTextNeverShowsLessThanZero) {
    auto level = world.makeLevel(levelJson(kBlueBottom, {{"blue", 3}}, 1));
    level->progressBar().decrease_moves_counter();
    level->progressBar().decrease_moves_counter();
    EXPECT_EQ(level->progressBar().movesText(), "0");
    EXPECT_EQ(level->progressBar().moves(), 0);
}

TEST_F(HudTest, HeaderStepsAdvanceOnlyForwardAndItsDelayCarriesToTheNextLevel) {
    HeaderMemory memory;
    LevelHeader withDelay;
    withDelay.delay = 400;
    auto level = world.makeLevel(levelJson(kBlueBottom, {{"blue", 3}}));
    BoardContext& context = const_cast<BoardContext&>(level->context());
    auto header = std::make_shared<Header>(context, withDelay, memory);
    EXPECT_DOUBLE_EQ(memory.delayMs, 400);
    // 20 tasks: 15 left is step 1, 12 left step 2; 11 left stays at 2.
    for (auto [left, step] : {std::pair{15, 1}, std::pair{12, 2}, std::pair{11, 2}}) {
        const int before = header->prev_state();
        header->hProgress(left, 20);
        world.step(0.3);
        EXPECT_EQ(header->prev_state(), before) << "the step waits out the delay";
        world.step(0.2);
        EXPECT_EQ(header->prev_state(), step) << left << " left";
    }
    bool celebrated = false;
    header->onCelebrate = [&] { celebrated = true; };
    header->hProgress(0, 20);
    world.step(0.5);
    EXPECT_TRUE(header->isDone());
    EXPECT_TRUE(celebrated);
    // A header without its own delay keeps the last one.
    auto next = std::make_shared<Header>(context, LevelHeader{}, memory);
    EXPECT_DOUBLE_EQ(next->delayMs(), 400);
    EXPECT_FALSE(next->isDone());
}

TEST_F(HudTest, AHeaderWithoutItsBackgroundFillsTheBandWithASkyGradient) {
    ASSERT_EQ(world.assets.getTexture("h_background"), nullptr) << "the test needs a level set without the picture";
    auto level = world.makeLevel(levelJson(kBlueBottom, {{"blue", 3}}));
    HeaderMemory memory;
    Header header(level->context(), LevelHeader{}, memory);
    // The background layer is the bottom one.
    auto* band = dynamic_cast<platform::Sprite*>(
        dynamic_cast<platform::Sprite&>(*header.getChildAt(0)).getChildAt(0).get());
    ASSERT_NE(band, nullptr);
    ASSERT_GT(band->numChildren(), 1);
    auto strip = [&](int i) { return dynamic_cast<platform::Quad*>(band->getChildAt(i).get()); };
    const int last = band->numChildren() - 1;
    ASSERT_NE(strip(0), nullptr);
    ASSERT_NE(strip(last), nullptr);
    EXPECT_EQ(strip(0)->color(), Header::SKY_TOP);
    EXPECT_EQ(strip(last)->color(), Header::SKY_BOTTOM);
    // The strips tile the whole band without a gap, so no black shows between them.
    float bottom = 0;
    for (int i = 0; i <= last; ++i) {
        ASSERT_NE(strip(i), nullptr);
        EXPECT_FLOAT_EQ(strip(i)->y(), bottom) << "strip " << i;
        EXPECT_FLOAT_EQ(strip(i)->quadWidth(), Header::BAND_WIDTH);
        bottom += strip(i)->quadHeight();
    }
    EXPECT_FLOAT_EQ(bottom, Header::BAND_HEIGHT);
}

TEST_F(HudTest, TasksDoneWithMovesLeftLoopTheWinMessageUntilTheAnswer) {
    auto level = world.makeLevel(levelJson(kBlueBottom, {{"blue", 3}}, 10));
    int asked = -1;
    level->onWinQuestion = [&](int bonus) { asked = bonus; };
    level->start();
    ASSERT_TRUE(world.settle(*level));
    world.drag(*level, cells({{7, 0}, {7, 1}, {7, 2}}));
    ASSERT_TRUE(world.settle(*level) || level->engine().state() == EngineState::Question);
    for (int i = 0; i < 300 && level->engine().state() != EngineState::Question; ++i) world.frame();
    ASSERT_EQ(level->engine().state(), EngineState::Question);
    EXPECT_EQ(asked, level->engine().stats().additionalScores);
    EXPECT_TRUE(level->message().looping());
    EXPECT_EQ(level->message().text(), "WIN");
    EXPECT_FLOAT_EQ(level->progressBar().starFirst->maskTop(), 0);
    world.step(2.0);
    EXPECT_TRUE(level->message().showing());
    level->answerWinQuestion(WinAnswer::Play);
    EXPECT_FALSE(level->message().looping());
    world.step(2.5);
    EXPECT_FALSE(level->message().showing());
    EXPECT_TRUE(level->engine().touchOn());
}

// Praise and win texts, English and Russian, stand inside the rounded band drawn in the middle of the
// message picture (x 140 to 940 and y 84 to 316 of the 1080 x 400 panel), clear of its rounded ends.
TEST_F(HudTest, MessageTextsStayInsideTheRoundedBand) {
    auto level = world.makeLevel(levelJson(kBlueBottom, {{"blue", 3}}, 10));
    Message& message = level->message();
    const auto& panel = std::dynamic_pointer_cast<platform::Sprite>(message.getChildAt(0));
    ASSERT_TRUE(panel);
    std::shared_ptr<platform::TextField> field;
    for (const auto& child : panel->children())
        if (auto text = std::dynamic_pointer_cast<platform::TextField>(child)) field = text;
    ASSERT_TRUE(field);
    constexpr float kEndAir = 40.0f; // from the band's rounded ends
    for (const char* text : {"PRETTY GOOD!", "INCREDIBLE!", "YOU WIN!", "НЕПЛОХО!", "ПОТРЯСАЮЩЕ!", "ИЗУМИТЕЛЬНО!"}) {
        message.simpleMessage(text);
        const platform::Rectangle ink = field->textBounds();
        ASSERT_GT(ink.width, 0.0f) << text;
        EXPECT_GE(field->x() + ink.x, 140.0f + kEndAir) << text;
        EXPECT_LE(field->x() + ink.x + ink.width, 940.0f - kEndAir) << text;
        EXPECT_GE(field->y() + ink.y, 84.0f) << text;
        EXPECT_LE(field->y() + ink.y + ink.height, 316.0f) << text;
    }
}

// The black band over the header belongs to the tutorial overlay: a tutorial level shows its
// header from the start and the band only while the overlay is up.
TEST_F(HudTest, TheTutorialBandShowsOnlyWhileTheOverlayIsUp) {
    auto file = levelJson(kBlueBottom, {{"blue", 3}});
    file["level"]["tutorial"] = {{"level", 1}};
    auto level = world.makeLevel(file);
    level->start();
    EXPECT_EQ(level->tutorial_container->numChildren(), 0); // the tutorial switched off
    level->tutorialOverlay(true);
    ASSERT_EQ(level->tutorial_container->numChildren(), 1);
    EXPECT_FLOAT_EQ(level->tutorial_container->getChildAt(0)->alpha(), 0.95f);
    EXPECT_FLOAT_EQ(level->tutorial_container->getChildAt(0)->width(), 1440.0f);
    level->tutorialOverlay(false);
    EXPECT_EQ(level->tutorial_container->numChildren(), 0);
    // A level without a tutorial never lays the band.
    auto plain = world.makeLevel(levelJson(kBlueBottom, {{"blue", 3}}));
    plain->tutorialOverlay(true);
    EXPECT_EQ(plain->tutorial_container->numChildren(), 0);
}

TEST_F(HudTest, ABoardWithNoChainSaysNoMovesThenEndsTheLevelLost) {
    Rows holes;
    holes.fill("########");
    holes[7] = "BB######";
    auto level = world.makeLevel(levelJson(holes, {{"blue", 3}}));
    std::vector<LevelOutcome> ended;
    level->onLevelEnded = [&](LevelOutcome outcome, bool) { ended.push_back(outcome); };
    level->start();
    for (int i = 0; i < 1200 && level->engine().state() != EngineState::Stuck; ++i) world.frame();
    ASSERT_EQ(level->engine().state(), EngineState::Stuck);
    EXPECT_EQ(level->message().text(), "NO_MOVES");
    EXPECT_TRUE(ended.empty()); // the message is read before the failed window comes
    world.step(0.5);
    EXPECT_TRUE(level->message().showing());
    world.step(2.0);
    EXPECT_EQ(ended, std::vector<LevelOutcome>{LevelOutcome::Lost});
    EXPECT_FALSE(level->message().looping());
}

TEST_F(HudTest, MovesBoughtAfterALossShowOnTheCounterAtOnce) {
    auto level = world.makeLevel(levelJson(kBlueBottom, {{"blue", 30}}, 1));
    level->start();
    ASSERT_TRUE(world.settle(*level));
    world.drag(*level, cells({{7, 0}, {7, 1}, {7, 2}}));
    ASSERT_TRUE(world.settle(*level));
    ASSERT_EQ(level->engine().outcome(), LevelOutcome::Lost);
    EXPECT_EQ(level->progressBar().movesText(), "0");
    level->engine().addMoves(3);
    EXPECT_EQ(level->progressBar().movesText(), "3");
    EXPECT_EQ(level->progressBar().moves(), 3);
}

} // namespace
} // namespace core::view::test
