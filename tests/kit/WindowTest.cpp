// The window frame: opening and closing over the backdrop, the locks while it slides, the
// hand-over that keeps the screen dark and returns to the caller, the backdrop tap and the
// balance bar of money screens.

#include <gtest/gtest.h>

#include "KitFixture.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Window.h"
#include "gui/GUI_Text.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "support/CaptionFit.h"
#include "support/PicturePixels.h"

using gui::GUI_Window;
using kit_test::KitWorld;

namespace {

class WindowTest : public ::testing::Test {
protected:
    std::shared_ptr<GUI_Window> window(const char* screen, const char* place = "up", int height = 900) {
        return std::make_shared<GUI_Window>(*world.gui, 900, height, screen, place, screen);
    }
    const std::shared_ptr<gui::GUI_Button>& backdrop() { return world.gui->windows.darkBackground(); }
    bool onStage(const platform::DisplayObject& object) { return object.stage() != nullptr; }

    KitWorld world;
};

TEST_F(WindowTest, PlacesAndRestingPositions) {
    auto up = window("energy", "up", 900);
    auto down = window("daily", "down", 1600);
    EXPECT_FLOAT_EQ(up->x(), 90.0f);
    EXPECT_FLOAT_EQ(up->hiddenY(), -900.0f);
    EXPECT_FLOAT_EQ(up->visibleY(), 510.0f);
    EXPECT_FLOAT_EQ(up->y(), up->hiddenY());
    EXPECT_FLOAT_EQ(down->hiddenY(), 1920.0f);
    EXPECT_FLOAT_EQ(down->visibleY(), 160.0f);
}

TEST_F(WindowTest, OpeningSlidesInOverTheBackdropWithTouchAndBackKeyRefused) {
    world.native.curScreen = "map";
    int closedMap = 0;
    world.native.setCloseOperation("map", [&closedMap] { closedMap++; });
    auto w = window("energy");
    bool after = false;
    w->open(true, [&after] { after = true; });
    EXPECT_TRUE(onStage(*backdrop()));
    EXPECT_TRUE(world.stage->isLocked());
    EXPECT_TRUE(world.native.isAnimate());
    world.step(0.25);
    world.native.onBackKey(); // ignored while the window moves
    EXPECT_EQ(closedMap, 0);
    EXPECT_EQ(world.native.curScreen, "map");
    world.step(0.25);
    EXPECT_TRUE(after);
    EXPECT_EQ(world.native.curScreen, "energy");
    EXPECT_FLOAT_EQ(w->y(), w->visibleY());
    EXPECT_FLOAT_EQ(backdrop()->alpha(), 0.75f);
    EXPECT_FALSE(world.stage->isLocked());
    EXPECT_FALSE(world.native.isAnimate());
    // The window stands above the backdrop.
    EXPECT_GT(world.mainStage->getChildIndex(w.get()), world.mainStage->getChildIndex(backdrop().get()));
}

TEST_F(WindowTest, ClosingSlidesOutAndNamesTheNextScreen) {
    auto w = window("daily", "down", 1600);
    w->open();
    world.step(0.5);
    w->close();
    EXPECT_TRUE(world.native.isAnimate());
    world.step(0.5);
    EXPECT_EQ(world.native.curScreen, "map");
    EXPECT_FALSE(onStage(*w));
    EXPECT_FALSE(onStage(*backdrop()));
    EXPECT_FLOAT_EQ(w->y(), 1920.0f);
    EXPECT_EQ(world.stage->lockCount(), 0);
    EXPECT_FALSE(world.native.isAnimate());
}

TEST_F(WindowTest, AHandOverKeepsTheScreenDarkAndReturnsToTheCaller) {
    auto coins = window("game");
    auto gold = window("prem");
    world.native.curScreen = "map";
    coins->open();
    world.step(0.5);
    ASSERT_EQ(world.native.curScreen, "game");
    ASSERT_TRUE(onStage(*world.gui->windows.balanceSpr()));

    // Short of gold: the coin window hands over to the gold window...
    coins->close("prem", false, [&] { gold->open(); });
    for (int frame = 0; frame < 60; ++frame) {
        world.frame();
        ASSERT_TRUE(onStage(*backdrop())) << "frame " << frame;
        ASSERT_GE(backdrop()->alpha(), 0.75f - 1e-4f) << "frame " << frame;
    }
    EXPECT_EQ(world.native.curScreen, "prem");
    // ...the balance bar went with the coin window and does not come for the gold window.
    EXPECT_FALSE(onStage(*world.gui->windows.balanceSpr()));

    // ...which gives the screen back to its caller the same way.
    gold->close("game", false, [&] { coins->open(); });
    for (int frame = 0; frame < 60; ++frame) {
        world.frame();
        ASSERT_TRUE(onStage(*backdrop())) << "frame " << frame;
    }
    EXPECT_EQ(world.native.curScreen, "game");
    EXPECT_TRUE(onStage(*coins));
    EXPECT_FALSE(onStage(*gold));
    EXPECT_TRUE(onStage(*world.gui->windows.balanceSpr()));
    EXPECT_EQ(world.stage->lockCount(), 0);
    EXPECT_EQ(world.native.locks().slides(), 0);
}

TEST_F(WindowTest, ATapOnTheBackdropClosesTheForemostScreenAsTheBackKeyDoes) {
    auto w = window("shop", "up", 1600);
    world.native.setCloseOperation("shop", [&] { w->close(); });
    w->open();
    world.step(0.5);
    world.tap(40.0f, 1900.0f); // beside the window
    world.step(0.5);
    EXPECT_EQ(world.native.curScreen, "map");
    EXPECT_FALSE(onStage(*w));
}

TEST_F(WindowTest, ATapOnTheWindowDoesNotReachTheBackdrop) {
    auto w = window("shop", "up", 1600);
    int closes = 0;
    world.native.setCloseOperation("shop", [&closes] { closes++; });
    w->open();
    world.step(0.5);
    world.tap(540.0f, 900.0f);
    EXPECT_EQ(closes, 0);
}

TEST_F(WindowTest, TheBalanceBarShowsOnlyForMoneyScreensAndRefreshesOnlyOnStage) {
    gui::BalanceTotals totals{1200, 35};
    world.gui->windows.setBalanceSource([&totals] { return totals; });
    world.gui->windows.refreshBalance(); // no bar yet: nothing happens
    EXPECT_FALSE(world.gui->windows.balanceSpr());

    auto settings = window("settings", "down", 1600);
    settings->open();
    world.step(0.5);
    EXPECT_FALSE(world.gui->windows.balanceSpr());
    settings->close("map");
    world.step(0.5);

    auto energy = window("energy");
    energy->open();
    world.step(0.5 + 0.3); // the slide, then the bar's fade-in
    const auto& bar = world.gui->windows.balanceSpr();
    ASSERT_TRUE(bar && onStage(*bar));
    EXPECT_FLOAT_EQ(bar->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(bar->x(), 190.0f);
    auto total = [&bar](const char* name) {
        return std::dynamic_pointer_cast<platform::TextField>(bar->getChildByName(name))->text();
    };
    EXPECT_EQ(total("gameCoinsTotal"), "1200");
    EXPECT_EQ(total("premCoinsTotal"), "35");
    totals = {1100, 40};
    world.gui->windows.refreshBalance();
    EXPECT_EQ(total("gameCoinsTotal"), "1100");

    energy->close();
    world.step(0.5);
    EXPECT_FALSE(onStage(*bar));
    totals = {1, 1};
    world.gui->windows.refreshBalance();
    EXPECT_EQ(total("gameCoinsTotal"), "1100");
}

// The balance bar has the resource bar's look (a dark plate under each icon and total, white
// outlined totals) and never lies over the resource bar: while it shows, the resource bar in
// view steps aside, and comes back when the bar goes. A resource bar parked above the screen
// is left alone.
TEST_F(WindowTest, TheBalanceBarLooksLikeTheResourceBarAndDoesNotCoverIt) {
    auto resourceBar = std::make_shared<platform::Sprite>();
    resourceBar->addChild(std::make_shared<platform::Quad>(1040.0f, 210.0f, 0x123456));
    world.mainStage->addChild(resourceBar);
    world.gui->windows.setResourceBar(resourceBar);

    auto energy = window("energy");
    energy->open();
    world.step(0.5 + 0.3);
    const auto& bar = world.gui->windows.balanceSpr();
    ASSERT_TRUE(bar && onStage(*bar));
    for (const char* name : {"gameCoinsPlate", "premCoinsPlate"}) EXPECT_TRUE(bar->getChildByName(name)) << name;
    for (const char* name : {"gameCoinsTotal", "premCoinsTotal"}) {
        auto total = bar->getChildByName(name);
        ASSERT_TRUE(total && total->dropShadow()) << name;
        EXPECT_GT(total->dropShadow()->outline, 0.0f) << name << " is ringed";
    }
    EXPECT_FLOAT_EQ(resourceBar->alpha(), 0.0f) << "the resource bar stepped aside";
    energy->close();
    world.step(0.5);
    EXPECT_FLOAT_EQ(resourceBar->alpha(), 1.0f);

    resourceBar->setY(-210.0f); // parked: not in view, nothing to step aside
    energy->open();
    world.step(0.5 + 0.3);
    EXPECT_FLOAT_EQ(resourceBar->alpha(), 1.0f);
    energy->close();
    world.step(0.5);
    EXPECT_FLOAT_EQ(resourceBar->alpha(), 1.0f);
}

// Long titles and headings that fill the whole width shrink to the window's text area, so their letters
// keep clear of the border and the ribbon's ends instead of running into them; a text inside the area
// keeps its box.
TEST_F(WindowTest, TextsOfTheWholeWidthKeepClearOfTheBorderAndTheRibbonsEnds) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    auto daily = std::make_shared<GUI_Window>(*world.gui, 900, 1600, "ЕЖЕДНЕВНЫЕ НАГРАДЫ", "up", "daily");
    auto heading = daily->addText(0, 760, 900, 70, "ВЫБЕРИТЕ ПОМОЩНИКА", 60, true);
    auto offer = daily->addText(0, 790, 900, 70, "ВОЗЬМИТЕ ДОПОЛНИТЕЛЬНЫЕ ХОДЫ!", 55, true);
    auto inside = daily->addText(290, 610, 160, 90, "50", 70, true);
    world.mainStage->addChild(daily);
    for (const auto& text : {daily->title(), heading, offer}) {
        const platform::Rectangle ink = text->textBounds();
        ASSERT_GT(ink.width, 0.0f);
        EXPECT_GE(text->x() + ink.x, GUI_Window::kTextInset) << text->text();
        EXPECT_LE(text->x() + ink.x + ink.width, 900.0f - GUI_Window::kTextInset) << text->text();
    }
    EXPECT_FLOAT_EQ(inside->x(), 290.0f);
    EXPECT_FLOAT_EQ(inside->boxWidth(), 160.0f);
}

// A window's title stands on the middle of its ribbon's red band, not up on the band's gloss: the
// band's opaque rows down the ribbon's middle, against the title's letters.
TEST_F(WindowTest, TheTitleStandsOnTheMiddleOfItsRibbon) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    for (const char* name : {"SHOP", "ЕЖЕДНЕВНЫЕ НАГРАДЫ"}) {
        auto window = std::make_shared<GUI_Window>(*world.gui, 900, 1600, name, "up", "daily");
        world.mainStage->addChild(window);
        std::shared_ptr<gui::GUI_Image> ribbon;
        for (const auto& child : window->children())
            if (auto image = std::dynamic_pointer_cast<gui::GUI_Image>(child)) ribbon = image;
        ASSERT_TRUE(ribbon && ribbon->texture());
        const float across = ribbon->texture()->width() / 2.0f;
        float top = -1.0f, bottom = -1.0f;
        for (float y = 0.5f; y < ribbon->texture()->height(); y += 1.0f) {
            if (testsupport::alphaAt(*ribbon->texture(), {across, y}) < 250) continue;
            if (top < 0.0f) top = y;
            bottom = y;
        }
        ASSERT_GE(top, 0.0f) << "no band down the ribbon's middle";
        const float bandMiddle = ribbon->y() + (top + bottom) / 2.0f;
        const platform::Rectangle letters = testsupport::lettersIn(*window->title(), *window);
        EXPECT_NEAR(letters.y + letters.height / 2.0f, bandMiddle, 6.0f)
            << name << ": letters " << letters.top() << ".." << letters.bottom() << ", band " << ribbon->y() + top
            << ".." << ribbon->y() + bottom;
        window->removeFromParent();
    }
}

TEST(MoneyScreens, WhichScreensShowTheBalance) {
    for (const char* screen : {"loseWin", "energy", "lottery", "game", "shop", "helper", "boosters"}) {
        EXPECT_TRUE(gui::WindowShared::isMoneyScreen(screen)) << screen;
    }
    for (const char* screen : {"prem", "preWin", "winWin", "daily", "social", "settings", "locations", "map"}) {
        EXPECT_FALSE(gui::WindowShared::isMoneyScreen(screen)) << screen;
    }
}

} // namespace
