// The helper upgrade window over a headless kit: its rows for the grades above the current one,
// a purchase that debits once and raises the helper, the coins window when short, and no window
// at all when the level cannot take one. Shots of the window are saved for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../meta/MetaFixture.h"
#include "../meta/WindowsFixture.h"
#include "core/move/HelperCharge.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Window.h"
#include "gui/level/WIN_Helper.h"
#include "platform/sdl/OffscreenTarget.h"
#include "support/BakedGui.h"
#include "support/CaptionFit.h"
#include "core/helper/HelperUpgrade.h"

namespace {

using meta_test::MetaWorld;

struct RecordingSeam final : gui::HelperWindowSeam {
    core::HelperCharge charge;
    bool available = true;
    std::int64_t wallet = 1000;
    std::vector<int> debits;
    int coinWindows = 0;

    core::HelperCharge* helper() override { return available ? &charge : nullptr; }
    std::int64_t coins() override { return wallet; }
    void coinsMinus(int price) override {
        debits.push_back(price);
        wallet -= price;
    }
    void openCoinWindow() override { ++coinWindows; }
};

core::HelperEntry turtle(int grades) {
    core::HelperEntry entry{"turtle", false, {}, {}};
    for (int k = 0; k < grades; ++k) entry.grade.push_back({14 - 2 * k, 2 + k});
    return entry;
}

class HelperWindow : public ::testing::TestWithParam<std::string> {
protected:
    HelperWindow() : world(meta_test::defaultRecord(), 1.0f, GetParam()) {
        world.stage->fonts().setLogSink([this](const std::string& message) { fontReports.push_back(message); });
        ready = world.loadBakedAssets();
        world.native.curScreen = "level";
        seam.charge = core::HelperCharge(turtle(3));
    }
    void SetUp() override {
        if (!ready) GTEST_SKIP() << "the baked assets are not in the build tree";
    }
    void settle() { world.step(1.5); }
    void shot(const std::string& name) {
        const auto folder = std::filesystem::path(CHAINPAW_BINARY_DIR) / "tests" / "windows" / "shots";
        std::filesystem::create_directories(folder);
        platform::OffscreenTarget target{1080, 1920};
        world.stage->drawFrame(target.painter());
        target.savePng((folder / ("helper_" + GetParam() + "_" + name + ".png")).string());
    }

    MetaWorld world;
    RecordingSeam seam;
    std::vector<std::string> fontReports;
    bool ready = false;
};

TEST_P(HelperWindow, RowsOfferTheHigherGradesAndABuyDebitsOnceAndRaisesTheHelper) {
    gui::WIN_Helper window(*world.gui, world.balance, seam);
    window.open();
    settle();
    EXPECT_EQ(world.native.curScreen, "helper");
    EXPECT_EQ(window.rowGrades(), (std::vector<int>{1, 2}));
    testsupport::expectTextsWhole(*world.stage, fontReports);
    shot("two_rows");

    // Two quick taps on the first row: one purchase.
    world.tap(*window.rows()[0]);
    world.tap(*window.rows()[0]);
    settle();
    EXPECT_EQ(seam.debits, (std::vector<int>{99}));
    EXPECT_EQ(seam.charge.grade, 1);
    EXPECT_EQ(seam.charge.activationNumber, 12);
    EXPECT_EQ(seam.charge.power, 3);
    EXPECT_EQ(world.native.curScreen, "level");
    EXPECT_EQ(window.window(), nullptr) << "discarded once it has left";

    // Built anew: the one grade left, priced 299.
    window.open();
    settle();
    ASSERT_EQ(window.rowGrades(), (std::vector<int>{2}));
    world.tap(*window.rows()[0]);
    settle();
    EXPECT_EQ(seam.debits, (std::vector<int>{99, 299}));
    EXPECT_EQ(seam.charge.grade, 2);

    // At the highest grade: the grade alone, no rows.
    window.open();
    settle();
    EXPECT_TRUE(window.rows().empty());
    testsupport::expectTextsWhole(*world.stage, fontReports);
    shot("top_grade");
    window.close();
    settle();
    EXPECT_EQ(world.native.curScreen, "level");
}

// The helper's name is a text of the window's language like the rest of it: a Russian window
// read "TURTLE" under "ПОМОЩНИК".
TEST_P(HelperWindow, TheHelpersNameIsInTheLanguageOfTheWindow) {
    gui::WIN_Helper window(*world.gui, world.balance, seam);
    window.open();
    settle();
    ASSERT_NE(window.window(), nullptr);
    const std::vector<std::string> texts = meta_test::textsOf(*window.window());
    const std::string name = GetParam() == "ru" ? "ЧЕРЕПАХА" : "TURTLE";
    EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end()) << name;
    if (GetParam() == "ru") {
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "TURTLE"), texts.end());
    }
}

