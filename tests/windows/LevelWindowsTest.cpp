// The three level windows over a headless kit with recording seams: the helper chosen at
// opening and by a tap, the tutorial tick written to the record's list, PLAY's way out by where
// the window was opened from, the won window's rewards, sharing and NEXT, and the failed
// window's offer rows, purchase and RETRY.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "../meta/MetaFixture.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Window.h"
#include "gui/level/GCloud.h"
#include "gui/level/WIN_LevelLose.h"
#include "gui/level/WIN_LevelPreloader.h"
#include "gui/level/WIN_LevelWin.h"
#include "gui/GUI_Quad.h"
#include "support/CaptionFit.h"

namespace {

using meta_test::MetaWorld;

// Each test opens real window objects over a headless world, and the recorders below stand in for
// the game behind them. A recorder reads its answers from the fixture's fields and writes what the
// window asks for to `events` or a counter, so a test sets the fields, drives the window and then
// compares the events in call order.
class LevelWindows : public ::testing::Test {
protected:
    // The language is a parameter so that LevelWindowCaptions can run this same fixture in
    // Russian; the TEST_F tests take the default, English.
    explicit LevelWindows(const std::string& languageCode = "en")
        : world(meta_test::defaultRecord(), 1.0f, languageCode) {}

    // The start window's seams, recording into the fixture; level 6 is the tutorial level.
    struct PreloaderRecorder final : gui::PreloaderSeams {
        explicit PreloaderRecorder(LevelWindows& fixture) : f(fixture) {}
        int curLvl() const override { return f.curLvl; }
        gui::LevelSummary summary(int) const override { return f.summary; }
        int storedStars(int) const override { return f.startStars; }
        int maxLvl() const override { return f.maxLvl; }
        bool isTutorialLevel(int level) const override { return level == 6; }
        std::vector<int> tutorialsNotShow() const override { return f.notShown; }
        // The whole list is replaced, not added to, so a level the window listed twice would show
        // up twice in `notShown`.
        void saveTutorialsNotShow(const std::vector<int>& list) override {
            f.notShown = list;
            f.events.push_back("save");
        }
        // The continuation runs at once, inside the call, so what the window does after leaving
        // the map is recorded right behind "leaveMap".
        void leaveMap(std::function<void()> after) override {
            f.events.push_back("leaveMap");
            after();
        }
        // The event tells whether the window passed a continuation: PLAY after a won level gives
        // "closeLevel then", the back key plain "closeLevel". The check before the call is needed
        // because calling an empty std::function throws.
        void closeLevel(std::function<void()> after) override {
            f.events.push_back(after ? "closeLevel then" : "closeLevel");
            if (after) after();
        }
        void openLevel() override { f.events.push_back("openLevel"); }
        void showFriends() override { ++f.friendsAsked; }
        LevelWindows& f;
    };
    gui::PreloaderSeams& preSeams() { return preRecorder; }

    // The won window's seams, recording into the fixture.
    struct WonRecorder final : gui::WonSeams {
        explicit WonRecorder(LevelWindows& fixture) : f(fixture) {}
        int curLvl() const override { return f.curLvl; }
        int stars() const override { return f.stars; }
        long long score() const override { return 1234; }
        int storedStars(int) const override { return f.stored; }
        // Unlike the start window's recorder, this one notes the continuation but does not run it,
        // so whatever the won window hung on the closing never happens in these tests.
        void closeLevel(std::function<void()> after) override {
            f.events.push_back(after ? "closeLevel then" : "closeLevel");
        }
        void restart() override { f.events.push_back("restart"); }
        // This moves the fixture's own level, so a start window asked for afterwards is recorded
        // with the new number, as in "start winWin 50" after a win on 49.
        void advanceLevel() override { ++f.curLvl; }
        void openStartWindow(const std::string& from) override {
            f.events.push_back("start " + from + " " + std::to_string(f.curLvl));
        }
        void publishPost(int level, int n) override {
            f.events.push_back("post " + std::to_string(level) + " " + std::to_string(n));
        }
        void showFriends() override { ++f.friendsAsked; }
        LevelWindows& f;
    };
    gui::WonSeams& wonSeams() { return wonRecorder; }

