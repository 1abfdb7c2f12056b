// The settings window: the sound and music switches across track changes, every way out over a
// level giving the board its clock back, the profile texts made at each open, and the photo
// loaded once.

#include <gtest/gtest.h>

#include "frame/FrameFixture.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/GUI_Window.h"
#include "gui/TextLook.h"
#include "gui/frame/WIN_Settings.h"
#include "support/CaptionFit.h"

namespace {

// The fixture is the recorder of the settings' seam.
class SettingsTest : public ::testing::Test, public gui::SettingsSeam {
protected:
    // Both switches start on, so the first musicHandler or soundHandler call in a test switches
    // its channel off. The language code reaches the world before any window exists, which lets
    // SettingsLook run the same setup in another language.
    explicit SettingsTest(const std::string& languageCode = "en") : world(languageCode) {
        world.loadTracks();
        world.sound.init({true, true});
    }
    // The window is built on first use and kept for the rest of the test, so what it holds carries
    // over from one opening to the next. It gets the fixture itself as its seam, so pauses,
    // resumes and story starts land in the counters below.
    gui::WIN_Settings& settings() {
        if (!settings_)
            settings_ = std::make_unique<gui::WIN_Settings>(gui::WIN_Settings::Parts{
                *world.gui, world.sound, world.frameRecord(), world.social, *this});
        return *settings_;
    }
    void pauseBoard() override { ++paused; }
    void resumeBoard() override { ++resumed; }
    void startStory() override { ++stories; }
    // Puts the game on the given screen with that screen's music before opening, as the window has
    // to return there later. Only "level" goes through openFromLevel, the path that pauses the
    // board. The 0.6 s step runs the opening before the test acts on the window.
    void openFrom(const char* screen) {
        world.native.curScreen = screen;
        world.sound.handle_music(screen);
        // The std::string makes this a comparison of the characters; two const char pointers would
        // be compared by address.
        if (std::string(screen) == "level") settings().openFromLevel();
        else settings().open();
        world.step(0.6);
    }

