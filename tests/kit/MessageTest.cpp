// Toasts, questions and the credits panel: their lifecycle on the one panel, the back key at
// every moment, windows opened over a message, and the order messages take the panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "support/CaptionFit.h"
#include "support/TextFaces.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/GUI_Window.h"
#include "gui/MessageQueue.h"
#include "gui/PanelLook.h"

#include <functional>

using gui::MessageKind;
using gui::MessageQueue;
using gui::WIN_Message;
using kit_test::KitWorld;

namespace {

// Sets only the kind and the text, which is enough for the queue rules; the other fields keep
// their defaults.
gui::MessageRequest request(MessageKind kind, std::string text) {
    gui::MessageRequest r;
    r.kind = kind;
    r.text = std::move(text);
    return r;
}

// Opens messages in a headless world and counts two things: runs of the map's own close operation
// and reports that the board is back. Tests set curScreen first, since that is the name a message
// has to restore.
class MessageTest : public ::testing::Test {
protected:
    // The language code is a parameter so that QuestionCaptions can run the same set-up in each
    // language. Both callbacks capture this and write to counters of the same object.
    explicit MessageTest(const std::string& languageCode = "en") : world(languageCode) {
        world.native.setCloseOperation("map", [this] { mapClosed++; });
        messages().onBoardRestored = [this] { restored++; };
    }

    WIN_Message& messages() { return world.gui->messages; }
    const std::string& screen() { return world.native.curScreen; }
    float panelY() { return messages().messageSpr()->y(); }
    bool panelOnStage() { return messages().messageSpr()->stage() != nullptr; }
    // Calls the button's handler directly, so neither the panel's position nor a locked stage
    // matters. A missing button ends only this helper; the calling test goes on.
    void answer(const char* which) {
        auto button = std::dynamic_pointer_cast<gui::GUI_Button>(messages().messageSpr()->getChildByName(which));
        ASSERT_TRUE(button);
        button->handler();
    }
    // Waits until any message has closed and the panel is free again.
    void settle() { world.step(3.0); }

