// Which of the pictures that only some screens show are wanted in the renderer: the map's pages
// by the view's distance and ahead of its glide, in the order they come back, their tiles shown
// once ready, hidden under a level, kept under the menu; the menu's background and the story's
// page while they show. Then a fling over the map with the real store, keeper and glide: no page
// is drawn before it is back.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <set>

#include "app/PictureKeeper.h"
#include "app/PictureResidency.h"
#include "gui/DragScroll.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/PngCodec.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Log.h"

namespace {

using app::LevelPhase;
using app::MapMotion;
using app::ResidencyScene;
using app::wantedPictures;

// Four pages 1920 high stacked, as the world map stands; the view is one screen.
ResidencyScene mapAt(float viewTop, LevelPhase level = LevelPhase::None, bool mapOnScreen = true,
                     float viewMotion = 0.0f) {
    ResidencyScene scene;
    scene.view = {0.0f, viewTop, 1080.0f, 1920.0f};
    for (int k = 0; k < 4; ++k) scene.mapPages.push_back({0.0f, 1920.0f * static_cast<float>(k), 1240.0f, 1920.0f});
    scene.mapOnScreen = mapOnScreen;
    scene.level = level;
    scene.viewMotion = viewMotion;
    return scene;
}

ResidencyScene moving(float viewTop, float viewMotion) { return mapAt(viewTop, LevelPhase::None, true, viewMotion); }

ResidencyScene withReady(ResidencyScene scene, std::vector<bool> ready) {
    scene.mapPagesReady = std::move(ready);
    return scene;
}

// Each scene's wanted pictures, one field of them against what the case expects.
template <typename Field>
struct Case {
    const char* what;
    ResidencyScene scene;
    Field expected;
};
template <typename Field>
void expectEach(Field app::WantedPictures::*field, std::initializer_list<Case<Field>> cases) {
    for (const Case<Field>& c : cases) EXPECT_EQ(wantedPictures(c.scene).*field, c.expected) << c.what;
}

TEST(PictureResidency, MapPagesWithinAScreenOfTheViewAreWanted) {
    expectEach<std::vector<bool>>(&app::WantedPictures::mapPages, {
        {"at the bottom, the first view", mapAt(5760), {false, false, true, true}},
        {"at the top", mapAt(0), {true, true, false, false}},
        {"on the second page", mapAt(1920), {true, true, true, false}},
        {"between two pages", mapAt(2880), {true, true, true, true}},
        {"a little above the bottom", mapAt(5700), {false, true, true, true}},
        {"under the menu (map layer hidden, no level)", mapAt(5760, LevelPhase::None, false), {false, false, true, true}},
        {"a level on the screen", mapAt(5760, LevelPhase::Playing, false), {false, false, false, false}},
        {"a level loading while the map still shows", mapAt(5760, LevelPhase::Playing, true), {false, false, true, true}},
        {"the won or failed window, or a quit", mapAt(5760, LevelPhase::Ending, false), {false, false, true, true}},
    });
}

// A glide at speed s goes on for s + (s - 1) + ... + 1 units: 20 a frame reaches 210 further,
// 60 reaches 1830, 100 the whole map.
TEST(PictureResidency, AMovingViewWantsThePagesAsFarAheadAsItsGlideReaches) {
    expectEach<std::vector<bool>>(&app::WantedPictures::mapPages, {
        {"at the top, slowly down", moving(0, 20), {true, true, true, false}},
        {"at the top, fast down", moving(0, 100), {true, true, true, true}},
        {"at the bottom, up", moving(5760, -60), {false, true, true, true}},
        {"at the bottom, down against the bound: no more", moving(5760, 60), {false, false, true, true}},
        {"at the top, up against the bound: no more", moving(0, -100), {true, true, false, false}},
        {"a level on the screen: none, moving or not", mapAt(5760, LevelPhase::Playing, false, -100),
         {false, false, false, false}},
    });
}

TEST(PictureResidency, PagesComeBackNearestFirstAndTheOneAheadBeforeTheOneBehind) {
    expectEach<std::vector<int>>(&app::WantedPictures::mapPageOrder, {
        {"at the bottom", mapAt(5760), {3, 2, 1, 0}},
        {"at the bottom, gliding up", moving(5760, -100), {3, 2, 1, 0}},
        {"at the top", mapAt(0), {0, 1, 2, 3}},
        {"between pages 1 and 2, still: the lower index", mapAt(2880), {1, 2, 0, 3}},
        {"between pages 1 and 2, down", moving(2880, 30), {2, 1, 3, 0}},
        {"between pages 1 and 2, up", moving(2880, -30), {1, 2, 0, 3}},
    });
}

// A tile drawn while its page is away would be decoded in that frame: it shows once its page is
// ready, or when the view's next move may bring it onto the screen (twice the last move, and a
// thirty-second of a screen, beside the view).
TEST(PictureResidency, ATileShowsOnceItsPageIsReadyOrWhenTheViewReachesIt) {
    const std::vector<bool> noneReady(4, false);
    expectEach<std::vector<bool>>(&app::WantedPictures::mapTiles, {
        {"every page ready: the wanted ones", mapAt(1920), {true, true, true, false}},
        {"on or beside the view, ready or not", withReady(mapAt(2000), noneReady), {false, true, true, false}},
        {"a wanted page ready off the view", withReady(mapAt(2000), {true, false, false, false}),
         {true, true, true, false}},
        {"moving up fast: the page above may come on", withReady(moving(2000, -150), noneReady),
         {true, true, true, false}},
        {"a level on the screen: none", withReady(mapAt(1920, LevelPhase::Playing, false), {true, true, true, true}),
         {false, false, false, false}},
    });
}

TEST(PictureResidency, TheViewsMotionIsItsMoveSinceTheLastFrameAndAJumpIsNone) {
    MapMotion motion;
    const auto view = [](float top) { return std::optional(platform::Rectangle{0.0f, top, 1080.0f, 1920.0f}); };
    struct Step {
        std::optional<platform::Rectangle> view;
        float moved;
    };
    const Step steps[] = {
        {view(5760), 0},      {view(5700), -60}, {view(5800), 100}, {view(100), 0} /* a new map */,
        {view(130), 30},      {std::nullopt, 0}, {view(500), 0} /* after no map: nothing to compare */,
        {view(500 + 1919), 1919},
    };
    for (const Step& step : steps)
        EXPECT_FLOAT_EQ(motion.moved(step.view), step.moved) << (step.view ? step.view->y : -1.0f);
}

TEST(PictureResidency, NoMapNoPagesAndTheOtherPicturesFollowTheirScreens) {
    ResidencyScene scene;
    EXPECT_TRUE(wantedPictures(scene).mapPages.empty());
    EXPECT_FALSE(wantedPictures(scene).menuBackground);
    EXPECT_FALSE(wantedPictures(scene).story);
    scene.menuShown = true;
    scene.storyShown = true;
    scene.level = LevelPhase::Playing;
    EXPECT_TRUE(wantedPictures(scene).menuBackground);
    EXPECT_TRUE(wantedPictures(scene).story);
}

} // namespace