    // Declared before settings_, so it is destroyed after the window that was built from its
    // parts.
    frame_test::FrameWorld world;
    std::unique_ptr<gui::WIN_Settings> settings_;
    int paused = 0, resumed = 0, stories = 0;
};

TEST_F(SettingsTest, MusicSwitchedOffStaysSilentAcrossTrackChangesAndIsHeardAtOnceWhenOn) {
    openFrom("map");
    // Without a track playing here, the check for silence after the switch would prove nothing.
    ASSERT_NE(world.audio.playingTrack, 0);
    settings().musicHandler();
    EXPECT_EQ(world.record["music"], false);
    EXPECT_EQ(world.audio.playingTrack, 0) << "the track stops at once";
    EXPECT_DOUBLE_EQ(world.audio.musicVolume, 0.0);
    world.native.closeWindow();
    world.step(0.6);
    // Each screen change asks for music again while the switch is off; none of them may raise the
    // volume.
    for (const char* screen : {"level", "win window", "map", "menu"}) {
        world.sound.handle_music(screen);
        EXPECT_DOUBLE_EQ(world.audio.musicVolume, 0.0) << "heard on " << screen;
    }

    // The music is still off from the first window, so this tap switches it on, and the track
    // heard must be the level's, not the one stopped on the map.
    openFrom("level");
    settings().musicHandler();
    EXPECT_EQ(world.record["music"], true);
    EXPECT_DOUBLE_EQ(world.audio.musicVolume, gui::Sound_Manager::MUSIC_VOLUME);
    EXPECT_NE(world.audio.playingTrack, 0);
    EXPECT_EQ(world.sound.music_channel(), gui::Sound_Manager::trackForScreen("level", "")) << "the level's own track";

    settings().soundHandler();
    EXPECT_DOUBLE_EQ(world.audio.effectsVolume, 0.0);
    settings().soundHandler();
    EXPECT_DOUBLE_EQ(world.audio.effectsVolume, gui::Sound_Manager::FX_VOLUME);
    // The five are music off, the close of the first window, music on, sound off and sound on. The
    // second window is still open, so it adds no close.
    EXPECT_EQ(world.saves, 5) << "every switch and every close is saved";
}

TEST_F(SettingsTest, EveryWayOutOverALevelReturnsToTheLevelWithItsBoardClockRunning) {
    // One way of leaving the window: take performs it, and stories is the number of startStory
    // calls it must cause.
    struct Way {
        const char* name;
        std::function<void(gui::WIN_Settings&, kit_test::KitWorld&)> take;
        int stories;
    };
    const Way ways[] = {
        {"back key", [](gui::WIN_Settings&, kit_test::KitWorld& w) { w.native.onBackKey(); }, 0},
        {"backdrop", [](gui::WIN_Settings&, kit_test::KitWorld& w) { w.native.closeWindow(); }, 0},
        {"community", [](gui::WIN_Settings& s, kit_test::KitWorld&) { s.communityBut->handler(); }, 0},
        {"show story", [](gui::WIN_Settings& s, kit_test::KitWorld&) { s.storyBut->handler(); }, 1},
        {"story, then the back key", [](gui::WIN_Settings& s, kit_test::KitWorld& w) {
             // The back key comes while the window is already on its way out, so this case would
             // show a second resume or a second story.
             s.storyBut->handler();
             w.native.onBackKey();
         }, 1},
    };
    for (const Way& way : ways) {
        // All ways share one fixture and one window, so the counters restart here and a 1 below
        // means exactly once for this way.
        paused = resumed = stories = 0;
        openFrom("level");
        EXPECT_EQ(paused, 1) << way.name;
        EXPECT_EQ(world.native.curScreen, "settings");
        way.take(settings(), world);
        // No time has passed since the exit was taken, so a resume seen here would have come
        // before the close ended.
        EXPECT_EQ(resumed, 0) << "the clock waits for the window to close";
        world.step(0.6);
        EXPECT_EQ(resumed, 1) << way.name;
        EXPECT_EQ(stories, way.stories) << way.name;
        EXPECT_EQ(world.native.curScreen, "level") << way.name;
        world.step(0.6); // the back key's debounce
    }
    // Unlike the three counters, this one is not reset in the loop, so it sums over all five ways.
    EXPECT_EQ(world.communityOpens, 1) << "only the community button opens the community page";
}

TEST_F(SettingsTest, TheProfileTextsAreMadeAtEachOpenAndTheRecordIsSavedAtEveryClose) {
    openFrom("map");
    EXPECT_EQ(settings().nameText()->text(), world.gui->kit.text("SETTINGS_NAME"));
    EXPECT_EQ(settings().callText()->text(), world.gui->kit.text("SETTINGS_CALL1"));
    EXPECT_EQ(settings().levelText()->text(), world.gui->kit.text("LEVEL") + " 1");
    EXPECT_EQ(settings().scoreText()->text(), "0");
    world.native.closeWindow();
    world.step(0.6);
    EXPECT_EQ(world.saves, 1) << "saved even with nothing changed";
    // The text is gone after the close, so the next opening has to make it again from the record.
    EXPECT_FALSE(settings().levelText());

    // The score expected below is 1200 + 800 = 2000: lvl_3 has no entry and adds nothing, and
    // lvl_4 lies past maxLvl 3, so its 5000 is left out.
    world.record["lvlInfo"] = {{"maxLvl", 3}, {"lvl_1", {{"score", 1200}}}, {"lvl_2", {{"score", 800}}},
                               {"lvl_4", {{"score", 5000}}}};
    openFrom("map");
    EXPECT_EQ(settings().levelText()->text(), world.gui->kit.text("LEVEL") + " 3");
    EXPECT_EQ(settings().scoreText()->text(), "2000");
}

TEST_F(SettingsTest, LoggedInTheWindowShowsTheNameAndIdAndLoadsThePhotoOnlyOnce) {
    world.loggedIn = true;
    world.record["personalInfo"] = {{"name", "Ann"}, {"facebook", "4455"}};
    for (int open = 0; open < 3; ++open) {
        openFrom("map");
        EXPECT_EQ(settings().nameText()->text(), "Ann");
        EXPECT_EQ(settings().callText()->text(), "ID: 4455");
        EXPECT_EQ(settings().profileBut->tf()->text(), world.gui->kit.text("LOGOUT"));
        world.native.closeWindow();
        world.step(0.6);
    }
    // Counted over three openings of the same window object, with the login unchanged between
    // them.
    EXPECT_EQ(world.photoLoads, 1);

    openFrom("map");
    settings().profileHandler(); // logout
    EXPECT_EQ(settings().nameText()->text(), world.gui->kit.text("SETTINGS_NAME"));
    EXPECT_FALSE(settings().photo()->visible());

    // The logout above makes the next tap a login attempt, which must stop at the missing
    // connection.
    world.online = false;
    settings().profileHandler();
    EXPECT_EQ(world.logins, 0) << "no login without a connection";
}

// A window open while a kept login is being resumed shows the record's login, and the outcome
// once the resume has answered.
TEST_F(SettingsTest, AWindowOpenWhileAKeptLoginResumesShowsTheRecordsLoginThenTheOutcome) {
    world.record["provider"] = "facebook";
    world.record["personalInfo"] = {{"name", "Ann"}, {"facebook", "4455"}};
    // loggedIn is not set here, so the name and the LOGOUT caption can only come from the kept
    // record.
    world.resuming = true;
    openFrom("map");
    EXPECT_EQ(settings().nameText()->text(), "Ann");
    EXPECT_EQ(settings().profileBut->tf()->text(), world.gui->kit.text("LOGOUT"));
    settings().profileHandler();
    // The sum is zero only if the tap started neither a login nor a logout.
    EXPECT_EQ(world.logins + world.logouts, 0) << "a tap waits for the resume";

    world.resuming = false; // the sandbox refused the kept user
    // The window stays open throughout; checkLogin alone has to bring its button and texts up to
    // date.
    settings().checkLogin();
    EXPECT_EQ(settings().profileBut->tf()->text(), world.gui->kit.text("LOGIN"));
    EXPECT_EQ(settings().nameText()->text(), world.gui->kit.text("SETTINGS_NAME"));
    world.loggedIn = true; // resumed after all
    settings().checkLogin();
    EXPECT_EQ(settings().profileBut->tf()->text(), world.gui->kit.text("LOGOUT"));
    EXPECT_EQ(settings().callText()->text(), "ID: 4455");
}

// The settings window in both languages reads well: its captions fit, its white texts are
// ringed and its lines stay inside it.
class SettingsLook : public ::testing::WithParamInterface<std::string>, public SettingsTest {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already be
    // used here.
    SettingsLook() : SettingsTest(GetParam()) {}
};

TEST_P(SettingsLook, CaptionsAndLinesFit) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    openFrom("map");
    // An assertion that ends the test, because the next line dereferences the window.
    ASSERT_TRUE(settings().window());
    testsupport::expectWindowReads(*settings().window(), "settings");
}