    KitWorld world;
    int mapClosed = 0;
    int restored = 0;
};

// Toasts, questions and the credits stand on the game's cream panel with its border and shadow, not
// on a flat rectangle; toasts and questions speak in the title font's deep blue, the credits in
// dark grey body text.
TEST_F(MessageTest, EveryMessageStandsOnTheCreamPanelWithTextsThatReadOnIt) {
    // Each case opens one kind of message through a stored call, so the same panel checks run on
    // all three.
    struct Case {
        std::function<void()> open;
        const char* font;
        std::uint32_t color;
    };
    const Case cases[] = {
        // A toast's and a question's message: the body face in the title blue.
        {[this] { messages().show("A TOAST"); }, gui::GUI_Text::kBodyFont, gui::PanelLook::kTitleText},
        {[this] { messages().showQuestion("A QUESTION?", nullptr, nullptr); }, gui::GUI_Text::kBodyFont,
         gui::PanelLook::kTitleText},
        {[this] { messages().showLicense(); }, gui::GUI_Text::kBodyFont, gui::PanelLook::kBodyText},
    };
    for (const Case& c : cases) {
        c.open();
        const auto& panel = messages().messageSpr();
        // The background is a child sprite named "panel" inside the message sprite, and it holds
        // the named "body" and "shadow" that are looked up next.
        auto look = std::dynamic_pointer_cast<platform::Sprite>(panel->getChildByName("panel"));
        ASSERT_TRUE(look);
        auto body = std::dynamic_pointer_cast<gui::GUI_Quad>(look->getChildByName("body"));
        ASSERT_TRUE(body);
        EXPECT_EQ(body->bodyColor(), gui::PanelLook::kBody);
        EXPECT_EQ(body->panelWidth(), int(WIN_Message::kPanelWidth));
        EXPECT_TRUE(look->getChildByName("shadow"));
        int texts = 0;
        for (int i = 0; i < panel->numChildren(); ++i) {
            // Only direct children are looked at. The captions of a question's answers sit inside
            // their buttons, so they are not counted and the total stays 1 for every kind.
            auto text = std::dynamic_pointer_cast<gui::GUI_Text>(panel->getChildAt(i));
            if (!text) continue;
            ++texts;
            EXPECT_EQ(text->fontName(), c.font);
            EXPECT_EQ(text->color(), c.color);
        }
        EXPECT_EQ(texts, 1);
        messages().close();
        // The panel has to be free before the next case opens. While one message is up, another is
        // dropped or made to wait.
        settle();
    }
}

TEST_F(MessageTest, AToastSlidesUpStaysTwoSecondsAndRestoresTheScreen) {
    world.native.curScreen = "map";
    messages().show("NO INTERNET CONNECTION");
    EXPECT_EQ(screen(), "message");
    EXPECT_EQ(messages().bubble(), "map");
    EXPECT_TRUE(messages().isOpened());
    // Touches are locked while the panel slides and freed once it stands, so the lock count must
    // be back at 0 by the end.
    EXPECT_TRUE(world.stage->isLocked());
    world.step(0.5);
    EXPECT_EQ(messages().phase(), WIN_Message::Phase::Shown);
    // A toast rises 225 units from the bottom edge, to y 1695.
    EXPECT_FLOAT_EQ(panelY(), 1920.0f - 225.0f);
    EXPECT_FALSE(world.stage->isLocked());
    world.step(1.9);
    EXPECT_EQ(screen(), "message");
    world.step(0.2);
    // The screen name comes back as soon as closing begins, while the panel is still sliding down.
    EXPECT_EQ(screen(), "map");
    EXPECT_EQ(messages().phase(), WIN_Message::Phase::Closing);
    world.step(0.5);
    EXPECT_EQ(messages().phase(), WIN_Message::Phase::Idle);
    EXPECT_FALSE(messages().isOpened());
    EXPECT_FALSE(panelOnStage());
    EXPECT_EQ(world.stage->lockCount(), 0);
    // Closing the toast must not run the close operation of the screen beneath it.
    EXPECT_EQ(mapClosed, 0);
}

// The back key at every moment of a toast's life closes it once, and nothing closes it again.
TEST_F(MessageTest, TheBackKeyAtAnyMomentClosesAToastExactlyOnce) {
    // The first three moments fall within the slide and 0.5 at its end; the rest fall in the
    // standing time. At 60 frames a second, 2.49 s rounds to 149 frames, one short of the 150 at
    // which the toast would close itself.
    const double moments[] = {0.0, 0.25, 0.49, 0.5, 0.52, 1.5, 2.45, 2.49};
    for (double at : moments) {
        // A new world for each moment keeps timers, locks and counts from carrying over.
        KitWorld w;
        int boardChecks = 0;
        int levelRows = 0;
        w.native.setCloseOperation("level", [&levelRows] { levelRows++; });
        w.gui->messages.onBoardRestored = [&boardChecks] { boardChecks++; };
        w.native.curScreen = "level";
        w.gui->messages.show("YOUR PETS ARE FULL OF ENERGY");
        w.step(at);
        w.native.onBackKey();
        EXPECT_EQ(w.native.curScreen, "level") << "back key at " << at;
        // The timer must go with the early close, or it would later close whatever message is on
        // the panel by then.
        EXPECT_FALSE(w.gui->messages.timerPending()) << "back key at " << at;
        // Waits well beyond the toast's own time, so a second close would show as a second board
        // check.
        w.step(5.0);
        EXPECT_EQ(boardChecks, 1) << "back key at " << at;
        EXPECT_EQ(levelRows, 0) << "back key at " << at;
        EXPECT_EQ(w.gui->messages.phase(), WIN_Message::Phase::Idle) << "back key at " << at;
        EXPECT_FLOAT_EQ(w.gui->messages.messageSpr()->y(), 1920.0f) << "back key at " << at;
        EXPECT_EQ(w.stage->lockCount(), 0) << "back key at " << at;
        EXPECT_EQ(w.native.curScreen, "level") << "back key at " << at;
    }
}

// Closes twice in a row and once more 0.1 s into the slide down. Only the first call may report
// the board back and take a lock, so restored ends at 1 and the lock count at 0.
TEST_F(MessageTest, ClosingIsIdempotent) {
    world.native.curScreen = "level";
    messages().show("X");
    world.step(0.6);
    messages().close();
    messages().close();
    world.step(0.1);
    messages().close();
    settle();
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(world.stage->lockCount(), 0);
}

// The toast noted "map" as the name to restore, but the shop has since become the current screen.
// When the toast's time runs out during settle, it must leave "shop" in place.
TEST_F(MessageTest, AWindowOpenedOverAToastKeepsItsScreenName) {
    world.native.curScreen = "map";
    messages().show("YOU HAVE RUN OUT OF KEYS");
    world.step(0.6);
    auto shop = std::make_shared<gui::GUI_Window>(*world.gui, 900, 1600, "SHOP", "up", "shop");
    shop->open();
    world.step(0.6);
    EXPECT_EQ(screen(), "shop");
    settle();
    EXPECT_EQ(messages().phase(), WIN_Message::Phase::Idle);
    EXPECT_EQ(screen(), "shop");
}

TEST_F(MessageTest, ASecondToastWhileOneIsShownIsDropped) {
    world.native.curScreen = "map";
    messages().show("first");
    messages().show("second");
    EXPECT_EQ(messages().waitingCount(), 0u);
    // Three seconds are just the first toast's life. Had the second been queued, it would now be
    // on the panel and the phase would not be idle.
    world.step(3.0);
    EXPECT_EQ(messages().phase(), WIN_Message::Phase::Idle);
    EXPECT_EQ(screen(), "map");
}

// Covers what sets a question apart from a toast: it has its own screen name, does not count as
// opened, has no time limit and is deaf to the back key.
TEST_F(MessageTest, AQuestionStaysUntilAnsweredAndIgnoresTheBackKey) {
    world.native.curScreen = "level";
    std::vector<std::string> seen;
    // The callback stores the screen name it sees when it runs, which shows what had already been
    // restored by then.
    messages().showQuestion(
        "DO YOU REALLY WANT TO LEAVE THIS LEVEL?", [&] { seen.push_back("yes in " + screen()); }, nullptr);
    EXPECT_EQ(screen(), "question");
    EXPECT_FALSE(messages().isOpened());
    world.step(0.5);
    // A question rises 400 units, to y 1520.
    EXPECT_FLOAT_EQ(panelY(), 1920.0f - 400.0f);
    EXPECT_FALSE(world.stage->isLocked());
    world.native.onBackKey();
    // Ten seconds is far beyond a toast's two, so a timer started by mistake would have closed the
    // question.
    world.step(10.0);
    EXPECT_EQ(screen(), "question");
    EXPECT_EQ(messages().phase(), WIN_Message::Phase::Shown);

    answer("yes");
    // The answer runs after closing has begun, with the screen name already restored.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "yes in level");
    EXPECT_EQ(restored, 1);
    settle();
    EXPECT_EQ(messages().phase(), WIN_Message::Phase::Idle);
}

// The buttons work even when both callbacks are null: the answer closes the panel and no callback
// is called.
TEST_F(MessageTest, AQuestionWithoutAnAnswerOnlyCloses) {
    world.native.curScreen = "level";
    messages().showQuestion("Q", nullptr, nullptr);
    world.step(0.6);
    answer("no");
    EXPECT_EQ(screen(), "level");
    settle();
    EXPECT_FALSE(panelOnStage());
}

// No captions are passed, so both buttons fall back to the words of the current language, English
// here.
TEST_F(MessageTest, EmptyCaptionsBecomeYesAndNo) {
    messages().showQuestion("Q", nullptr, nullptr);
    auto yes = std::dynamic_pointer_cast<gui::GUI_Button>(messages().messageSpr()->getChildByName("yes"));
    auto no = std::dynamic_pointer_cast<gui::GUI_Button>(messages().messageSpr()->getChildByName("no"));
    ASSERT_TRUE(yes && no && yes->tf() && no->tf());
    EXPECT_EQ(yes->tf()->text(), "YES");
    EXPECT_EQ(no->tf()->text(), "NO");
}

// The toast closes at 0.6 + 1.9 = 2.5 s and has slid away by 3.0 s, so the waiting question is up
// when it is checked at 3.1 s.
TEST_F(MessageTest, AQuestionAskedDuringAToastWaitsAndTheFirstScreenComesBack) {
    world.native.curScreen = "map";
    bool answered = false;
    messages().show("toast");
    world.step(0.6);
    messages().showQuestion("question", [&answered] { answered = true; }, nullptr);
    EXPECT_EQ(messages().waitingCount(), 1u);
    EXPECT_EQ(messages().shownKind(), MessageKind::Toast);
    world.step(1.9); // the toast's own time runs out and it slides down
    world.step(0.6);
    EXPECT_EQ(messages().shownKind(), MessageKind::Question);
    EXPECT_EQ(screen(), "question");
    // The question must remember "map", not the toast's own "message", or its answer would bring
    // back the name of a message already gone.
    EXPECT_EQ(messages().bubble(), "map");
    world.step(20.0); // no timer takes the question away
    EXPECT_EQ(messages().shownKind(), MessageKind::Question);
    answer("yes");
    EXPECT_TRUE(answered);
    EXPECT_EQ(screen(), "map");
}

// The reverse order: the toast is kept, not dropped, because the panel holds a question. Its own
// time starts only after the answer, however long that takes.
TEST_F(MessageTest, AToastDuringAQuestionWaitsForTheAnswer) {
    world.native.curScreen = "map";
    messages().showQuestion("question", nullptr, nullptr);
    world.step(0.6);
    messages().show("toast");
    world.step(5.0);
    EXPECT_EQ(messages().shownKind(), MessageKind::Question);
    answer("no");
    // The question needs 0.5 s to slide away, after which the toast takes the panel by itself.
    world.step(0.6);
    EXPECT_EQ(messages().shownKind(), MessageKind::Toast);
    EXPECT_EQ(screen(), "message");
    EXPECT_EQ(messages().bubble(), "map");
    settle();
    EXPECT_EQ(screen(), "map");
}

TEST_F(MessageTest, TheCreditsPanelClosesOnATouchOrAfterThirtySeconds) {
    world.native.curScreen = "settings";
    messages().showLicense();
    EXPECT_EQ(screen(), "message");
    // This toast is refused for good. The count of 0 waiting messages further down confirms that
    // it was not queued.
    messages().show("dropped while the credits are shown");
    world.step(0.6);
    // The credits rise 900 units, so the panel's top edge stands at y 1020.
    EXPECT_FLOAT_EQ(panelY(), 1920.0f - 900.0f);
    // A touch that moves far but ends on the panel still closes it.
    world.tap(540.0f, 1100.0f, 0.0f, 300.0f);
    EXPECT_EQ(messages().phase(), WIN_Message::Phase::Closing);
    EXPECT_EQ(screen(), "settings");
    settle();
    EXPECT_EQ(messages().waitingCount(), 0u);
    EXPECT_EQ(messages().phase(), WIN_Message::Phase::Idle);

    messages().showLicense();
    // The 30 seconds start when the slide ends, so closing is due at 30.5 s. The checks fall at
    // 30.4 and 30.6 s.
    world.step(0.5 + 29.9);
    EXPECT_EQ(messages().phase(), WIN_Message::Phase::Shown);
    world.step(0.2);
    EXPECT_EQ(messages().phase(), WIN_Message::Phase::Closing);
}

// Every library the program links (the display, sound, network, archive, crypto, XML, picture
// and JSON ones) is named with its licence in the credits.
TEST(CreditsText, NamesEveryLinkedLibraryWithItsLicence) {
    const std::string& text = WIN_Message::licenseText();
    // The blank after "SDL2" matters: without it, "SDL2_mixer" alone would satisfy the search.
    for (const char* library : {"SDL2 ", "SDL2_mixer", "OpenSSL", "libcurl", "libzip", "zlib", "tinyxml2", "stb",
                                "JSON for Modern C++"}) {
        EXPECT_NE(text.find(library), std::string::npos) << library;
    }
}

TEST(MessageQueueRule, WhoWaitsAndWhoIsDropped) {
    using A = MessageQueue::Admission;
    // An empty onShow stands for a free panel, and waiting lists what is already queued when the
    // new message is offered.
    struct Case {
        const char* what;
        std::optional<MessageKind> onShow;
        std::vector<MessageKind> waiting;
        MessageKind offered;
        A expected;
    };
    const Case cases[] = {
        {"free panel", std::nullopt, {}, MessageKind::Toast, A::ShowNow},
        {"toast over toast", MessageKind::Toast, {}, MessageKind::Toast, A::Dropped},
        {"toast over credits", MessageKind::License, {}, MessageKind::Toast, A::Dropped},
        {"credits over toast", MessageKind::Toast, {}, MessageKind::License, A::Dropped},
        {"toast over question", MessageKind::Question, {}, MessageKind::Toast, A::Waiting},
        {"second waiting toast", MessageKind::Question, {MessageKind::Toast}, MessageKind::Toast, A::Dropped},
        {"question over toast", MessageKind::Toast, {}, MessageKind::Question, A::Waiting},
        {"question over question", MessageKind::Question, {}, MessageKind::Question, A::Waiting},
    };
    for (const auto& c : cases) {
        MessageQueue queue;
        // The queue is filled through offer itself. With a question said to be on show, the
        // offered messages wait, which puts them in the queue.
        for (auto kind : c.waiting) queue.offer(request(kind, "w"), MessageKind::Question);
        EXPECT_EQ(queue.offer(request(c.offered, "x"), c.onShow), c.expected) << c.what;
    }
}

// The toast is offered first but comes out last, while q1 and q2 keep the order in which they were
// offered. The loop ends when next has nothing more to give.
TEST(MessageQueueRule, QuestionsGoAheadOfToastsInTheirOwnOrder) {
    MessageQueue queue;
    queue.offer(request(MessageKind::Toast, "t"), MessageKind::Question);
    queue.offer(request(MessageKind::Question, "q1"), MessageKind::Question);
    queue.offer(request(MessageKind::Question, "q2"), MessageKind::Question);
    std::string order;
    while (auto next = queue.next()) order += next->text + " ";
    EXPECT_EQ(order, "q1 q2 t ");
}

// The question's answer buttons in both languages, measured in the baked fonts.
class QuestionCaptions : public ::testing::WithParamInterface<std::string>, public MessageTest {
protected:
    // GetParam is a static function of the parameter interface, so it can be called here while the
    // base classes are still being built.
    QuestionCaptions() : MessageTest(GetParam()) {}
};

TEST_P(QuestionCaptions, BothAnswersFitTheirButtons) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    messages().showQuestion(world.gui->kit.text("EXITLEVEL_QUESTION"), nullptr, nullptr);
    // The panel needs half a second to slide in, so it stands still when the captions are
    // measured.
    world.step(1.0);
    testsupport::expectCaptionsFit(*messages().messageSpr(), "question");
}