// COLLECT and POWER head the rows' columns: their letters stand on the window's body between the
// inner panel (y 10 to 510) and the first row (y 600), not across the panel's edge.
TEST_P(HelperWindow, TheColumnCaptionsStandBetweenTheInnerPanelAndTheRows) {
    gui::WIN_Helper window(*world.gui, world.balance, seam);
    window.open();
    settle();
    ASSERT_NE(window.window(), nullptr);
    for (const char* key : {"HELPER_COLLECT", "HELPER_POWER"}) {
        platform::TextField* caption = nullptr;
        for (const auto& child : window.window()->children()) {
            auto* field = dynamic_cast<platform::TextField*>(child.get());
            if (field && field->text() == world.gui->kit.text(key)) caption = field;
        }
        ASSERT_NE(caption, nullptr) << key;
        const platform::Rectangle letters = testsupport::lettersIn(*caption, *window.window());
        EXPECT_GE(letters.top(), 510.0f + 4.0f) << key << ": across the inner panel's edge";
        EXPECT_LE(letters.bottom(), float(core::HelperUpgrade::FIRST_ROW_Y) - 10.0f) << key << ": on the first row";
    }
}

// As every window: captions fit their buttons, white texts are ringed, lines keep inside the sides.
TEST_P(HelperWindow, TheWindowReadsAsEveryWindow) {
    gui::WIN_Helper window(*world.gui, world.balance, seam);
    window.open();
    settle();
    ASSERT_NE(window.window(), nullptr);
    testsupport::expectWindowReads(*window.window(), "helper window");
}

TEST_P(HelperWindow, ShortOfCoinsTheCoinsWindowOpensAndNothingIsTaken) {
    seam.wallet = 298;
    gui::WIN_Helper window(*world.gui, world.balance, seam);
    window.open();
    settle();
    world.tap(*window.rows()[1]); // grade 2 at 299
    settle();
    EXPECT_TRUE(seam.debits.empty());
    EXPECT_EQ(seam.coinWindows, 1);
    EXPECT_EQ(seam.charge.grade, 0);
    EXPECT_EQ(world.native.curScreen, "game");

    // Back from the coins window with exactly the price: bought straight to grade 2, 0 left.
    seam.wallet = 299;
    window.open();
    settle();
    world.tap(*window.rows()[1]);
    settle();
    EXPECT_EQ(seam.debits, (std::vector<int>{299}));
    EXPECT_EQ(seam.wallet, 0);
    EXPECT_EQ(seam.charge.grade, 2);
}

TEST_P(HelperWindow, NoWindowWhenTheLevelCannotTakeOneAndTheBackKeyLeavesItUnchanged) {
    gui::WIN_Helper window(*world.gui, world.balance, seam);
    seam.available = false; // the level ended, or a move resolves
    window.open();
    settle();
    EXPECT_EQ(window.window(), nullptr);
    EXPECT_EQ(world.native.curScreen, "level");

    seam.available = true;
    window.open();
    settle();
    world.native.closeWindow();
    settle();
    EXPECT_EQ(world.native.curScreen, "level");
    EXPECT_TRUE(seam.debits.empty());
    EXPECT_EQ(seam.charge.grade, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, HelperWindow, ::testing::Values("en", "ru"));

} // namespace