    // The failed window's seams, recording into the fixture; the task list, the counts, the ad row
    // and a stuck board are the fixture's knobs.
    struct FailedRecorder final : gui::FailedSeams {
        explicit FailedRecorder(LevelWindows& fixture) : f(fixture) {}
        int curLvl() const override { return f.curLvl; }
        std::vector<gui::level::Task> tasks() const override { return f.failedTasks; }
        int collected(int color) const override { return f.collectedOf(color); }
        long long gold() const override { return f.gold; }
        void goldMinus(int price) override { f.events.push_back("gold -" + std::to_string(price)); }
        // The window passes in a function that takes the next step as its argument. The event is
        // recorded inside that step, so "goldWindow" appears only if the window really runs it,
        // not merely because this seam was called.
        void openGoldWindow(std::function<void(std::function<void()>)> closeCaller) override {
            closeCaller([this] { f.events.push_back("goldWindow"); });
        }
        bool isOnline() const override { return f.online; }
        void setMoves(int moves) override { f.events.push_back("moves " + std::to_string(moves)); }
        bool boardStuck() const override { return f.boardStuck; }
        bool energyEmpty() const override { return f.energyEmpty; }
        void openEnergyWindow() override { f.events.push_back("energyWindow"); }
        // The event reads the same with or without a continuation; here the proof that one was
        // passed is the event it causes, such as the "openLevel" after RETRY.
        void closeLevel(std::function<void()> after) override {
            f.events.push_back("closeLevel");
            if (after) after();
        }
        void openLevel() override { f.events.push_back("openLevel"); }
        // This leaves no event and runs the continuation unchecked, so the window must pass a
        // callable one.
        void closeWonWindow(std::function<void()> after) override { after(); }
        // A bare sprite is enough for an ad row, because the tests only count the children of the
        // offers. A null pointer means that there is no ad to offer.
        std::shared_ptr<platform::Sprite> newAdOffer(float, float, std::function<void()>) override {
            return f.adRow ? std::make_shared<platform::Sprite>() : nullptr;
        }
        void showReward(const platform::Point&, int) override {}
        void toast(const char* key) override { f.events.push_back(std::string("toast ") + key); }
        LevelWindows& f;
    };
    gui::FailedSeams& failedSeams() { return failedRecorder; }

    // Steps the world far enough for an opening, a closing or a change of screen to finish. Checks
    // on `curScreen` or on a window's final look come after it; a check placed before it sees the
    // window still on its way.
    void settle() { world.step(1.5); }

