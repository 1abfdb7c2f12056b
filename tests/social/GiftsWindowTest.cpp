// The gifts window over a headless kit and a request channel answered by the test: its four
// views, ticking, ACCEPT with the daily limit, invitation rewards paid once, REJECT, and SEND and
// INVITE through the request dialog.

#include <gtest/gtest.h>

#include <map>

#include "../meta/MetaFixture.h"
#include "FakeChannel.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Window.h"
#include "internetServices/social/WIN_Social.h"
#include "platform/display/Texture.h"
#include "support/CaptionFit.h"

namespace internetServices::social {
namespace {

using social_test::FakeChannel;
using social_test::SentRequest;

// The fake channel finds requests by their exact address, so this text must match what the window
// asks for, with the G that the fixture puts before graph paths.
const std::string kRequests = "G/v2.8/me/apprequests?fields=data,from";
// The fixture puts D/ before database nodes and reports 500 as the player's own id.
const std::string kOwnRewards = "D/invitationsReward/500";
constexpr int64_t kHour = 3600000;

// Makes one entry of the request list, with the sender named F plus the id. The values are pasted
// in unescaped, so pass plain ids and words.
std::string request(const std::string& id, const std::string& kind, const std::string& from) {
    return R"({"id":")" + id + R"(","data":")" + kind + R"(","from":{"id":")" + from + R"(","name":"F)" + from +
           R"("}})";
}

struct Dialog {
    std::string data, filter, message;
    bool operator==(const Dialog&) const = default;
};

// Runs the real window with its surroundings replaced. Requests wait in the fake channel until a
// test answers them, and whatever the window asks of the game lands in the fields below. A test
// drives the window by its handlers, moves time with world.step, then reads those fields.
class GiftsWindow : public ::testing::Test {
protected:
    explicit GiftsWindow(const std::string& languageCode = "en") : world(meta_test::defaultRecord(), 1.0f, languageCode) {
        // Built in the body, when the world, the channel and the recorder it uses all exist.
        social = std::make_unique<WIN_Social>(
            *world.gui,
            CheckReach{channel, [](const std::string& path) { return "G" + path; },
                       [](const std::string& node, const std::string&, const std::string&) { return "D/" + node; },
                       [] { return int64_t{500}; }},
            recorder);
    }

    // The window's seams, recorded into the fixture's fields.
    class Recorder final : public SocialSeams {
    public:
        // Holds the fixture by reference, so a test that changes loggedIn or energy midway changes
        // what the window reads next.
        explicit Recorder(GiftsWindow& fixture) : f(fixture) {}
        bool isAndroid() const override { return true; }
        bool isLoggedIn() const override { return f.loggedIn; }
        void login() override { ++f.logins; }
        // An empty listener removes the owner's entry and a new one replaces it, so an owner never
        // has two.
        void listenConnected(const std::string& owner, std::function<void()> listener) override {
            if (listener) f.listeners[owner] = std::move(listener);
            else f.listeners.erase(owner);
        }
        void getUserPhoto(const std::shared_ptr<platform::Sprite>&, const std::string&, float, float, float,
                          float) override {}
        void sendRequest(const std::string& d, const std::string& filter, const std::string& m) override {
            f.dialogs.push_back({d, filter, m});
        }
        void loading() override {}
        void unloading() override {}
        int energy() const override { return f.energy; }
        bool energyUnlimited() const override { return false; }
        void energyPlus(int n) override { f.energy += n; }
        void goldPlus(int n) override { f.gold += n; }
        // Handed out by reference, so what the window writes, such as the gift times, shows up in
        // the test's record.
        nlohmann::json& userData() override { return f.world.record; }
        void save() override { ++f.saves; }
        // The world's clock, which lets a test reach the next day with world.jump.
        int64_t now() const override { return f.world.now(); }

    private:
        GiftsWindow& f;
    };

