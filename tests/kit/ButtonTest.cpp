// The tap rule of GUI_Button, captions over pictures, and the exchange row's tap.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "KitFixture.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/MyQuad.h"
#include "gui/TextLook.h"
#include "gui/WindowUtilities.h"
#include "gui/meta/NearTap.h"
#include "platform/display/Quad.h"
#include "platform/display/Texture.h"
#include "records/DefaultTables.h"
#include "support/CaptionFit.h"

using gui::ExchangeTap;
using gui::GUI_Button;
using gui::GUI_Exchanger;
using kit_test::KitWorld;

namespace {

// Four bytes go to each pixel and every byte is 255, so the picture is plain opaque white whatever
// the channel order. A 320 x 130 texture takes 166,400 bytes.
std::shared_ptr<platform::Texture> blankTexture(int width, int height) {
    return platform::Texture::fromPixels(width, height, std::vector<std::uint8_t>(width * height * 4, 255));
}

// Puts buttons on a headless stage and counts handler calls in taps. Each test gets its own
// fixture object, so taps starts at 0 and the stage is empty.
class ButtonTest : public ::testing::Test {
protected:
    // The button covers x 100 to 300 and y 100 to 200 on the stage, so the touches at (150, 150)
    // begin inside it. The handler is moved in, and a null one is allowed.
    std::shared_ptr<GUI_Button> button(GUI_Button::Handler handler) {
        auto made = std::make_shared<GUI_Button>(100.0f, 100.0f, std::make_shared<platform::Quad>(200.0f, 100.0f),
                                                 std::move(handler));
        // Touches are injected into the stage, so the button has to hang below it to receive them.
        world.mainStage->addChild(made);
        return made;
    }
    KitWorld world;
    int taps = 0;
};

// One button serves all the cases. Each case sends a whole touch from (150, 150) to a shifted end
// point and compares the handler's count with the expected one.
TEST_F(ButtonTest, ATouchThatEndsWithin15UnitsIsATap) {
    button([this] { taps++; });
    struct Case {
        float dx, dy;
        bool tap;
    };
    // The limit is strict and each axis is held to it alone: 14 is a tap and 15 is not, while (14,
    // -14) is a tap although its straight distance is about 19.8. The last case ends at x 450,
    // outside the button.
    const Case cases[] = {{0, 0, true},    {14, 0, true},   {-14, 0, true}, {0, 14, true}, {14, -14, true},
                          {15, 0, false},  {-15, 0, false}, {0, 15, false}, {0, -15, false}, {300, 0, false}};
    for (const auto& c : cases) {
        // The count must restart for each case, or the taps of earlier cases would add up.
        taps = 0;
        world.tap(150.0f, 150.0f, c.dx, c.dy);
        EXPECT_EQ(taps, c.tap ? 1 : 0) << "moved " << c.dx << ", " << c.dy;
    }
}

// Only the end point is weighed against the start, not the path between them. The finger strays
// 450 units to the right and 750 down, but it lifts 5 units from where it began, which is below
// 15.
TEST_F(ButtonTest, ATouchLiftedElsewhereAfterComingBackIsStillATap) {
    button([this] { taps++; });
    // The phases are injected one by one because KitWorld::tap sends its single move to the same
    // point at which it ends the touch. The layout scale is 1 here, so stage units equal layout
    // units.
    world.stage->injectTouch(platform::TouchPhase::Began, 150.0f, 150.0f);
    world.stage->injectTouch(platform::TouchPhase::Moved, 600.0f, 900.0f);
    world.stage->injectTouch(platform::TouchPhase::Ended, 155.0f, 150.0f);
    EXPECT_EQ(taps, 1);
}

// The handler is looked up when the tap happens, so one assigned after construction takes effect
// on the next touch. The first tap also shows that a null handler is not called.
TEST_F(ButtonTest, ANullHandlerReactsToNothingUntilOneIsSet) {
    auto b = button(nullptr);
    world.tap(150.0f, 150.0f);
    b->handler = [this] { taps++; };
    world.tap(150.0f, 150.0f);
    EXPECT_EQ(taps, 1);
}

// A tap target in a list that scrolls with the finger: in the list's space the touch begins and
// ends at the same point, so only the distance on the stage tells a drag from a tap. Both kinds
// of tap (the kit's buttons and the shop's near taps) follow the rule.
TEST_F(ButtonTest, ADragThatMovesTheParentWithTheFingerIsNoTap) {
    using MakeTarget = std::function<std::shared_ptr<platform::DisplayObject>(std::function<void()>)>;
    // Each entry pairs a name for the failure text with a factory, so both kinds of target run
    // through the same drags. Both factories build a 200 x 100 target at (100, 100), under the
    // touch at (150, 150).
    const std::pair<const char*, MakeTarget> targets[] = {
        {"button",
         [](std::function<void()> tap) {
             return std::make_shared<GUI_Button>(100.0f, 100.0f, std::make_shared<platform::Quad>(200.0f, 100.0f),
                                                 std::move(tap));
         }},
        {"near tap",
         [](std::function<void()> tap) {
             // A plain sprite has no tap rule of its own, so onNearTap attaches one. The quad
             // gives the sprite an area that a touch can hit.
             auto row = std::make_shared<platform::Sprite>();
             row->setPosition(100.0f, 100.0f);
             row->addChild(std::make_shared<platform::Quad>(200.0f, 100.0f));
             gui::onNearTap(*row, std::move(tap));
             return row;
         }},
    };
    struct Case {
        float dy;
        bool tap;
    };
    // With -15 the touch ends at y 135 on the stage and the list has moved to y -15, so in the
    // list's space the end is 135 + 15 = 150, just where it began. Measured there, every drag
    // would look like a tap.
    const Case cases[] = {{0.0f, true}, {-14.0f, true}, {-15.0f, false}, {-60.0f, false}};
    for (const auto& [name, make] : targets) {
        for (const auto& c : cases) {
            // A new list for each case starts at y 0, so the offset checked below comes from this
            // drag alone.
            auto list = std::make_shared<platform::Sprite>();
            // The list is 3000 units tall against a stage of 1920, which leaves room to scroll up
            // by the 60 units of the longest drag.
            list->addChild(std::make_shared<platform::Quad>(1080.0f, 3000.0f, 0x000000));
            list->addChild(make([this] { taps++; }));
            world.mainStage->addChild(list);
            world.gui->utilities.scroll(list, {0.0f, 1920.0f});
            taps = 0;
            world.tap(150.0f, 150.0f, 0.0f, c.dy);
            // This proves that the list really moved under the finger. Without it, the tap check
            // could pass on a list that never scrolled, where the stage and list distances are the
            // same.
            EXPECT_FLOAT_EQ(list->y(), c.dy) << name << ": the list follows the finger";
            EXPECT_EQ(taps, c.tap ? 1 : 0) << name << " dragged " << c.dy;
            // A list left behind would still lie under the next case's touch.
            world.mainStage->removeChild(list);
        }
    }
}

// The text box runs from the offset to the picture's far edges: 320 - 20 = 300 wide and 130 -
// (-30) = 160 high. A negative offset therefore makes the box taller than the picture.
TEST_F(ButtonTest, ACaptionOverAPictureCoversItFromItsOffset) {
    // The texture has to be registered before the caption is built, since the caption takes its
    // box from the picture's size.
    world.assets.addTexture("button_green_l", blankTexture(320, 130));
    gui::GUI_Text caption(world.gui->kit, 20, -30, "button_green_l", "PLAY", 70, 0xFFFFFF, true);
    EXPECT_FLOAT_EQ(caption.boxWidth(), 300.0f);
    EXPECT_FLOAT_EQ(caption.boxHeight(), 160.0f);
    EXPECT_EQ(caption.fontName(), "WiGuru_2");
    EXPECT_TRUE(caption.autoScale());
    EXPECT_TRUE(caption.wordWrap());
}

TEST_F(ButtonTest, AMissingPictureIsReportedAndLeavesAGap) {
    auto b = std::make_shared<GUI_Button>(world.gui->kit, 0.0f, 0.0f, "no_such_picture", nullptr);
    // Asserting here stops the test before back() is called on an empty vector, which would be
    // undefined.
    ASSERT_FALSE(world.logLines.empty());
    EXPECT_NE(world.logLines.back().find("no_such_picture"), std::string::npos);
}

// Checks which layers a panel builds and how their sizes follow from the outer size, the corner
// radius and the border. The children are read by index, so their stacking order is part of what
// is tested.
TEST(GuiQuad, ShapesFollowBorderAndBevel) {
    // The outer size is 700 x 150 with radius 30 and border 10. The border layer lies lowest, the
    // body above it and the strip above the body.
    gui::GUI_Quad bordered(5, 6, 700, 150, 30, 10, 0xE4C754, 0xFDF18D, true, true);
    ASSERT_EQ(bordered.numChildren(), 4);
    EXPECT_FLOAT_EQ(bordered.x(), 5.0f);
    auto border = std::dynamic_pointer_cast<gui::MyQuad>(bordered.getChildAt(0));
    auto body = std::dynamic_pointer_cast<gui::MyQuad>(bordered.getChildAt(1));
    auto strip = std::dynamic_pointer_cast<platform::Quad>(bordered.getChildAt(2));
    ASSERT_TRUE(border && body && strip);
    EXPECT_EQ(border->color(), 0xFDF18Du);
    // The border is taken off on both sides: 700 - 2 * 10 = 680 wide and 150 - 2 * 10 = 130 high.
    EXPECT_FLOAT_EQ(body->quadWidth(), 680.0f);
    EXPECT_FLOAT_EQ(body->quadHeight(), 130.0f);
    EXPECT_FLOAT_EQ(body->x(), 10.0f);
    // The strip spans only the straight part between the rounded corners: 700 less two borders of
    // 10 and two radii of 30 is 620. It starts at 10 + 30 = 40.
    EXPECT_FLOAT_EQ(strip->quadWidth(), 700.0f - 20.0f - 60.0f);
    EXPECT_FLOAT_EQ(strip->x(), 40.0f);
    EXPECT_EQ(strip->color(), 0xA67E18u);

    // With neither border nor bevel a single quad remains, and it keeps the full outer width even
    // with a radius of 25.
    gui::GUI_Quad plain(0, 0, 300, 60, 25, 0, 0xCEB34C, 0, false, false);
    ASSERT_EQ(plain.numChildren(), 1);
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<platform::Quad>(plain.getChildAt(0))->quadWidth(), 300.0f);

