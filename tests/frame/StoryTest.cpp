// The story slideshow on the virtual clock: its pages come on their timeline and push the earlier
// ones back, captions by language with English in place of a missing one, the cloud hidden for
// an empty caption, one close however many ways ask for it, no page during the close, and no
// story at all for a location without captions or pictures.

#include <gtest/gtest.h>

#include <map>

#include "frame/FrameFixture.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Text.h"
#include "gui/frame/Comics.h"
#include "gui/frame/StoryRules.h"
#include "platform/display/Texture.h"
#include "support/CaptionFit.h"
#include "support/TextFaces.h"

namespace {

using nlohmann::json;

std::shared_ptr<platform::Texture> picture(int width, int height) {
    return platform::Texture::fromPixels(width, height,
                                         std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 200));
}

class StoryTest : public ::testing::Test {
protected:
    StoryTest() {
        for (int page = 0; page < 5; ++page) textures["comicsPage_" + std::to_string(page)] = picture(90, 64);
        textures["comicsHero"] = picture(26, 27);
        world.native.curScreen = "map";
    }
    gui::Comics& comics() {
        if (!comics_)
            comics_ = std::make_unique<gui::Comics>(gui::Comics::Parts{*world.gui, world.frameRecord(), recorder});
        return *comics_;
    }

    // The story's seam over the fixture's fields.
    class Recorder final : public gui::StorySeam {
    public:
        explicit Recorder(StoryTest& fixture) : f(fixture) {}
        std::shared_ptr<const json> storyTexts() const override {
            return f.texts.is_null() ? nullptr : std::make_shared<const json>(f.texts);
        }
        std::shared_ptr<platform::Texture> locationTexture(const std::string& name) const override {
            const auto it = f.textures.find(name);
            return it == f.textures.end() ? nullptr : it->second;
        }
        std::string language() const override { return f.language; }
        int currentPart() const override { return 0; }

    private:
        StoryTest& f;
    };


    frame_test::FrameWorld world;
    json texts = {{"en", {"one", "two", "", "four"}}, {"ru", {"раз", "два", "три"}}};
    std::map<std::string, std::shared_ptr<platform::Texture>> textures;
    std::string language = "en";
    Recorder recorder{*this};
    std::unique_ptr<gui::Comics> comics_;
};

TEST_F(StoryTest, FourPagesComeOnTheirTimelineAndTheStoryEndsByItselfMarkedSeen) {
    ASSERT_TRUE(comics().start());
    EXPECT_EQ(world.native.curScreen, "comics");
    EXPECT_EQ(comics().pageCount(), 4);
    // Layer fade 0.5 s, page fade 0.5 s, then 3 s a page; each step pushes back 0.5 s and fades 0.5 s in.
    struct Moment {
        double at;
        int shown;
    };
    double now = 0.0;
    for (const Moment m : {Moment{0.9, -1}, Moment{1.1, 0}, Moment{4.9, 0}, Moment{5.1, 1}, Moment{9.1, 2},
                           Moment{13.1, 3}, Moment{16.4, 3}}) {
        world.step(m.at - now);
        now = m.at;
        EXPECT_EQ(comics().shownPage(), m.shown) << "at " << m.at << " s";
        EXPECT_TRUE(comics().running());
    }
    const auto& first = comics().pages()[0];
    const gui::frame::PagePlace place = gui::frame::pushedBack(3);
    EXPECT_NEAR(first->scaleX(), place.scale, 1e-3);
    EXPECT_NEAR(first->y(), gui::Comics::kPagesY - place.rise, 1e-3);
    EXPECT_NEAR(first->getChildAt(1)->alpha(), place.cover, 1e-3) << "the black cover";
    world.step(0.7); // the last page's 3 s end at 16.0, then the fade-out
    EXPECT_FALSE(comics().running());
    EXPECT_EQ(world.native.curScreen, "map");
    EXPECT_TRUE(gui::frame::storySeen(world.record, 0));
    EXPECT_EQ(world.saves, 1);
}

TEST_F(StoryTest, AnEmptyCaptionHidesTheCloudAndTheNextOneBringsItBack) {
    comics().start();
    world.step(1.1);
    EXPECT_FLOAT_EQ(comics().cloud()->alpha(), 1.0f);
    EXPECT_EQ(comics().caption()->text(), "one");
    world.step(8.0); // page 2, whose caption is ""
    EXPECT_EQ(comics().shownPage(), 2);
    EXPECT_FLOAT_EQ(comics().cloud()->alpha(), 0.0f);
    world.step(4.0);
    EXPECT_EQ(comics().shownPage(), 3);
    EXPECT_FLOAT_EQ(comics().cloud()->alpha(), 1.0f);
    EXPECT_EQ(comics().caption()->text(), "four");
}

TEST_F(StoryTest, CaptionsFollowTheLanguageAndEnglishStandsInForAMissingOne) {
    struct Case {
        const char* language;
        json texts;
        int pages;
        const char* first;
    };
    const Case cases[] = {
        {"ru", texts, 3, "раз"},
        {"ru", {{"en", {"a", "b"}}}, 2, "a"},
        {"en", {{"en", {"a", "b", "c", "d", "e", "f"}}}, 5, "a"}, // cut at the first missing picture
    };
    for (const Case& c : cases) {
        language = c.language;
        texts = c.texts;
        comics_.reset();
        ASSERT_TRUE(comics().start()) << c.language;
        EXPECT_EQ(comics().pageCount(), c.pages);
        EXPECT_EQ(comics().caption()->text(), c.first);
        comics().close();
        world.step(0.6);
    }
}