// The two answers of a question read as a pair: both captions take the size at which the longer fits
// its button (the win question's Russian "ЗАВЕРШИТЬ" beside "ИГРАТЬ").
TEST_P(QuestionCaptions, BothAnswersShareOneSize) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    const auto& kit = world.gui->kit;
    // The first pair differs in length and shows that the size is shared; the second is the
    // default pair of words.
    const std::vector<std::pair<std::string, std::string>> answers{
        {kit.text("PLAY"), kit.text("COMPLETE")}, {kit.text("YES"), kit.text("NO")}};
    for (const auto& [left, right] : answers) {
        // The left caption goes to the button named "yes" and the right one to "no", whatever the
        // words say.
        messages().showQuestion(kit.text("WIN_MESSAGE"), nullptr, nullptr, left, right);
        world.step(1.0);
        std::vector<float> sizes;
        for (const char* name : {"yes", "no"}) {
            auto button = std::dynamic_pointer_cast<gui::GUI_Button>(messages().messageSpr()->getChildByName(name));
            // The layout is read through a pointer below, so each link of the chain is checked
            // first.
            ASSERT_TRUE(button && button->tf() && button->tf()->layout()) << name;
            // Equal sizes alone would also pass for two captions that both overflow, so the fit is
            // checked as well.
            EXPECT_TRUE(button->tf()->layout()->fits) << button->tf()->text();
            sizes.push_back(button->tf()->layout()->size);
        }
        EXPECT_EQ(sizes[0], sizes[1]) << left << " / " << right;
        // A question stays until it is closed, and the next one would only wait behind it instead
        // of being measured.
        messages().close();
        world.step(1.0);
    }
}