    // A radius of 0 needs no mask, because there are no corners to cut away.
    gui::GUI_Quad square(0, 0, 200, 100, 0, 0, 0x111111, 0, false, false);
    EXPECT_FALSE(square.getChildAt(0)->hasMask());
    // Setting a colour lays a second quad of full size over the first instead of changing the
    // first, so the child count goes from 1 to 2.
    square.color(0x222222);
    ASSERT_EQ(square.numChildren(), 2);
    EXPECT_EQ(square.getChildAt(1)->color(), 0x222222u);
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<platform::Quad>(square.getChildAt(1))->quadWidth(), 200.0f);
}

// Puts exchange rows on a headless stage and keeps a copy of each tap they report, in order. A row
// stands at (190, 500), so the touch at (300, 550) falls at (110, 50) within it.
class ExchangerTest : public ::testing::Test {
protected:
    // The got picture comes first here because most tests vary only that, whereas the row's
    // constructor takes the given side before the got side. Mind the order when passing several
    // strings, since the compiler cannot tell them apart.
    std::shared_ptr<GUI_Exchanger> row(const std::string& getTexture, const std::string& giveTexture = "resource_premCoins",
                                       const std::string& giveCount = "10", const std::string& extra = {},
                                       const std::string& getCount = "1000") {
        auto made = std::make_shared<GUI_Exchanger>(world.gui->kit, 190.0f, 500.0f, giveTexture, giveCount, getTexture,
                                                    getCount, [this](const ExchangeTap& tap) { taps.push_back(tap); },
                                                    extra);
        world.mainStage->addChild(made);
        return made;
    }
    KitWorld world;
    std::vector<ExchangeTap> taps;
};