    // Opens the window and answers its check with `requests` and the reward node `rewards`.
    void openWith(const std::vector<std::string>& requests, const std::string& rewards = "null") {
        // The check must already be waiting in the channel when it is answered, because taking a
        // request that is not there throws.
        social->open();
        world.step(1.0);
        answerCheck(requests, rewards);
    }
    // Plays a whole check in the order the window asks: the request list, the senders' pictures,
    // the own reward node, then the name behind each reward. Call it once a check has started.
    void answerCheck(const std::vector<std::string>& requests, const std::string& rewards = "null") {
        std::string list;
        for (const auto& r : requests) list += (list.empty() ? "" : ",") + r;
        channel.answer(kRequests, R"({"data":[)" + list + "]}");
        // Answers the picture requests standing in front of the reward request. The queue is
        // looked at anew each time round, since an answer removes one entry and may lead to
        // others.
        while (!channel.sent.empty() && channel.sent.front().url.find("?fields=picture") != std::string::npos)
            channel.answer(channel.sent.front().url, "{}");
        channel.answer(kOwnRewards, rewards);
        // Goes through the ids as the rules read them, so a reward listed twice is answered once:
        // 33, 44, 33 gives two answers.
        for (const auto& id : readInvitationRewards(rewards))
            channel.answer("G/v2.8/" + std::to_string(id) + "?fields=picture,name", R"({"name":"R)" + std::to_string(id) + R"("})");
    }
    // Reads the tick from the texture on display, so it checks what the player sees and not the
    // data behind it.
    std::string tickOf(std::size_t row) const {
        return social->rowTicks()[row]->texture() == world.gui->kit.texture("tick_true") ? "x" : "-";
    }
    // One mark per row, then a bar and the tick-all box: "x-x|-" means the first and third of
    // three rows are ticked and the box is not.
    std::string ticks() const {
        std::string out;
        for (std::size_t i = 0; i < social->rowTicks().size(); ++i) out += tickOf(i);
        return out + (social->tickAll() ? "|x" : "|-");
    }
    // Counts in the log and not in the queue, so a deletion counts whether or not it has been
    // answered.
    int deletes() const {
        int n = 0;
        for (const auto& line : channel.log) n += line.starts_with("DELETE ");
        return n;
    }

    meta_test::MetaWorld world;
    FakeChannel channel;
    bool loggedIn = true;
    int logins = 0;
    int energy = 0;
    int gold = 0;
    int saves = 0;
    std::map<std::string, std::function<void()>> listeners;
    std::vector<Dialog> dialogs;
    Recorder recorder{*this};
    // Declared last, so the window is destroyed before the world, channel and recorder it refers
    // to.
    std::unique_ptr<WIN_Social> social;
};

TEST_F(GiftsWindow, ShowsEachOfItsFourViews) {
    // Must be set before opening, because the window starts its check by itself once it is open.
    channel.online = false;
    social->open();
    world.step(1.0);
    EXPECT_EQ(world.native.curScreen, "social");
    EXPECT_EQ(social->view(), WIN_Social::View::Offline);
    EXPECT_TRUE(channel.sent.empty()) << "offline, nothing is asked";

    channel.online = true;
    loggedIn = false;
    // The login is looked at anew on each check, so the same open window can move from one view to
    // the next.
    social->checkRequests();
    EXPECT_EQ(social->view(), WIN_Social::View::LoggedOut);
    ASSERT_TRUE(social->loginButton());

    loggedIn = true;
    social->checkRequests();
    EXPECT_EQ(social->view(), WIN_Social::View::None) << "the view waits for the check";
    answerCheck({});
    EXPECT_EQ(social->view(), WIN_Social::View::NoGifts);

    social->checkRequests();
    answerCheck({request("1_1", "energy", "11")});
    EXPECT_EQ(social->view(), WIN_Social::View::List);
    EXPECT_EQ(social->rowTicks().size(), 1u);

    social->checkRequests();
    // Failing the first request is enough to end the check; nothing else has to be answered.
    channel.fail(kRequests);
    EXPECT_EQ(social->view(), WIN_Social::View::Offline) << "a check that could not read the requests says so";
}