    // Declared first, so it is built before the other fields and destroyed after them. Windows are
    // locals of the test bodies and hold references into it, and they are gone before the fixture
    // is.
    MetaWorld world;
    int curLvl = 3;
    // Equal to `curLvl` for a level not yet passed; the tutorial test raises it to 7 to make level
    // 6 a passed one.
    int maxLvl = 3;
    int stars = 3;
    // Against the 3 in `stars` this leaves two new stars, which is what the won window's rewards
    // are counted from.
    int stored = 1;
    // Chosen between the two prices the purchase test tries: too little for 20, enough for 5.
    long long gold = 10;
    bool online = false;
    bool energyEmpty = false;
    std::vector<int> notShown;
    // Tasks are a colour and a count, with red (3) written before blue (1) on purpose: the windows
    // must show blue first whatever the order here.
    gui::LevelSummary summary{{{3, 5}, {1, 7}}, {"dog", "raccoon", "turtle"}};
    // Calls in the order they were made. Tests with several stages clear it between them, so each
    // comparison covers one stage only.
    std::vector<std::string> events;
    int startStars = 0;   // stored, as the start window reads them
    int friendsAsked = 0; // by the start and won windows
    std::vector<gui::level::Task> failedTasks{{1, 10}};
    // With the one default task asking for 10, a count of 12 makes it done; tests that need an
    // unfinished task replace this function.
    std::function<int(int color)> collectedOf = [](int) { return 12; };
    bool adRow = false;
    bool boardStuck = false;
    // While the fixture is being built the recorders only store the reference. They read the
    // fields at each call, so a value changed in the middle of a test is what the window gets the
    // next time it asks.
    PreloaderRecorder preRecorder{*this};
    WonRecorder wonRecorder{*this};
    FailedRecorder failedRecorder{*this};
};

// `helperNum` is set to 2 beforehand to show that opening picks the middle slot afresh instead of
// keeping an old choice. The tap changes `helperNum` at once, while the looks take a tween: slot 0
// is still below full alpha right after it and reaches alpha 1 and scale 1.35 once 0.15 has
// passed.
TEST_F(LevelWindows, ThreeHelpersStartOnTheMiddleOneAndATapChoosesAnother) {
    ASSERT_TRUE(world.loadBakedAssets()); // pictures with a size, so a tap can hit them
    gui::WIN_LevelPreloader window(*world.gui, preSeams());
    window.helperNum = 2;
    window.open();
    settle();
    EXPECT_EQ(world.native.curScreen, "preWin");
    EXPECT_EQ(window.helperNum, 1);
    ASSERT_EQ(window.helperSlots().size(), 3u);
    EXPECT_FLOAT_EQ(window.helperSlots()[1]->scaleX(), 1.35f);
    EXPECT_FLOAT_EQ(window.helperSlots()[0]->alpha(), 0.6f);
    world.tap(*window.helperSlots()[0]);
    EXPECT_EQ(window.helperNum, 0);
    EXPECT_LT(window.helperSlots()[0]->alpha(), 1.0f) << "the slots tween to their new looks";
    world.step(0.15);
    EXPECT_FLOAT_EQ(window.helperSlots()[0]->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(window.helperSlots()[0]->scaleX(), 1.35f);
    EXPECT_FLOAT_EQ(window.helperSlots()[1]->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(window.helperSlots()[1]->alpha(), 0.6f);
    EXPECT_FALSE(window.isTutorialShow) << "level 3 has no tutorial";
}

// A slot is chosen only when the finger lifts less than 10 units from where it went down.
TEST_F(LevelWindows, AHelperSlotTakesOnlyATouchThatMovesLessThanTenUnits) {
    ASSERT_TRUE(world.loadBakedAssets());
    gui::WIN_LevelPreloader window(*world.gui, preSeams());
    window.open();
    settle();
    ASSERT_EQ(window.helperSlots().size(), 3u);
    // Measured in the main stage's space, because the tap below is given as a point there and not
    // as an object.
    const auto box = window.helperSlots()[2]->bounds(world.mainStage.get());
    const float x = box.x + box.width / 2, y = box.y + box.height / 2;
    // The last two arguments are how far the finger travels before it lifts. The refused slide
    // comes first, while the middle slot is still chosen, so the later change to 2 can only come
    // from the 8-unit touch.
    world.tap(x, y, 12.0f, 0.0f);
    EXPECT_EQ(window.helperNum, 1) << "a slide of 12 chooses nothing";
    world.tap(x, y, 0.0f, 8.0f);
    EXPECT_EQ(window.helperNum, 2);
}

// Each helper slot is a 175-unit rounded square with the helper's picture centred in it and its
// power badge inside it, at the place the helper count gives; only the chosen slot carries the
// frame, and a tap on another slot moves the frame there.
TEST_F(LevelWindows, HelperSlotsAreSquaresWithTheHelperCentredAndOnlyTheChosenOneFramed) {
    ASSERT_TRUE(world.loadBakedAssets());
    struct Case {
        std::vector<std::string> helpers;
        std::vector<float> xs;
        int chosen;
        int tapped;
    };
    // Slots stand 250 apart around the window's middle at 450: two helpers give 450 - 125 = 325
    // and 450 + 125 = 575, three give 200, 450 and 700. With two helpers the left one starts
    // chosen. A single helper can only be tapped again, so there the frame has to stay where it
    // is.
    const Case cases[] = {
        {{"turtle"}, {450}, 0, 0},
        {{"dog", "raccoon"}, {325, 575}, 0, 1},
        {{"dog", "raccoon", "turtle"}, {200, 450, 700}, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.helpers.size()) + " helpers");
        // Set before the window is made and opened, since the window gets its helpers through the
        // summary seam.
        summary.helpers = c.helpers;
        gui::WIN_LevelPreloader window(*world.gui, preSeams());
        window.open();
        settle();
        const auto& slots = window.helperSlots();
        ASSERT_EQ(slots.size(), c.xs.size());
        // Gives the indexes of the slots with a visible frame; a missing frame and a hidden one
        // count alike. Comparing the whole list with one index catches a second frame left behind
        // as well as a missing one.
        auto framed = [&] {
            std::vector<int> with;
            for (std::size_t i = 0; i < slots.size(); ++i) {
                auto frame = slots[i]->getChildByName("frame");
                if (frame && frame->visible()) with.push_back(static_cast<int>(i));
            }
            return with;
        };
        for (std::size_t i = 0; i < slots.size(); ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const platform::Sprite& face = *slots[i];
            for (const char* part : {"slot", "frame"}) {
                auto square = face.getChildByName(part);
                ASSERT_TRUE(square) << part;
                // Measured in the slot's own space, where the scale of the chosen slot plays no
                // part: the square is 175 wide in every slot and runs from -87.5 to 87.5 around
                // the origin.
                const auto box = square->bounds(&face);
                EXPECT_FLOAT_EQ(box.width, 175.0f) << part;
                EXPECT_FLOAT_EQ(box.height, 175.0f) << part;
                EXPECT_FLOAT_EQ(box.x, -87.5f) << part;
                EXPECT_FLOAT_EQ(box.y, -87.5f) << part;
            }
            auto picture = face.getChildByName("helper");
            ASSERT_TRUE(picture);
            const auto art = picture->bounds(&face);
            // Guards the two centring checks, which a picture without a size could pass simply by
            // lying at the origin.
            EXPECT_GT(art.width, 60.0f);
            EXPECT_NEAR(art.x + art.width / 2, 0.0f, 0.5f) << "the helper stands centred in its slot";
            EXPECT_NEAR(art.y + art.height / 2, 0.0f, 0.5f);
            auto badge = face.getChildByName("power");
            ASSERT_TRUE(badge);
            const auto mark = badge->bounds(&face);
            EXPECT_GE(mark.x, -87.5f);
            EXPECT_GE(mark.y, -87.5f);
            EXPECT_LE(mark.x + mark.width, 87.5f) << "the badge lies inside the square";
            EXPECT_LE(mark.y + mark.height, 87.5f);
            // Measured in the window's space this time, so the slot's scale does count: the chosen
            // slot is 175 * 1.35 = 236.25 wide, the others stay at 175.
            const auto placed = face.bounds(window.lvlWindow().get());
            EXPECT_NEAR(placed.x + placed.width / 2, c.xs[i], 0.5f);
            const float side = static_cast<int>(i) == c.chosen ? 175.0f * 1.35f : 175.0f;
            EXPECT_NEAR(placed.width, side, 0.5f);
        }
        EXPECT_EQ(framed(), std::vector<int>{c.chosen});
        world.tap(*slots[c.tapped]);
        EXPECT_EQ(framed(), std::vector<int>{c.tapped}) << "the frame moves at the tap";
        world.step(0.15);
        EXPECT_EQ(window.helperNum, c.tapped);
        // All passes share one world, so this window is closed and given time to go before the
        // next pass opens its own.
        window.close();
        settle();
    }
}

// Level 6 is the newest level and not in the list, so the tick starts on, and tapping it off
// stores the 6. At the second opening the level is both listed and below `maxLvl`; the tick must
// then be off and the list must still hold a single 6.
TEST_F(LevelWindows, TheTutorialTickOfLevelSixIsListedOnceAndOffAfterAPass) {
    ASSERT_TRUE(world.loadBakedAssets());
    curLvl = 6;
    maxLvl = 6;
    gui::WIN_LevelPreloader window(*world.gui, preSeams());
    window.open();
    settle();
    EXPECT_TRUE(window.isTutorialShow);
    world.tap(*window.tick());
    EXPECT_FALSE(window.isTutorialShow);
    EXPECT_EQ(notShown, (std::vector<int>{6}));
    window.close();
    settle();
    maxLvl = 7;
    window.open();
    settle();
    EXPECT_FALSE(window.isTutorialShow);
    EXPECT_EQ(notShown, (std::vector<int>{6}));
}

// From the map the way out is `leaveMap`, from the won window `closeLevel` with a continuation;
// both end in `openLevel`. The recorders run the continuations at once, so the order of the events
// is the order in which the window chained them. `play()` is called directly, so no baked pictures
// are needed for a tap.
TEST_F(LevelWindows, PlayLeavesByTheWayTheWindowCameIn) {
    struct Row {
        const char* from;
        std::vector<std::string> events;
    };
    for (const Row& row : std::vector<Row>{{"map", {"leaveMap", "openLevel"}}, {"winWin", {"closeLevel then", "openLevel"}}}) {
        events.clear();
        gui::WIN_LevelPreloader window(*world.gui, preSeams());
        window.open(row.from);
        settle();
        window.play();
        settle();
        EXPECT_EQ(events, row.events) << row.from;
        EXPECT_EQ(world.native.curScreen, "level") << row.from;
    }
}

// The finished level is still there behind a start window opened from "winWin". Going back must
// close it, and with no continuation, since nothing is to be opened afterwards; hence "closeLevel"
// and not "closeLevel then".
TEST_F(LevelWindows, TheBackKeyOnAStartWindowOpenedByNextTearsTheFinishedLevelDown) {
    gui::WIN_LevelPreloader window(*world.gui, preSeams());
    window.open("winWin");
    settle();
    world.native.closeWindow();
    settle();
    EXPECT_EQ(world.native.curScreen, "map");
    EXPECT_EQ(events, (std::vector<std::string>{"closeLevel"}));
}

// Three stars over a stored one make two new stars, shown as 2 keys and 100 coins. With the share
// tick switched off, closing records no "post". The second opening earns 2 stars where 3 are
// stored, so both rewards must read 0 and not go negative.
TEST_F(LevelWindows, TheWonWindowShowsNewStarsRewardsAndSharesOnlyWithTheTickOn) {
    gui::WIN_LevelWin window(*world.gui, wonSeams());
    window.open();
    EXPECT_EQ(friendsAsked, 0) << "the friends' strip waits for the window to be in front";
    settle();
    EXPECT_EQ(world.native.curScreen, "winWin");
    EXPECT_EQ(friendsAsked, 1);
    EXPECT_EQ(window.keysText(), "2");
    EXPECT_EQ(window.coinsText(), "100");
    window.toggleShare();
    window.close();
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"closeLevel"}));
    stored = 3;
    stars = 2;
    window.open();
    settle();
    EXPECT_FALSE(window.isShare) << "the tick's state carries over";
    EXPECT_EQ(window.keysText(), "0");
    EXPECT_EQ(window.coinsText(), "0");
}