// The wait runs from the accepted tap and is not extended by an ignored one. The third tap comes
// 0.5 + 0.55 = 1.05 s after the first but only 0.55 s after the second, and it still counts.
TEST_F(ExchangerTest, ASecondTapWithinASecondIsIgnored) {
    row("resource_gameCoins");
    world.tap(300.0f, 550.0f);
    world.step(0.5);
    world.tap(300.0f, 550.0f);
    EXPECT_EQ(taps.size(), 1u);
    world.step(0.55);
    world.tap(300.0f, 550.0f);
    EXPECT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[0].giveCount, "10");
    EXPECT_EQ(taps[0].getCount, "1000");
    // The got picture stands at x 100 in the row.
    EXPECT_FLOAT_EQ(taps[0].point.x, 290.0f);
}

// The accepted tap leaves one timer pending, the one that ends the wait. It must go when the row
// is destroyed, or it would fire for a row that no longer exists.
TEST_F(ExchangerTest, ItsTimerGoesWithTheRow) {
    auto made = row("resource_gameCoins");
    world.tap(300.0f, 550.0f);
    EXPECT_EQ(world.timers.pendingCount(), 1u);
    made->removeFromParent();
    // Leaving the stage is not enough: this pointer still owns the row, so the row and its timer
    // go only when it is reset.
    made.reset();
    EXPECT_EQ(world.timers.pendingCount(), 0u);
    // Runs past the one-second wait, so a timer that outlived the row would fire within the test.
    world.step(1.5);
}