// The reached level stands on its band below the photo frame: neither the band nor the letters
// cover the photo's foot, and both stay on the blue panel inside its border.
TEST_P(SettingsLook, TheLevelStandsOnItsBandBelowThePhotoFrame) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    openFrom("map");
    const gui::GUI_Window& window = *settings().window();
    ASSERT_TRUE(settings().photoFrame() && settings().levelBand() && settings().levelText());
    // All three rectangles are taken in the window's own coordinates, where y grows downwards, so
    // "below" means a top no smaller than the frame's bottom.
    const platform::Rectangle frame = settings().photoFrame()->bounds(&window);
    const platform::Rectangle band = settings().levelBand()->bounds(&window);
    const platform::Rectangle letters = testsupport::lettersIn(*settings().levelText(), window);
    const float ring = gui::TextLook::kOutlineWidth;
    EXPECT_GE(band.top(), frame.bottom()) << "band " << band.top() << ".." << band.bottom();
    EXPECT_GE(letters.top(), frame.bottom()) << "letters " << letters.top() << ".." << letters.bottom();
    // The ring reaches beyond the letters, so its width is added before comparing with the band.
    EXPECT_LE(letters.bottom() + ring, band.bottom());
    // The sum is 844. The letters and their ring end within the band, so holding the band to this
    // limit holds them too.
    constexpr float kPanelInnerBottom = 650.0f + 200.0f - 6.0f;
    EXPECT_LE(band.bottom(), kPanelInnerBottom);
}

// Each look test runs once per language, and the value given here becomes the world's language
// code.
INSTANTIATE_TEST_SUITE_P(Languages, SettingsLook, ::testing::Values("en", "ru"));

} // namespace