// The first NEXT posts level 49, the one just won, and then asks for the start window of 50,
// because `advanceLevel` has moved `curLvl` on. The second opening therefore runs on level 50
// without setting it. That is the last level of a location, so NEXT closes the level and ends on
// the map, with no "start" event.
TEST_F(LevelWindows, NextOpensTheNextStartWindowOrOnALocationsLastLevelTheMap) {
    gui::WIN_LevelWin window(*world.gui, wonSeams());
    curLvl = 49;
    window.open();
    settle();
    window.nextHandler();
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"post 49 3", "start winWin 50"}));
    events.clear();
    window.open();
    settle();
    window.nextHandler();
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"post 50 3", "closeLevel"}));
    EXPECT_EQ(world.native.curScreen, "map");
}

// Pictures of the window (children of its panel too) by name, left to right.
std::vector<std::shared_ptr<platform::DisplayObject>> picturesNamed(const gui::GUI_Window& window, std::string_view name) {
    std::vector<std::shared_ptr<platform::DisplayObject>> found;
    // The walk begins at the window itself but compares only children, so the window is not
    // matched even if it bears the name.
    std::vector<const platform::Sprite*> open{&window};
    while (!open.empty()) {
        const platform::Sprite* sprite = open.back();
        open.pop_back();
        for (const auto& child : sprite->children()) {
            if (child->name() == name) found.push_back(child);
            // Only sprites have children to look into; any other object is compared by name and
            // goes no deeper.
            if (auto inner = dynamic_cast<const platform::Sprite*>(child.get())) open.push_back(inner);
        }
    }
    // The walk finds pictures in no useful order. The x compared is each picture's place in its
    // own parent, so left to right holds among pictures that share a parent.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->x() < b->x(); });
    return found;
}

