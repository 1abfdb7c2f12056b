// The locations list: its rows made anew at every open with the current one in its own colour,
// the window's height and scrolling, and where a tap on a row leads.

#include <gtest/gtest.h>

#include "frame/FrameFixture.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Window.h"
#include "gui/WIN_Message.h"
#include "gui/frame/WIN_Locations.h"
#include "support/CaptionFit.h"

namespace {

// Holds the list's inputs as plain fields that a test sets before opening, and collects the
// travels the list asks for. The recorder passes both between the list and the fixture.
class LocationsTest : public ::testing::Test {
protected:
    // The window is made at the first call and kept, so later opens in a test reuse the same
    // object; resetting list_ makes the next call build a fresh one.
    gui::WIN_Locations& list() {
        if (!list_)
            list_ = std::make_unique<gui::WIN_Locations>(
                gui::WIN_Locations::Parts{*world.gui, world.frameRecord(), recorder});
        return *list_;
    }

    // The list's seam over the fixture's fields.
    class Recorder final : public gui::LocationsSeam {
    public:
        // Keeps a reference and reads the fields at each call, so a change to names or current
        // reaches the list without rebuilding it.
        explicit Recorder(LocationsTest& fixture) : f(fixture) {}
        std::vector<std::string> names() const override { return f.names; }
        int currentPart() const override { return f.current; }
        // One part at most is cached; -1 matches no row.
        bool isCached(int part) const override { return part == f.cached; }
        std::shared_ptr<platform::Texture> locationTexture(const std::string&) const override { return nullptr; }
        void travel(int part) override { f.travels.push_back(part); }

    private:
        LocationsTest& f;
    };

    // The cast is unchecked and relies on every child of rows() being a button. Take the row again
    // after each open, since the rows are made anew and an earlier reference would dangle.
    gui::GUI_Button& row(int i) { return static_cast<gui::GUI_Button&>(*list().rows()->getChildAt(i)); }
    std::uint32_t rowColor(int i) {
        // The row's colour is that of its first child, so this depends on the quad being added
        // before the row's other children.
        return static_cast<gui::GUI_Quad&>(*row(i).getChildAt(0)).bodyColor();
    }
    void open() {
        // The screen is put back to the map first, as the travel cases expect to find "map" again
        // once the list has closed. The step then lets the opening run before a test looks at the
        // rows or taps them.
        world.native.curScreen = "map";
        list().open();
        world.step(0.6);
    }

    frame_test::FrameWorld world;
    std::vector<std::string> names = {"SUBURB"};
    int current = 0;
    int cached = -1;
    std::vector<int> travels;
    Recorder recorder{*this};
    // Declared last so that it is destroyed first: the window is built on world's gui and on
    // recorder, which must both outlive it.
    std::unique_ptr<gui::WIN_Locations> list_;
};

TEST_F(LocationsTest, OneLocationIsOneCurrentRowAndItsTapTellsThePlayerSo) {
    open();
    EXPECT_EQ(world.native.curScreen, "locations");
    ASSERT_EQ(list().rows()->numChildren(), 1);
    EXPECT_EQ(rowColor(0), gui::WIN_Locations::kCurrentColor);
    // The only row is the current one, so the tap must bring up the message and record no travel.
    row(0).handler();
    EXPECT_EQ(world.gui->messages.phase(), gui::WIN_Message::Phase::Opening);
    EXPECT_TRUE(travels.empty());
}

// As every window: white texts ringed (the current row's white name on blue), lines inside the
// panel's sides, with a current row and another one.
TEST_F(LocationsTest, TheListReadsAsEveryWindow) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    names = {"SUBURB", "OLD TOWN"};
    open();
    ASSERT_TRUE(list().locationsWindow());
    testsupport::expectWindowReads(*list().locationsWindow(), "locations");
}

TEST_F(LocationsTest, EightLocationsScrollFromTheCurrentRowAndTheRowsFollowTheStateAtEachOpen) {
    names = {"A", "B", "C", "D", "E", "F", "G", "H"};
    current = 4;
    open();
    EXPECT_EQ(list().rows()->numChildren(), 8);
    // Row 4 of eight starts at 925 - 200 * 4 = 125, between the scroll limits.
    EXPECT_FLOAT_EQ(list().rows()->y(), 125.0f);
    EXPECT_EQ(rowColor(4), gui::WIN_Locations::kCurrentColor);
    EXPECT_EQ(rowColor(3), gui::WIN_Locations::kOtherColor);
    world.native.closeWindow();
    world.step(0.6);

    current = 1;
    open();
    // Row 1 would come to 725, past the top limit, so the rows rest at 425. This also shows that
    // the scroll place is worked out again at the reopening, not kept from row 4.
    EXPECT_FLOAT_EQ(list().rows()->y(), 425.0f);
    EXPECT_EQ(rowColor(1), gui::WIN_Locations::kCurrentColor);
    EXPECT_EQ(rowColor(4), gui::WIN_Locations::kOtherColor) << "rows are made anew";
    // Still eight: the rows of the first open were replaced, not added to.
    EXPECT_EQ(list().rows()->numChildren(), 8);
}

TEST_F(LocationsTest, ATapTravelsWhenCachedOrOnlineAfterTheWindowHasClosedAndOtherwiseRefuses) {
    names = {"A", "B", "C"};
    struct Case {
        bool online;
        int cached;
        bool travels;
    };
    // Row 2 is tapped while current stays 0, so it is never the current row. Being cached is
    // enough offline, and being online is enough without a cache; only the lack of both refuses.
    for (const Case c : {Case{false, -1, false}, Case{false, 2, true}, Case{true, -1, true}}) {
        world.online = c.online;
        cached = c.cached;
        travels.clear();
        // Drops the previous case's window and message, so that each case opens a newly built
        // list.
        list_.reset();
        world.gui->messages.close();
        world.step(0.6);
        open();
        row(2).handler();
        EXPECT_TRUE(travels.empty()) << "the travel waits for the window's close";
        world.step(0.6);
        EXPECT_EQ(travels, c.travels ? std::vector<int>{2} : std::vector<int>{}) << c.online << c.cached;
        // A refusal is the toast over the list.
        EXPECT_EQ(world.native.curScreen, c.travels ? "map" : "message");
        // After a refusal the list is still open under the toast, so the two are closed in turn,
        // the toast first, with a step after each to let the close run.
        if (!c.travels) {
            world.gui->messages.close();
            world.step(0.6);
            EXPECT_EQ(world.native.curScreen, "locations");
            world.native.closeWindow();
            world.step(0.6);
        }
    }
}

} // namespace