TEST_F(GiftsWindow, LoginTappedTwiceListensOnceAndTheLoginRunsOneCheck) {
    loggedIn = false;
    social->open();
    world.step(1.0);
    ASSERT_EQ(social->view(), WIN_Social::View::LoggedOut);
    auto login = social->loginButton();
    login->handler();
    login->handler();
    // Both taps ask for a login, but the listener is stored under the same owner, so the second
    // takes the place of the first. Two listeners would start two checks after one login.
    EXPECT_EQ(logins, 2);
    ASSERT_EQ(listeners.size(), 1u);
    loggedIn = true;
    for (auto& [owner, listener] : listeners) listener();
    EXPECT_EQ(channel.count("GET " + kRequests), 1);
    answerCheck({});
    EXPECT_EQ(social->view(), WIN_Social::View::NoGifts);
}

TEST_F(GiftsWindow, TicksRowsOneByOneOrAllAtOnce) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    openWith({request("1_1", "energy", "11"), request("2_1", "help", "22"), request("3_1", "energy", "33")});
    ASSERT_EQ(ticks(), "---|-");
    // The first row goes through a real tap on the stage, while the others call the window
    // directly.
    world.tap(*social->rowTicks()[0]); // a tap on the first row
    social->tapRow(1);
    social->tapRow(2);
    EXPECT_EQ(ticks(), "xxx|x") << "the last unticked row ticks the tick-all box";
    // Taking one tick away also clears the tick-all box but leaves the other rows alone.
    social->tapRow(1);
    EXPECT_EQ(ticks(), "x-x|-");
    social->tapTickAll();
    EXPECT_EQ(ticks(), "xxx|x");
    social->tapTickAll();
    EXPECT_EQ(ticks(), "---|-");
}

TEST_F(GiftsWindow, AcceptsEnergyGiftsUpToTheDailyLimitAndRefusesTheRestWithItsToast) {
    // Three gifts accepted earlier today, one more than a day ago.
    world.record["socialGifts"] = {world.now() - 25 * kHour, world.now() - 3 * kHour, world.now() - 2 * kHour,
                                   world.now() - kHour};
    // The gift from 25 hours ago no longer counts, which leaves three. The limit of five has room
    // for two of these, so the third is refused.
    openWith({request("1_1", "energy", "11"), request("2_1", "energy", "22"), request("3_1", "energy", "33")});
    social->tapTickAll();
    social->accept();
    EXPECT_EQ(energy, 2);
    EXPECT_EQ(deletes(), 2);
    ASSERT_EQ(social->requestsArr().size(), 1u);
    EXPECT_EQ(social->requestsArr()[0].id, "3_1") << "the refused gift stays";
    EXPECT_EQ(social->view(), WIN_Social::View::List);
    // Four times were stored: less the expired one and plus the two accepted, that makes five.
    EXPECT_EQ(world.record["socialGifts"].size(), 5u) << "the old time dropped, two new ones";
    EXPECT_GE(saves, 1);
    world.step(0.6);
    EXPECT_NE(world.messageText().find("YOU HAVE REACHED TODAY'S GIFT LIMIT"), std::string::npos)
        << world.messageText();

    // The next day the refused gift is taken.
    world.jump(24 * kHour);
    // The three gifts taken before the first check are now more than a day old, so there is room
    // again.
    social->tapRow(0);
    social->accept();
    EXPECT_EQ(energy, 3);
    EXPECT_EQ(social->view(), WIN_Social::View::NoGifts);
}