// The stars at the top of the start and won windows are the window's headline: big enough to read
// at a glance (the star picture is a small icon), side by side without touching.
TEST_F(LevelWindows, TheStartAndWonWindowsShowTheirStarsLarge) {
    // One star is stored for the start window and three are won in the other, so the first shows
    // one gold and two grey stars and the second three gold ones. Both kinds together must make
    // three.
    ASSERT_TRUE(world.loadBakedAssets());
    startStars = 1;
    gui::WIN_LevelPreloader start(*world.gui, preSeams());
    start.open();
    settle();
    gui::WIN_LevelWin won(*world.gui, wonSeams());
    won.open();
    settle();
    for (const gui::GUI_Window* window : {start.lvlWindow().get(), won.lvlWindow().get()}) {
        auto shown = picturesNamed(*window, "level_star");
        for (auto& grey : picturesNamed(*window, "level_noStar")) shown.push_back(grey);
        // The grey stars were appended behind the gold ones, so the joined list is sorted again;
        // the gap check below compares each star with its left neighbour.
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a->x() < b->x(); });
        ASSERT_EQ(shown.size(), 3u);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const platform::Rectangle box = shown[i]->bounds(window);
            EXPECT_GE(box.width, 120.0f) << i;
            if (i > 0) {
                EXPECT_LT(shown[i - 1]->bounds(window).right(), box.x) << i;
            }
        }
    }
}

