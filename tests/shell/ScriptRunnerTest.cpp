/*
 * Plays parsed scripts against a fake program that logs the calls it gets, then compares the log,
 * the frame count or the failure message. The runner takes the commands in order, hands input to
 * the target's queue methods and runs frames so that the program can act on it. Failures come back
 * as a ScriptError naming the file and the line of the command. Fields of the fake make it quit,
 * fail or report problems, and have to be set before the script runs.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/shell/ScriptError.h"
#include "platform/shell/ScriptParser.h"
#include "platform/shell/ScriptRunner.h"
#include "platform/shell/ScriptTarget.h"

using namespace platform;

namespace {

// A program that writes down what the driver does to it. Layout maps to the stage at half size.
class FakeProgram : public ScriptTarget {
public:
    // Grows over all runs on the same object; nothing clears it between scripts.
    std::vector<std::string> events;
    std::string screen = "menu";
    int framesUntilQuit = -1; // the program quits at the end of this frame (-1: never)
    bool failShots = false;
    bool throwInFrame = false;
    int frames = 0;

    // The names are looked up by the number of the phase, so their order has to match the
    // TouchPhase enumerators. Coordinates are cut to whole numbers, which loses nothing for the
    // points compared below.
    void queueTouch(TouchPhase phase, Point p) override {
        static const char* names[] = {"began", "moved", "stationary", "ended", "hover"};
        events.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(int(p.x)) + "," +
                         std::to_string(int(p.y)));
    }
    void queueBack() override { events.push_back("back"); }
    void queueFocus(bool active) override { events.push_back(active ? "activate" : "deactivate"); }
    void queueText(const std::string& utf8) override { events.push_back("type " + utf8); }
    void queueTextConfirm() override { events.push_back("enter"); }
    // A throwing frame is neither counted nor logged. The frame that quits is both: with
    // framesUntilQuit at 1, the first call logs its frame and returns false.
    bool runFrame() override {
        if (throwInFrame) throw std::runtime_error("the board broke");
        ++frames;
        events.push_back("frame");
        return framesUntilQuit < 0 || frames < framesUntilQuit;
    }
    void saveFrame(const std::string& path) override {
        if (failShots) throw std::runtime_error("cannot write " + path);
        events.push_back("shot " + path);
    }
    std::string currentScreenName() override { return screen; }
    // A returned text is the reason for refusing, which the runner puts after the file and line;
    // the empty return lets the script go on.
    std::string chooseSandbox(const std::string& service, const std::string& choice) override {
        if (service != "store") return "no sandbox named '" + service + "'";
        events.push_back("store " + choice);
        return {};
    }
    Point layoutToStage(Point layout) override { return {layout.x / 2, layout.y / 2}; }
    std::optional<ShotReport> checked; // what the shot checks find, when they run
    std::optional<ShotReport> checkShot() override { return checked; }
};

// The parser and the runner get the same file name, so errors from either begin with t.txt.
void run(FakeProgram& program, const std::string& script) {
    ScriptRunner(program, "t.txt").run(parseScript(script, "t.txt"));
}

// Catches only ScriptError, so a runtime_error from the fake has to be turned into one by the
// runner, or it would escape and fail the test.
std::string failureOf(FakeProgram& program, const std::string& script) {
    try {
        run(program, script);
    } catch (const ScriptError& e) {
        return e.what();
    }
    return "(no failure)";
}

using Events = std::vector<std::string>;

TEST(ScriptRunner, WaitRunsSixtyFramesASecond) {
    struct Case {
        std::string seconds;
        int frames;
    };
    // Seconds times 60, rounded to the nearest frame: 0.01 gives 0.6 and so 1 frame, 0.008 gives
    // 0.48 and so none.
    for (const Case& c : {Case{"0", 0}, Case{"0.5", 30}, Case{"1", 60}, Case{"0.01", 1}, Case{"0.008", 0},
                          Case{"2.25", 135}}) {
        FakeProgram program;
        run(program, "wait " + c.seconds);
        EXPECT_EQ(program.frames, c.frames) << "wait " << c.seconds;
    }
}

TEST(ScriptRunner, TapBeginsAndEndsAFrameApartOnTheMappedPoint) {
    FakeProgram program;
    run(program, "tap 540 960");
    EXPECT_EQ(program.events, (Events{"began 270,480", "frame", "ended 270,480", "frame"}));
}

TEST(ScriptRunner, DragMovesThroughEveryPointOverAFewFrames) {
    FakeProgram program;
    run(program, "drag 0 0 80 0 80 160");
    // At half size the points are (0, 0), (40, 0) and (40, 80). Each leg takes four moves whatever
    // its length, so x goes up by 10 and then y by 20, one frame for each move.
    Events expected = {"began 0,0", "frame"};
    for (int x : {10, 20, 30, 40}) expected.insert(expected.end(), {"moved " + std::to_string(x) + ",0", "frame"});
    for (int y : {20, 40, 60, 80}) expected.insert(expected.end(), {"moved 40," + std::to_string(y), "frame"});
    expected.insert(expected.end(), {"ended 40,80", "frame"});
    EXPECT_EQ(program.events, expected);
}

TEST(ScriptRunner, HoldKeepsTheFingerDownUntilReleaseEndsItWhereItRests) {
    FakeProgram program;
    // The shot takes no frame, and the wait of 0.02 s comes to 1.2, rounded to one. Release gives
    // no point of its own: the touch ends at (40, 0), where the hold left it.
    run(program, "hold 0 0 80 0\nshot held.png\nwait 0.02\nrelease");
    Events expected = {"began 0,0", "frame"};
    for (int x : {10, 20, 30, 40}) expected.insert(expected.end(), {"moved " + std::to_string(x) + ",0", "frame"});
    expected.insert(expected.end(), {"shot held.png", "frame", "ended 40,0", "frame"});
    EXPECT_EQ(program.events, expected);

    FakeProgram alone;
    EXPECT_EQ(failureOf(alone, "hold 2 2\nrelease\nrelease"), "t.txt:3: release: no finger is held (hold first)");
    // A drag lifts its own finger at the end, leaving nothing to release.
    EXPECT_EQ(failureOf(alone, "drag 0 0 2 2\nrelease"), "t.txt:2: release: no finger is held (hold first)");
}

TEST(ScriptRunner, BackFocusShotAndQuit) {
    FakeProgram program;
    run(program, "back\ndeactivate\nactivate\nshot a.png\nquit\nback\n");
    EXPECT_EQ(program.events, (Events{"back", "frame", "deactivate", "frame", "activate", "frame",
                                      "shot a.png"})); // nothing after quit
}

TEST(ScriptRunner, EachShotWritesALineForEveryProblemItsChecksFind) {
    FakeProgram program;
    std::ostringstream report;
    // Built here instead of through run(), which passes no stream for the report.
    ScriptRunner(program, "t.txt", report).run(parseScript("shot a.png\n", "t.txt"));
    EXPECT_EQ(report.str(), "") << "no line without the checks";
    program.checked = ShotReport{12, {"outside image 'x' covers x 1000..1100 y 0..10 of a 1080 x 1920 screen",
                                      "missing picture 'y'"}};
    // The stream is still empty from the first run, so the text below comes from these two shots
    // alone. Both get the same report: one line for each problem, then a line with the totals.
    ScriptRunner(program, "t.txt", report).run(parseScript("shot a.png\nshot b.png\n", "t.txt"));
    EXPECT_EQ(report.str(), "check: a.png: outside image 'x' covers x 1000..1100 y 0..10 of a 1080 x 1920 screen\n"
                            "check: a.png: missing picture 'y'\n"
                            "checked: a.png: 12 drawn parts, 2 problems\n"
                            "check: b.png: outside image 'x' covers x 1000..1100 y 0..10 of a 1080 x 1920 screen\n"
                            "check: b.png: missing picture 'y'\n"
                            "checked: b.png: 12 drawn parts, 2 problems\n");
}

TEST(ScriptRunner, TypedTextAndTheConfirmKeyTakeAFrameEach) {
    FakeProgram program;
    run(program, "type 45\nenter\n");
    EXPECT_EQ(program.events, (Events{"type 45", "frame", "enter", "frame"}));
}

TEST(ScriptRunner, ExpectScreenPassesOrFailsWithTheLine) {
    FakeProgram program;
    run(program, "expect-screen menu");
    EXPECT_EQ(failureOf(program, "wait 0.1\n\nexpect-screen map\nback"),
              "t.txt:3: expect-screen: the screen is 'menu', not 'map'");
    EXPECT_EQ(program.events.back(), "frame"); // the back after the failure never ran
}

TEST(ScriptRunner, SandboxChoicesReachTheProgramOrFailWithTheLine) {
    FakeProgram program;
    run(program, "sandbox store cancel\n");
    // Choosing a sandbox runs no frame, unlike typed text or the back key.
    EXPECT_EQ(program.events, Events{"store cancel"});
    EXPECT_EQ(failureOf(program, "wait 0\nsandbox weather rain\n"), "t.txt:2: sandbox: no sandbox named 'weather'");
    // This one is refused by the parser for its missing argument, before the runner starts.
    EXPECT_EQ(failureOf(program, "sandbox store\n"),
              "t.txt:1: sandbox takes 2 arguments, got 1 (usage: sandbox SERVICE CHOICE)");
}

TEST(ScriptRunner, FailuresOfTheProgramNameTheLine) {
    FakeProgram shots;
    shots.failShots = true;
    // A failed shot is reported under its own verb, whereas an exception out of a frame, as below,
    // is reported as the program failing, whichever command ran the frame.
    EXPECT_EQ(failureOf(shots, "wait 0\nshot /nowhere/a.png"), "t.txt:2: shot: cannot write /nowhere/a.png");

    FakeProgram broken;
    broken.throwInFrame = true;
    EXPECT_EQ(failureOf(broken, "# start\ntap 1 1"), "t.txt:2: the program failed: the board broke");
}

TEST(ScriptRunner, AProgramThatQuitsEndsTheScript) {
    // Quitting during the last command is a normal end.
    FakeProgram last;
    // The program quits in the one frame that back runs, with no command left after it.
    last.framesUntilQuit = 1;
    run(last, "back");
    EXPECT_EQ(last.frames, 1);

    // Quitting with commands left fails at the first one not run, and runs no more frames.
    FakeProgram early;
    early.framesUntilQuit = 10;
    EXPECT_EQ(failureOf(early, "wait 1\n# then\nexpect-screen menu"), "t.txt:3: the program quit before this command");
    EXPECT_EQ(early.frames, 10);
}

} // namespace