// A message's lines keep the room a window's lines keep from its sides, clear of the panel's border.
TEST_P(QuestionCaptions, MessageLinesKeepClearOfThePanelsSides) {
    if (!world.loadBakedAssets()) GTEST_SKIP() << "the baked assets are not in the build tree";
    const auto& kit = world.gui->kit;
    for (const char* key : {"EXITLEVEL_QUESTION", "SYNS_QUESTION", "WIN_MESSAGE"}) {
        messages().showQuestion(kit.text(key), nullptr, nullptr);
        world.step(1.0);
        testsupport::expectLettersInsideWindow(*messages().messageSpr(), nullptr, 900.0f, key);
        messages().close();
        world.step(1.0);
    }
    // These texts are shown as toasts. One second in, a toast has finished its slide and still has
    // 1.5 s before it closes, so it is standing when measured.
    for (const char* key : {"CURRENTLOCATION_ERROR", "SYNS_ERROR"}) {
        messages().show(kit.text(key));
        world.step(1.0);
        testsupport::expectLettersInsideWindow(*messages().messageSpr(), nullptr, 900.0f, key);
        messages().close();
        world.step(1.0);
    }
}

// A message's sentence in mixed case reads in the body face: the title face's Russian lower case
// misreads ("Играйте до конца или завершите..." with "т" like "m").
TEST_P(QuestionCaptions, AMessagesSentenceIsSetInTheBodyFace) {
    const auto& kit = world.gui->kit;
    messages().showQuestion(kit.text("WIN_MESSAGE"), nullptr, nullptr, kit.text("PLAY"), kit.text("COMPLETE"));
    world.step(1.0);
    // The helper returns how many texts it found to check, which the Russian run needs below.
    const int seen = testsupport::expectCyrillicLowerCaseInTheBodyFace(*messages().messageSpr(), "win question");
    if (GetParam() == "ru") {
        // Without this, the Russian run would also pass if no lower case text had been found. In
        // English there is no Cyrillic to find, so nothing is asked.
        EXPECT_GT(seen, 0) << "the Russian win question has a sentence in lower case";
    }
}

// Runs every QuestionCaptions test once in each language, so a caption that fits in English is
// also tried in Russian.
INSTANTIATE_TEST_SUITE_P(Languages, QuestionCaptions, ::testing::Values("en", "ru"));

} // namespace