// Red 5 and blue 7 in the file: both windows show blue then red; the failed window ticks blue,
// collected past its count, and not red.
TEST_F(LevelWindows, TheStartAndFailedWindowsShowTheSameTaskIconsAndTickOnlyADoneTask) {
    ASSERT_TRUE(world.loadBakedAssets());
    gui::WIN_LevelPreloader start(*world.gui, preSeams());
    start.open();
    settle();
    // The failed window gets the same list in the same file order, red first, so both windows have
    // to arrive at blue before red by themselves.
    failedTasks = summary.tasks;
    // Blue has 9 of 7 and is done; red has 2 of 5 and is not.
    collectedOf = [](int color) { return color == 1 ? 9 : 2; };
    gui::WIN_LevelLose failed(*world.gui, world.balance, failedSeams());
    failed.open();
    settle();
    for (const gui::GUI_Window* window : {start.lvlWindow().get(), failed.lvlWindow().get()}) {
        const auto blue = picturesNamed(*window, "task_blue");
        const auto red = picturesNamed(*window, "task_red");
        ASSERT_EQ(blue.size(), 1u);
        ASSERT_EQ(red.size(), 1u);
        EXPECT_LT(blue[0]->x(), red[0]->x());
    }
    EXPECT_TRUE(picturesNamed(*start.lvlWindow(), "tick_true").empty()) << "nothing is collected before a play";
    const auto ticks = picturesNamed(*failed.lvlWindow(), "tick_true");
    ASSERT_EQ(ticks.size(), 1u);
    const auto tiles = picturesNamed(*failed.lvlWindow(), "box");
    ASSERT_EQ(tiles.size(), 2u);
    // The tiles come sorted from the left and blue was just shown to stand left of red, so the
    // first tile is the blue one. The tick's middle must lie over it, with 8 units allowed past
    // its right edge.
    const platform::Rectangle blueTile = tiles[0]->bounds(failed.lvlWindow().get());
    const platform::Rectangle tick = ticks[0]->bounds(failed.lvlWindow().get());
    EXPECT_GT(tick.x + tick.width / 2, blueTile.x);
    EXPECT_LT(tick.x + tick.width / 2, blueTile.x + blueTile.width + 8);
}

// The first purchase costs 20 with 10 gold in hand and no connection, so nothing is taken and the
// window stays. The second costs 5: the gold is taken before the moves are set, and play goes back
// to the level.
TEST_F(LevelWindows, TheFailedWindowOffersEveryStepRowAndBuysMovesWithGold) {
    gui::WIN_LevelLose window(*world.gui, world.balance, failedSeams());
    window.open();
    settle();
    EXPECT_EQ(world.native.curScreen, "loseWin");
    EXPECT_EQ(window.offers()->children().size(), 3u);
    window.buyMoves(20, 5, {0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"toast GOLD_ERROR"})) << "offline and short: only the toast";
    EXPECT_EQ(world.native.curScreen, "loseWin");
    events.clear();
    window.buyMoves(5, 3, {0, 0});
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"gold -5", "moves 3"}));
    EXPECT_EQ(world.native.curScreen, "level");
}