namespace {

using platform::TexturePixels;

// A renderer as the keeper's store sees it: a picture handed over is uploaded over three frame
// starts, one at a time in the order handed over, and its decoded pixels then go. A picture
// drawn before that is uploaded whole in the frame that draws it, and decoded there first when
// its pixels are away: both counted.
class StripRenderer {
public:
    void attach(platform::AssetStore& store) {
        store.setPictureLoaded([this](const TexturePixels& pixels) { strips_.push_back(pixels.weak_from_this()); });
        store.setPictureLeaving([this](const TexturePixels& pixels) {
            held_.erase(pixels.id());
            std::erase_if(strips_, [&](const auto& weak) { return weak.lock().get() == &pixels; });
            pixels.releaseRgba();
        });
    }
    void frameStarts() {
        while (!strips_.empty() && (strips_.front().expired() || held_.count(strips_.front().lock()->id()))) {
            strips_.pop_front();
            framesOnFront_ = 0;
        }
        if (strips_.empty() || ++framesOnFront_ < kFramesAPicture) return;
        const auto pixels = strips_.front().lock();
        held_.insert(pixels->id());
        pixels->releaseRgba();
        strips_.pop_front();
        framesOnFront_ = 0;
    }
    void draw(const TexturePixels& pixels) {
        if (held_.count(pixels.id())) return;
        ++uploadedAtOnce;
        if (!pixels.holdsRgba()) ++decodedOnTheSpot;
        (void)pixels.rgba();
        held_.insert(pixels.id());
        pixels.releaseRgba();
    }
    int uploadedAtOnce = 0;
    int decodedOnTheSpot = 0;

private:
    static constexpr int kFramesAPicture = 3;
    std::deque<std::weak_ptr<const TexturePixels>> strips_;
    std::set<std::uint64_t> held_;
    int framesOnFront_ = 0;
};

// The world map of four pages, scrolled by the drag scroll as the map screen does, its pages
// kept by the rule frame by frame.
class MapFling : public ::testing::Test {
protected:
    static constexpr float kPage = 1920.0f;
    static constexpr float kMapHeight = 4 * kPage;