TEST_F(ExchangerTest, ARowOfAPictureNoWindowSellsCallsNothing) {
    row("chip_blue");
    world.tap(300.0f, 550.0f);
    EXPECT_TRUE(taps.empty());
}

// Tests the rule without a stage. An empty result means that the tap calls nothing; otherwise the
// result carries the counts and, for boosters, a slot.
TEST(ExchangerRule, WhatATapReportsByTheGotPicture) {
    const platform::Point at{1, 2};
    struct Case {
        const char* getTexture;
        bool called;
        std::optional<int> slot;
        const char* give;
    };
    // The slot is the booster's number less one, so booster1 gives 0 and booster5 gives 4. A
    // number above 5 or a missing one gives no tap at all. For premium coins the given count is
    // reported empty, although "5" was passed in.
    const Case cases[] = {
        {"resource_premCoins", true, std::nullopt, ""}, {"resource_gameCoins", true, std::nullopt, "5"},
        {"resource_energy", true, std::nullopt, "5"},   {"resource_key", true, std::nullopt, "5"},
        {"steps", true, std::nullopt, "5"},             {"booster1", true, 0, "5"},
        {"booster5", true, 4, "5"},                     {"booster6", false, std::nullopt, ""},
        {"booster", false, std::nullopt, ""},           {"chip_red", false, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto tap = GUI_Exchanger::tapFor(c.getTexture, at, "5", "7");
        // Stops the test on a mismatch, so the code below reads the tap only when there is one.
        // The cases that expect none move on at the next line.
        ASSERT_EQ(tap.has_value(), c.called) << c.getTexture;
        if (!tap) continue;
        EXPECT_EQ(tap->slot, c.slot) << c.getTexture;
        EXPECT_EQ(tap->giveCount, c.give) << c.getTexture;
        EXPECT_EQ(tap->getCount, "7") << c.getTexture;
    }
}

// Only the first blank becomes a line break. "BEST DEAL EVER" keeps its second blank and so takes
// two lines, not three.
TEST(ExchangerRule, TheBadgeBreaksOnlyAtTheFirstBlank) {
    EXPECT_EQ(GUI_Exchanger::badgeText("SPECIAL PRICE"), "SPECIAL\nPRICE");
    EXPECT_EQ(GUI_Exchanger::badgeText("BEST DEAL EVER"), "BEST\nDEAL EVER");
    EXPECT_EQ(GUI_Exchanger::badgeText("HOT"), "HOT");
}

// Letters are raised to upper case, and blanks and punctuation each become an underscore, so
// "2X-GOLD!" ends in one. An empty word leaves the bare prefix.
TEST(ExchangerRule, AnOfferWordNamesItsLanguageKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"SPECIAL PRICE", "BADGE_SPECIAL_PRICE"}, {"Best choice", "BADGE_BEST_CHOICE"},
        {"2X-GOLD!", "BADGE_2X_GOLD_"},           {"", "BADGE_"},
    };
    for (const auto& [extra, key] : cases) EXPECT_EQ(GUI_Exchanger::badgeKey(extra), key) << extra;
}

TEST_F(ExchangerTest, APriceTextWrapsOnlyWhenItHoldsABlank) {
    // The label is found by its text, because a row also holds the label of the got count. The raw
    // pointer is good only as long as the row lives, which store and coins ensure below.
    auto findPrice = [](const GUI_Exchanger& r, const std::string& text) -> const gui::GUI_Text* {
        for (const auto& child : r.children()) {
            auto label = std::dynamic_pointer_cast<gui::GUI_Text>(child);
            if (label && label->text() == text) return label.get();
        }
        return nullptr;
    };
    // This row has no picture beside its price, and the price box is 210 wide. The coin row below
    // has a picture there, which leaves a box of 130.
    auto store = row("resource_premCoins", "", "0.99 USD");
    auto coins = row("resource_gameCoins", "resource_premCoins", "1500");
    const auto* price = findPrice(*store, "0.99 USD");
    const auto* count = findPrice(*coins, "1500");
    ASSERT_TRUE(price && count);
    EXPECT_TRUE(price->wordWrap());
    EXPECT_FLOAT_EQ(price->boxWidth(), 210.0f);
    EXPECT_FALSE(count->wordWrap());
    EXPECT_FLOAT_EQ(count->boxWidth(), 130.0f);
}