TEST_F(GiftsWindow, AnInvitationRewardIsPaidOnceAndTheOthersStayOnTheNode) {
    openWith({}, R"([33, 44, 33])");
    ASSERT_EQ(social->requestsArr().size(), 2u) << "a reward read twice is one row";
    social->tapRow(0);
    social->accept();
    EXPECT_EQ(gold, 1);
    // Takes the write out of the queue without answering it, so the window hears of neither
    // success nor failure.
    SentRequest put = channel.take(kOwnRewards);
    EXPECT_EQ(put.method, "PUT");
    // The remaining reward moves up to key 0, as the node is written whole and not entry by entry.
    EXPECT_EQ(nlohmann::json::parse(put.body), nlohmann::json::parse(R"({"0":44})"));
    // The node's write did not come through: the next check reads the paid reward again.
    social->checkRequests();
    answerCheck({}, R"([33, 44])");
    // Reward 33 is back in the list and ticked as well. It was paid in this run, so 44 alone adds
    // gold: 1 + 1 = 2.
    social->tapTickAll();
    social->accept();
    EXPECT_EQ(gold, 2) << "only the reward not paid before";
}

TEST_F(GiftsWindow, AcceptedHelpAsksOpenTheDialogToTheirSendersAfterTheWindowCloses) {
    openWith({request("1_1", "help", "11"), request("2_1", "help", "22"), request("3_1", "energy", "33")});
    social->tapRow(0);
    social->tapRow(1);
    social->accept();
    // Accepting alone must not open the dialog; it waits until the window has had time to close.
    EXPECT_TRUE(dialogs.empty());
    world.step(1.0);
    // The senders of the two ticked asks become the dialog's list in row order. Sender 33 was not
    // ticked and is left out.
    EXPECT_EQ(dialogs, (std::vector<Dialog>{{"energy", "to=11,22", "Here's some free energy"}}));
    EXPECT_EQ(deletes(), 2);
}

TEST_F(GiftsWindow, RejectDeletesGiftsAndAsksButOnlyDropsRewards) {
    openWith({request("1_1", "help", "11"), request("2_1", "energy", "22")}, "[33]");
    social->tapTickAll();
    social->reject();
    EXPECT_EQ(deletes(), 2);
    // The first read of the node was answered in openWith, so anything waiting there now would be
    // a write made by the rejection.
    EXPECT_FALSE(channel.has(kOwnRewards)) << "the reward node is left";
    EXPECT_EQ(social->view(), WIN_Social::View::NoGifts);
    // Rejecting pays nothing, neither for the gift nor for the reward.
    EXPECT_EQ(gold + energy, 0);
}

TEST_F(GiftsWindow, SendAndInviteNeedTheConnectionAndTheLogin) {
    openWith({});
    channel.online = false;
    // Each handler is tried with one condition missing, and must answer with a message instead of
    // a dialog.
    social->sendHandler();
    world.step(0.6);
    EXPECT_NE(world.messageText().find("NO INTERNET CONNECTION"), std::string::npos) << world.messageText();
    world.step(3.0);
    channel.online = true;
    loggedIn = false;
    social->inviteHandler();
    world.step(0.6);
    EXPECT_NE(world.messageText().find("FACEBOOK"), std::string::npos) << world.messageText();
    world.step(3.0);
    EXPECT_TRUE(dialogs.empty());
    loggedIn = true;
    social->inviteHandler();
    world.step(1.0);
    // An invitation goes to friends without the game, while the energy gift below goes to friends
    // who have it.
    EXPECT_EQ(dialogs, (std::vector<Dialog>{{"invite", "filters=app_non_users", "Let's play together"}}));
    social->open();
    world.step(1.0);
    answerCheck({});
    social->sendHandler();
    world.step(1.0);
    EXPECT_EQ(dialogs.back(), (Dialog{"energy", "filters=app_users", "Here's some free energy"}));
}

TEST_F(GiftsWindow, ACheckStartedWhileTheListShowsTakesTheRowsAwayUntilItEnds) {
    openWith({request("1_1", "energy", "11")});
    social->checkRequests(); // an online report
    EXPECT_EQ(social->view(), WIN_Social::View::None);
    // The row is gone by now, so the tap on index 0 and the acceptance must both do nothing,
    // without reaching into an empty list.
    social->tapRow(0);
    social->accept();
    EXPECT_EQ(energy, 0) << "no stale row can be accepted";
    answerCheck({request("1_1", "energy", "11")});
    // The gift was not lost: the new check brings it back.
    EXPECT_EQ(social->requestsArr().size(), 1u);
}