// The story's captions are sentences ("Привет! Я Бисквит..."): they read in the body face.
TEST_F(StoryTest, CaptionsAreSetInTheBodyFace) {
    language = "ru";
    ASSERT_TRUE(comics().start());
    world.step(1.1);
    EXPECT_EQ(testsupport::expectCyrillicLowerCaseInTheBodyFace(*comics().caption(), "story caption"), 1);
}

TEST_F(StoryTest, SkipThenTheBackKeyClosesOnceAndNoPageComesDuringTheClose) {
    comics().start();
    world.step(3.9); // page 0 shown at 1.0; its timer is due at 4.0
    ASSERT_EQ(comics().shownPage(), 0);
    comics().close(); // SKIP STORY
    world.native.onBackKey();
    comics().close();
    EXPECT_TRUE(comics().closing());
    EXPECT_FALSE(comics().timerPending()) << "the page timer is stopped at once";
    world.step(0.3);
    EXPECT_EQ(comics().shownPage(), 0) << "no page comes while the story fades out";
    EXPECT_FLOAT_EQ(comics().pages()[0]->scaleX(), 1.0f) << "nor is page 0 pushed back";
    world.step(0.3);
    EXPECT_FALSE(comics().running());
    EXPECT_EQ(world.saves, 1) << "closed once";
    EXPECT_EQ(world.native.curScreen, "map");
}

// SKIP STORY reads as a button, not bare words on the dark: a face behind its ringed white caption,
// with room round the letters, inside the caption's box at the foot, where a tap closes the story.
TEST_F(StoryTest, SkipStoryIsAButtonWithAFaceBehindItsCaption) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    for (const std::string lang : {"en", "ru"}) {
        world.language.init(lang);
        comics_.reset();
        comics().start();
        world.step(1.1);
        std::shared_ptr<gui::GUI_Button> skip;
        for (const auto& child : comics().layer()->children())
            if (auto button = std::dynamic_pointer_cast<gui::GUI_Button>(child);
                button && button->tf() && button->tf()->text() == world.gui->kit.text("COMICS_SKIP"))
                skip = button;
        ASSERT_TRUE(skip) << lang;
        ASSERT_GE(skip->numChildren(), 2) << lang << ": no face behind the caption";
        testsupport::expectCaptionsFit(*comics().layer(), "story " + lang);
        EXPECT_TRUE(skip->tf()->dropShadow()) << lang << ": the white caption has no ring";
        const platform::Rectangle face = skip->getChildAt(0)->bounds(comics().layer().get());
        EXPECT_GE(face.left(), 200.0f);
        EXPECT_LE(face.right(), world.gui->kit.realWidth - 200.0f);
        EXPECT_GE(face.top(), 1625.0f);
        EXPECT_LE(face.bottom(), 1700.0f);
        world.tap(face.left() + 12.0f, face.y + face.height / 2, 0, 0);
        world.step(0.6);
        EXPECT_FALSE(comics().running()) << lang << ": a tap on the face's end does not skip";
    }
}

TEST_F(StoryTest, ATapOnTheBackdropClosesTheStoryADragDoesNot) {
    comics().start();
    world.step(1.1);
    world.tap(540, 1400, 40, 0);
    world.step(0.6);
    EXPECT_TRUE(comics().running());
    world.tap(540, 1400, 3, 3);
    world.step(0.6);
    EXPECT_FALSE(comics().running());
    EXPECT_TRUE(gui::frame::storySeen(world.record, 0));
}

TEST_F(StoryTest, ALocationWithoutCaptionsOrPicturesShowsNoStory) {
    const std::function<void()> breakages[] = {
        [this] { texts = nullptr; },
        [this] { texts = {{"en", json::array()}}; },
        [this] { texts = {{"en", "not a list"}}; },
        [this] { textures.erase("comicsPage_0"); },
    };
    for (const auto& breakIt : breakages) {
        StoryTest::texts = {{"en", {"one", "two"}}};
        textures["comicsPage_0"] = picture(90, 64);
        breakIt();
        comics_.reset();
        EXPECT_FALSE(comics().start());
        EXPECT_FALSE(comics().running());
        EXPECT_EQ(world.native.curScreen, "map");
        EXPECT_FALSE(gui::frame::storySeen(world.record, 0));
    }
}

TEST(StoryRules, TheSeenListGrowsToTheLocationAndReadsUnsetAsUnseen) {
    json record = {{"comics", json::array()}};
    EXPECT_FALSE(gui::frame::storySeen(record, 2));
    gui::frame::markStorySeen(record, 2);
    EXPECT_EQ(record["comics"], (json{false, false, true}));
    EXPECT_TRUE(gui::frame::storySeen(record, 2));
    EXPECT_FALSE(gui::frame::storySeen(record, 0));
    json garbled = {{"comics", "yes"}};
    gui::frame::markStorySeen(garbled, 0);
    EXPECT_EQ(garbled["comics"], (json{true}));
    EXPECT_EQ(gui::frame::pushedBack(8).scale, 0.0f) << "a page never turns inside out";
}

} // namespace