// The count is 3, the same as without an ad, so the ad row may not come on top of a full set of
// step rows.
TEST_F(LevelWindows, TheAdRowTakesTheFirstStepRowsPlace) {
    adRow = true;
    gui::WIN_LevelLose window(*world.gui, world.balance, failedSeams());
    window.open();
    settle();
    EXPECT_EQ(window.offers()->children().size(), 3u);
}

// The ad row is switched on as well, so an empty list shows that a stuck board rules out that
// offer too. Calling `addOffers` again must not bring the rows back.
TEST_F(LevelWindows, TheFailedWindowOfABoardWithNoChainOffersNoMoves) {
    boardStuck = adRow = true;
    gui::WIN_LevelLose window(*world.gui, world.balance, failedSeams());
    window.open();
    settle();
    EXPECT_EQ(world.native.curScreen, "loseWin");
    EXPECT_TRUE(window.offers()->children().empty()); // moves could not help, so none are sold
    window.addOffers();
    EXPECT_TRUE(window.offers()->children().empty());
}

// Without energy RETRY only opens the energy window: no "closeLevel" is recorded, so the lost
// level stays up behind it. The same window, not reopened, must then accept a second `restart` and
// close the level before opening it again.
TEST_F(LevelWindows, RetryWithNoEnergyOpensTheEnergyWindowElseReplays) {
    gui::WIN_LevelLose window(*world.gui, world.balance, failedSeams());
    energyEmpty = true;
    window.open();
    settle();
    window.restart();
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"energyWindow"}));
    events.clear();
    energyEmpty = false;
    window.restart(); // the energy window calls back once energy was got
    settle();
    EXPECT_EQ(events, (std::vector<std::string>{"closeLevel", "openLevel"}));
}

// The failed window's top picture (the broken heart between the dog and the raccoon) stands whole
// above the inner panel, in the middle of the window.
TEST_F(LevelWindows, TheFailedWindowsPictureStandsAboveTheInnerPanel) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    gui::WIN_LevelLose failed(*world.gui, world.balance, failedSeams());
    failed.open();
    settle();
    const gui::GUI_Window& window = *failed.lvlWindow();
    const auto picture = window.getChildByName("lose_decor_1");
    ASSERT_TRUE(picture);
    // Zero means that no canvas was found; the check after the walk stops the test then, as
    // comparing the picture with it would tell nothing.
    float canvasTop = 0.0f;
    std::vector<const platform::DisplayObject*> stack{&window};
    while (!stack.empty()) {
        const auto* object = stack.back();
        stack.pop_back();
        // The canvas is known only by its exact width of 880, so a change of that width in the
        // window has to be made here too.
        if (const auto* quad = dynamic_cast<const gui::GUI_Quad*>(object); quad && quad->width() == 880.0f) // the canvas, not the panel
            canvasTop = quad->bounds(&window).top();
        if (const auto* sprite = dynamic_cast<const platform::Sprite*>(object))
            for (const auto& child : sprite->children()) stack.push_back(child.get());
    }
    ASSERT_GT(canvasTop, 0.0f) << "no inner panel";
    const platform::Rectangle area = picture->bounds(&window);
    // y grows downwards, so a picture above the panel has its bottom edge at a smaller y than the
    // canvas top, or at the same one.
    EXPECT_LE(area.bottom(), canvasTop) << "the picture reaches into the inner panel";
    EXPECT_NEAR(area.x + area.width / 2, 450.0f, 2.0f) << "off the window's middle";
}

// Every button caption of the three level windows, in both languages, measured in the baked
// fonts against its face.
class LevelWindowCaptions : public ::testing::WithParamInterface<std::string>, public LevelWindows {
protected:
    // gtest sets the parameter before it builds the fixture, so it can already be read here.
    // LevelWindows is a gtest Test itself, which is why only the parameter interface is added
    // beside it.
    LevelWindowCaptions() : LevelWindows(GetParam()) {}
};