// A price keeps a gap, its dark ring included, from the picture of what it is paid in, and stays
// inside its box off the button's round end: from a one-digit one to the widest the default tables
// price (five units of the dearest booster).
TEST_F(ExchangerTest, APriceKeepsClearOfThePictureBesideIt) {
    // Letter widths come from the real fonts, so there is nothing to measure without them.
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    int dearest = 0;
    // Held by name: a range over a member of the temporary table would outlive the table.
    const auto balance = records::defaultBalanceData();
    // Takes the highest booster price from the default table, so the widest text tested below
    // follows the table when its prices change.
    for (const auto& price : balance["game_booster"]) dearest = std::max(dearest, price.get<int>());
    for (const std::string& price : {std::string("9"), std::string("800"), std::string("3500"), std::to_string(5 * dearest)}) {
        auto made = row("booster1", "resource_gameCoins", price);
        // The price and its picture are the last two children, so they are counted from the end. A
        // child added after them in the row would shift both lookups.
        auto text = std::dynamic_pointer_cast<gui::GUI_Text>(made->getChildAt(made->numChildren() - 2));
        const auto& picture = made->getChildAt(made->numChildren() - 1);
        ASSERT_TRUE(text && text->text() == price);
        // The letters and the picture are both measured in the row's own space, so the two edges
        // can be compared directly.
        const platform::Rectangle letters = testsupport::lettersIn(*text, *made);
        const float ring = gui::TextLook::kOutlineWidth;
        // The measured letters leave out the ring, so its width is added before the gap of 6 units
        // is asked for. On the left it is subtracted for the same reason.
        EXPECT_LE(letters.right() + ring + 6.0f, picture->bounds(made.get()).left()) << price;
        EXPECT_GE(letters.left() - ring, 550.0f) << price;
        // Each row leaves the stage before the next is built in the same place.
        made->removeFromParent();
    }
}

// The count in the oval keeps a gap from the picture of what is got, up to the widest the default
// tables give (9999 coins).
TEST_F(ExchangerTest, ACountKeepsClearOfThePictureBesideIt) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    // The texts run from one digit to four, because the gap has to hold for short counts as well
    // as for the widest.
    for (const std::string count : {"1", "100", "1000", "2700", "9999"}) {
        auto made = row("resource_gameCoins", "resource_premCoins", "9", {}, count);
        // The count and its picture are found by fixed places from the front, 2 and 3, so a layer
        // added below them in the row would shift these lookups.
        auto text = std::dynamic_pointer_cast<gui::GUI_Text>(made->getChildAt(2));
        const auto& picture = made->getChildAt(3);
        ASSERT_TRUE(text && text->text() == count);
        // No ring width is added here, unlike for the price, because the count has no outline.
        EXPECT_LE(testsupport::lettersIn(*text, *made).right() + 6.0f, picture->bounds(made.get()).left()) << count;
        made->removeFromParent();
    }
}

// The white price on the light green button reads with a dark ring, with or without a picture
// beside it; the brown count on the pale oval needs none.
TEST_F(ExchangerTest, TheWhitePriceIsRingedAndTheBrownCountIsNot) {
    for (const std::string giveTexture : {"resource_premCoins", ""}) {
        auto made = row("resource_gameCoins", giveTexture, "24");
        // The fields are collected in child order, which puts the count before the price. The
        // pointers are borrowed and hold while made keeps the row alive.
        std::vector<const platform::TextField*> texts;
        for (const auto& child : made->children()) {
            if (auto text = std::dynamic_pointer_cast<platform::TextField>(child)) texts.push_back(text.get());
        }
        // The texts are told apart by position alone, so there must be exactly two. No badge word
        // is passed, as it could add another.
        ASSERT_EQ(texts.size(), 2u);
        const auto* count = texts[0];
        const auto* price = texts[1];
        EXPECT_EQ(count->text(), "1000");
        EXPECT_FALSE(count->dropShadow());
        EXPECT_EQ(price->text(), "24");
        // The shadow has to exist before its outline width can be read on the next line.
        ASSERT_TRUE(price->dropShadow()) << "picture '" << giveTexture << "'";
        EXPECT_GT(price->dropShadow()->outline, 0.0f);
    }
}

} // namespace