// The gifts window's buttons in both languages, measured in the baked fonts: SEND and INVITE,
// REJECT and ACCEPT beside their icons over a list, and LOGIN when logged out.
class GiftsWindowCaptions : public ::testing::WithParamInterface<std::string>, public GiftsWindow {
protected:
    // The language has to be passed to the base constructor, because the world and the window are
    // made there with their texts.
    GiftsWindowCaptions() : GiftsWindow(GetParam()) {}
};

TEST_P(GiftsWindowCaptions, EveryCaptionFitsItsButton) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    openWith({request("1_1", "energy", "11"), request("2_1", "help", "22")});
    ASSERT_EQ(social->view(), WIN_Social::View::List);
    testsupport::expectCaptionsFit(*world.mainStage, "gifts list");
    testsupport::expectWhiteTextsRinged(*world.mainStage, "gifts list");
    loggedIn = false;
    // The same window goes over to its logged-out view, so LOGIN is measured without opening it
    // again.
    social->checkRequests();
    ASSERT_EQ(social->view(), WIN_Social::View::LoggedOut);
    testsupport::expectCaptionsFit(*world.mainStage, "gifts logged out");
}

// REJECT and ACCEPT read as a pair at a size that reads on a phone: the longer word sets the
// size of both, and neither shrinks below half the size they are set at.
TEST_P(GiftsWindowCaptions, RejectAndAcceptShareOneReadableSize) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    openWith({request("1_1", "energy", "11")});
    ASSERT_EQ(social->view(), WIN_Social::View::List);
    std::vector<float> sizes;
    for (const auto& button : {social->rejectButton(), social->acceptButton()}) {
        // The text and its layout are checked before they are used, since a button may lack
        // either. A failure here ends the test.
        ASSERT_TRUE(button && button->tf() && button->tf()->layout());
        EXPECT_TRUE(button->tf()->layout()->fits) << button->tf()->text();
        sizes.push_back(button->tf()->layout()->size);
        // Half of the set size of 48 is 24, the smallest size allowed.
        EXPECT_GE(sizes.back(), 48.0f / 2.0f) << button->tf()->text();
    }
    // Compared exactly, as both captions should take one shared size and not two that come out
    // close.
    EXPECT_EQ(sizes[0], sizes[1]) << social->rejectButton()->tf()->text() << " / " << social->acceptButton()->tf()->text();
}

// The list's buttons are captioned as large as the window's SEND and INVITE below them: one window,
// one caption size, not a small pair over a large one.
TEST_P(GiftsWindowCaptions, RejectAndAcceptAreAsLargeAsSendAndInvite) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    openWith({request("1_1", "energy", "11")});
    ASSERT_EQ(social->view(), WIN_Social::View::List);
    // Gives 0 for a missing button, text or layout, so a missing SEND or INVITE fails the check
    // below instead of crashing.
    const auto sizeOf = [](const std::shared_ptr<gui::GUI_Button>& button) {
        return button && button->tf() && button->tf()->layout() ? button->tf()->layout()->size : 0.0f;
    };
    // The smaller of the two is the measure, with one unit of slack in the comparison.
    const float bottom = std::min(sizeOf(social->sendButton()), sizeOf(social->inviteButton()));
    ASSERT_GT(bottom, 0.0f);
    for (const auto& button : {social->rejectButton(), social->acceptButton()})
        EXPECT_GE(sizeOf(button), bottom - 1.0f) << button->tf()->text() << " beside SEND / INVITE at " << bottom;
}

// Runs the tests written with TEST_P once per language; the TEST_F ones above keep the default
// English.
INSTANTIATE_TEST_SUITE_P(Languages, GiftsWindowCaptions, ::testing::Values("en", "ru"));

} // namespace
} // namespace internetServices::social