    void SetUp() override {
        // Each advance waits for the worker's decode, so the frames are the same on any machine.
        location.setBudget({.filesPerFrame = 4, .millisPerFrame = 0});
        renderer.attach(location);
        renderer.attach(gui);
        const std::vector<std::uint8_t> rgba(16 * 16 * 4, 0x80);
        for (int k = 0; k < 4; ++k)
            location.enqueueBytes(app::PictureKeeper::mapPageName(k), platform::encodePng(16, 16, rgba),
                                  platform::AssetKind::Texture);
        location.loadQueue({});
        location.finishLoading();
    }

    const TexturePixels& page(int k) { return *location.getTexture(app::PictureKeeper::mapPageName(k))->pixels(); }

    // One frame: the finger's move or the glide, the keeper, the frame start's uploads, the
    // draw of every tile shown, the store's step. A page on the screen whose tile is hidden
    // would leave a hole: counted too.
    void frame(std::optional<float> finger = std::nullopt) {
        if (finger)
            contentY = scroll.move(*finger, contentY, kMapHeight);
        else if (scroll.gliding())
            contentY = scroll.glide(contentY, kMapHeight);
        app::ResidencyScene scene;
        scene.view = {0.0f, -contentY, 1080.0f, kPage};
        scene.mapOnScreen = true;
        for (int k = 0; k < 4; ++k) {
            scene.mapPages.push_back({0.0f, static_cast<float>(k) * kPage, 1080.0f, kPage});
            scene.mapPagesReady.push_back(!location.isAway(page(k)) && !page(k).holdsRgba());
        }
        scene.viewMotion = motion.moved(scene.view);
        const app::WantedPictures wanted = app::wantedPictures(scene);
        keeper.apply(wanted);
        renderer.frameStarts();
        for (int k = 0; k < 4; ++k) {
            const auto& pageArea = scene.mapPages[static_cast<std::size_t>(k)];
            const bool onScreen = pageArea.top() < scene.view.bottom() && scene.view.top() < pageArea.bottom();
            const auto& tiles = tilesFollowWanted ? wanted.mapPages : wanted.mapTiles;
            if (tiles[static_cast<std::size_t>(k)])
                renderer.draw(page(k));
            else if (onScreen)
                ++holes;
        }
        location.advance();
    }

    // A second at the bottom after the load: the far pages leave; the first frames, which draw
    // the bottom pages while their strips still go in, are not counted.
    void settle() {
        for (int k = 0; k < 60; ++k) frame();
        ASSERT_TRUE(location.isAway(page(0)));
        ASSERT_EQ(renderer.decodedOnTheSpot, 0);
        renderer.uploadedAtOnce = 0;
    }

    // A lift after three finger steps of `step` units a frame (above zero: the finger goes down,
    // the view up the map), then the glide to its end and a second more.
    void fling(int step) {
        scroll.begin(1000.0f);
        float finger = 1000.0f;
        for (int k = 0; k < 3; ++k) frame(finger += static_cast<float>(step));
        scroll.end();
        while (scroll.gliding()) frame();
        for (int k = 0; k < 60; ++k) frame();
    }

    platform::Log log;
    platform::AssetStore gui{log};
    platform::AssetStore location{log};
    StripRenderer renderer;
    app::PictureKeeper keeper{gui, location};
    gui::DragScroll scroll{0.0f, kPage};
    MapMotion motion;
    float contentY = -(kMapHeight - kPage); // the map's bottom on the screen
    bool tilesFollowWanted = false;
    int holes = 0;
};

// Finger steps up to 250 units a frame (a screen in eight frames; a quick fling with a mouse
// makes about 230): the glide's reach asks for the pages early enough.
TEST_F(MapFling, NoPageIsDrawnBeforeItIsBackAndNoTileIsMissing) {
    settle();
    for (const int step : {40, 150, 250, -250, 150, -60, 200, -200}) {
        SCOPED_TRACE(step);
        fling(step);
        EXPECT_EQ(renderer.uploadedAtOnce, 0);
        EXPECT_EQ(renderer.decodedOnTheSpot, 0);
        EXPECT_EQ(holes, 0);
    }
    EXPECT_FALSE(location.isAway(page(3))) << "back at the bottom, the bottom page is in";
    EXPECT_TRUE(location.isAway(page(0)));
}

// Tiles shown as soon as their pages are wanted, as the map did before: the display tree draws a
// tile off the screen too, so each page asked back is decoded on the spot in the frame that asks.
TEST_F(MapFling, TilesShownAsSoonAsTheirPagesAreWantedDecodeThemOnTheSpot) {
    tilesFollowWanted = true;
    settle();
    fling(150);
    EXPECT_EQ(renderer.decodedOnTheSpot, 2) << "the two upper pages";
    EXPECT_EQ(holes, 0);
}

} // namespace
