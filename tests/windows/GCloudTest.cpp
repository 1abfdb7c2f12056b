// The friends' scores strip over a headless kit: the bots' strip added to the window in front,
// the endpoint's answer used when it has two entries or more, and a strip arriving late (another
// window, another level, or a newer request by then) dropped.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../meta/MetaFixture.h"
#include "gui/GUI_Window.h"
#include "gui/level/GCloud.h"

namespace {

using meta_test::MetaWorld;

// The fixture is the recorder of the strip's seams: the online source keeps each request's
// continuations for the test to answer.
class FriendsStrip : public ::testing::Test, public gui::GCloudSeams {
protected:
    // Read live through the seam, so a test can raise `level` while a request is still pending.
    int curLvl() const override { return level; }
    // Ranked by score with the player's 500, two bots stand above (1200, 900) and two below (400,
    // 100), which puts the player at index 2 of five faces.
    std::vector<double> bots(int) const override { return {900, 400, 1200, 100}; }
    gui::level::StripPlayer player(int) const override { return {"Ann", 500, ""}; }
    // False means no request was started: neither continuation is kept, and the strip has to come
    // from the bots at once. True keeps both uncalled, so the test decides when, and whether, an
    // answer arrives.
    bool requestScores(int, std::function<void(const std::string&)> answer, std::function<void()> failed) override {
        if (!online) return false;
        // Both lists grow together, so the same index in `answers` and `failures` belongs to one
        // request.
        answers.push_back(std::move(answer));
        failures.push_back(std::move(failed));
        return true;
    }
    void getUserPhoto(const std::shared_ptr<platform::Sprite>& container, const std::string& linc, float size,
                      float radius, float x, float y) override {
        EXPECT_TRUE(container->parent()) << "the photo's holder stands in its entry";
        // One line per photo, as "link size radius x,y", with fractions cut off by the int
        // conversions.
        photos.push_back(linc + " " + std::to_string(int(size)) + " " + std::to_string(int(radius)) + " " +
                         std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    // Every screen but "winWin" yields the start window, even "level"; a strip is therefore not
    // kept out by a null window here.
    std::shared_ptr<gui::GUI_Window> windowOf(const std::string& screen) override {
        return screen == "winWin" ? wonWindow : startWindow;
    }

    bool online = true;
    int level = 3;
    std::vector<std::string> photos;
    // Declared before the two windows because their initialisers dereference `world.gui`, and
    // members are built in declaration order.
    MetaWorld world;
    std::shared_ptr<gui::GUI_Window> startWindow =
        std::make_shared<gui::GUI_Window>(*world.gui, 900, 1600, "LEVEL 3", "up", "preWin");
    std::shared_ptr<gui::GUI_Window> wonWindow =
        std::make_shared<gui::GUI_Window>(*world.gui, 900, 1600, "DONE", "up", "winWin");
    std::vector<std::function<void(const std::string&)>> answers;
    std::vector<std::function<void()>> failures;
};

// With the source refusing the request, the strip is there as soon as the call returns, with no
// continuation to run.
TEST_F(FriendsStrip, OfflineTheBotsAndThePlayerGoIntoTheWindowInFront) {
    online = false;
    gui::GCloud cloud(*world.gui, *this);
    world.native.curScreen = "preWin";
    cloud.getFriendsByScore("preWin", gui::GCloud::kStartWindowY);
    ASSERT_TRUE(cloud.strip());
    EXPECT_EQ(cloud.strip()->parent(), startWindow.get());
    EXPECT_FLOAT_EQ(cloud.strip()->y(), 1025.0f);
    ASSERT_EQ(cloud.faces().size(), 5u);
    EXPECT_EQ(cloud.faces()[2].name, "Ann");
    world.step(1.0);
    EXPECT_FLOAT_EQ(cloud.strip()->alpha(), 1.0f) << "the strip fades in";
}

TEST_F(FriendsStrip, UsesTheAnswerOfTwoOrMoreFriendsAndOtherwiseTheBots) {
    // The rows cover two entries (one without a "place"), a valid list that is too short, text
    // that does not parse, and a failed request, whose `answer` is never passed on.
    const struct {
        const char* answer;
        bool fails;
        std::vector<std::string> faces;
    } cases[] = {
        {R"([{"score":5,"img":"","place":2},{"score":9,"img":""}])", false, {"noFriend", "noFriend"}},
        {R"([{"score":5,"img":""}])", false, {"bot1", "bot2", "noFriend", "bot3", "bot4"}},
        {"not json", false, {"bot1", "bot2", "noFriend", "bot3", "bot4"}},
        {"", true, {"bot1", "bot2", "noFriend", "bot3", "bot4"}},
    };
    for (const auto& c : cases) {
        // The fixture outlives the loop's rounds: without clearing, index 0 would be the first
        // round's request, whose cloud is already gone, and the size check below would fail.
        answers.clear();
        failures.clear();
        gui::GCloud cloud(*world.gui, *this);
        world.native.curScreen = "winWin";
        cloud.getFriendsByScore("winWin", gui::GCloud::kWonWindowY);
        EXPECT_FALSE(cloud.strip()) << "nothing before the answer";
        ASSERT_EQ(answers.size(), 1u);
        if (c.fails) failures[0]();
        else answers[0](c.answer);
        std::vector<std::string> faces;
        for (const auto& face : cloud.faces()) faces.push_back(face.face);
        EXPECT_EQ(faces, c.faces) << c.answer;
        ASSERT_TRUE(cloud.strip()) << c.answer;
        EXPECT_EQ(cloud.strip()->parent(), wonWindow.get()) << c.answer;
        // The rounds share one won window, so the strip is taken out before the next round adds
        // its own.
        cloud.strip()->removeFromParent();
    }
}

// The answer lists scores 5, 9, 7 and the entries are handled from the highest down. The 9 has an
// empty "img" and asks for no photo, so b.jpg (7) is requested before a.jpg (5).
TEST_F(FriendsStrip, PhotosGoOverTheFacesOfEntriesWithAnAddress) {
    gui::GCloud cloud(*world.gui, *this);
    world.native.curScreen = "preWin";
    cloud.getFriendsByScore("preWin", gui::GCloud::kStartWindowY);
    answers[0](R"([{"score":5,"img":"http://p/a.jpg"},{"score":9,"img":""},{"score":7,"img":"http://p/b.jpg"}])");
    EXPECT_EQ(photos, (std::vector<std::string>{"http://p/b.jpg 160 10 0,0", "http://p/a.jpg 160 10 0,0"}));
}

// Each block has its own cloud, but the continuations pile up over the whole test, so requests are
// picked from the end of the lists. Earlier ones belong to clouds that no longer exist.
TEST_F(FriendsStrip, AStripArrivingLateIsDropped) {
    const std::string twoFriends = R"([{"score":5,"img":""},{"score":9,"img":""}])";
    {
        SCOPED_TRACE("the start window closed before the answer");
        gui::GCloud cloud(*world.gui, *this);
        world.native.curScreen = "preWin";
        // Counted before the request, so that a strip added to the window would show even if the
        // cloud did not report it.
        const int children = startWindow->numChildren();
        cloud.getFriendsByScore("preWin", gui::GCloud::kStartWindowY);
        // The screen changes between request and answer; the answer itself is a good one with two
        // entries, so only the change can cause the drop.
        world.native.curScreen = "level";
        answers.back()(twoFriends);
        EXPECT_FALSE(cloud.strip());
        EXPECT_EQ(startWindow->numChildren(), children);
    }
    {
        SCOPED_TRACE("another level's start window in front by then");
        gui::GCloud cloud(*world.gui, *this);
        world.native.curScreen = "preWin";
        cloud.getFriendsByScore("preWin", gui::GCloud::kStartWindowY);
        // The screen's name stays "preWin", so only the level, 3 at the request and 4 at the
        // answer, tells the two windows apart.
        ++level;
        answers.back()(twoFriends);
        EXPECT_FALSE(cloud.strip());
    }
    {
        SCOPED_TRACE("an answer to an older request after a newer one");
        gui::GCloud cloud(*world.gui, *this);
        world.native.curScreen = "preWin";
        cloud.getFriendsByScore("preWin", gui::GCloud::kStartWindowY);
        cloud.getFriendsByScore("preWin", gui::GCloud::kStartWindowY);
        // The last two continuations are this block's, so `size() - 2` is the older request.
        answers[answers.size() - 2](twoFriends);
        EXPECT_FALSE(cloud.strip());
        // The newer request must still be live after the older answer was dropped. Its failure
        // brings four bots and the player, five faces, where the dropped answer would have left
        // two.
        failures.back()();
        ASSERT_TRUE(cloud.strip());
        EXPECT_EQ(cloud.faces().size(), 5u) << "the newer request's bots";
    }
}

} // namespace