// Each window is closed and given time to leave before the next opens, so each is measured alone
// in the shared world.
TEST_P(LevelWindowCaptions, EveryCaptionFitsItsButton) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    curLvl = 6; // a tutorial level: the tick and PLAY under it
    gui::WIN_LevelPreloader start(*world.gui, preSeams());
    start.open();
    settle();
    testsupport::expectWindowReads(*start.lvlWindow(), "start window");
    start.close();
    settle();

    gui::WIN_LevelWin won(*world.gui, wonSeams());
    won.open();
    settle();
    testsupport::expectWindowReads(*won.lvlWindow(), "won window");
    won.close();
    settle();

    gui::WIN_LevelLose failed(*world.gui, world.balance, failedSeams());
    failed.open();
    settle();
    testsupport::expectWindowReads(*failed.lvlWindow(), "failed window");
}

// The failed window's lines read as one line each in every language, as the English ones do: a
// longer Russian line shrinks to its box instead of leaving its last words alone below.
TEST_P(LevelWindowCaptions, TheFailedWindowsLinesStayOnOneLine) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    gui::WIN_LevelLose failed(*world.gui, world.balance, failedSeams());
    failed.open();
    settle();
    const auto& kit = world.gui->kit;
    int found = 0;
    for (const auto& child : failed.lvlWindow()->children()) {
        auto* text = dynamic_cast<platform::TextField*>(child.get());
        // The two lines are recognised by their text in the current language, not by a name or
        // position, so the test works for every language in the list.
        if (!text || (text->text() != kit.text("LEVEL_LOSECALL") && text->text() != kit.text("LEVEL_LOSEBUYSTEPS")))
            continue;
        ++found;
        const auto* layout = text->layout();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->lineCount, 1) << text->text();
        EXPECT_GE(layout->size, 26.0f) << text->text(); // still read at a glance
    }
    // Without this count the test would pass with nothing measured if a line were missing or its
    // text changed.
    EXPECT_EQ(found, 2);
}

// gtest applies this to every test of the suite, including the one defined further down.
INSTANTIATE_TEST_SUITE_P(Languages, LevelWindowCaptions, ::testing::Values("en", "ru"));

// The parts of a window (pictures, buttons, letters) that reach into the band from `top` where
// the friends' strip goes; the window's panels and sun rays lie behind it by design.
std::vector<std::string> partsUnderStrip(const gui::GUI_Window& window, float top) {
    const float bottom = top + gui::GCloud::kStripHeight;
    std::vector<std::string> out;
    for (const auto& child : window.children()) {
        if (!child->visible()) continue;
        platform::Rectangle area;
        std::string name = child->name();
        if (auto* text = dynamic_cast<platform::TextField*>(child.get())) {
            // A text is judged by its letters and not by its field, whose box can reach into the
            // strip where nothing is drawn.
            area = testsupport::lettersIn(*text, window);
            name = "'" + text->text() + "'";
        } else {
            area = child->bounds(&window);
            // The width alone tells background from content, so a picture or button of 880 or more
            // would be left out as well.
            if (area.width >= 880.0f) continue; // the panel, the canvas, the sun rays
        }
        // Both comparisons are strict, so a part that only touches the band is not reported: for a
        // band from 100 to 200, one ending at 100 passes and one ending at 101 is listed.
        if (!area.isEmpty() && area.bottom() > top && area.top() < bottom) {
            out.push_back(name + " at y " + std::to_string(area.top()) + ".." + std::to_string(area.bottom()));
        }
    }
    return out;
}

// The strip lies at a different height in each window, so each is checked against its own
// constant. Comparing with an empty list, not a count, makes a failure print the parts that are in
// the way and their y ranges.
TEST_P(LevelWindowCaptions, TheFriendsStripCoversNothingOfTheStartAndWonWindows) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    curLvl = 6; // a tutorial level: the tick and PLAY under it
    gui::WIN_LevelPreloader start(*world.gui, preSeams());
    start.open();
    settle();
    ASSERT_TRUE(start.lvlWindow());
    EXPECT_EQ(partsUnderStrip(*start.lvlWindow(), gui::GCloud::kStartWindowY), std::vector<std::string>{});
    start.close();
    settle();

    gui::WIN_LevelWin won(*world.gui, wonSeams());
    won.open();
    settle();
    ASSERT_TRUE(won.lvlWindow());
    EXPECT_EQ(partsUnderStrip(*won.lvlWindow(), gui::GCloud::kWonWindowY), std::vector<std::string>{});
}

} // namespace
