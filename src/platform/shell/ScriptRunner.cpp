/*
 * Plays parsed script commands against a ScriptTarget, one after another. Input commands queue an
 * event on the target and run a frame; waits only run frames; shots, screen checks and sandbox
 * choices act between frames. A false result travels up from runFrame to mean that the program
 * quit, while a failed command throws a ScriptError with its line. The held finger is the state
 * that links a hold to a later release.
 */
#include "platform/shell/ScriptRunner.h"

#include <cmath>
#include <stdexcept>

#include "platform/shell/ScriptError.h"
#include "platform/shell/ScriptTarget.h"

namespace platform {

// Rounds to the nearest frame, so a wait shorter than half a frame runs none.
long ScriptRunner::framesFor(double seconds) { return std::lround(seconds * kFramesPerSecond); }

void ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const ScriptCommand& command = commands[i];
        if (command.verb == ScriptVerb::Quit) return;
        if (!executeAt(command)) {
            // The program quitting is a normal end after the last command, but an error while
            // commands are still waiting; the message points at the first one that did not run.
            if (i + 1 < commands.size())
                throw ScriptError::at(fileName_, commands[i + 1].line, "the program quit before this command");
            return;
        }
    }
}

bool ScriptRunner::executeAt(const ScriptCommand& command) {
    try {
        return execute(command);
    } catch (const ScriptError&) {
        // Already carries its file and line. This handler must stay above the next one, which
        // would catch it too and wrap it again.
        throw;
    } catch (const std::exception& e) {
        // A fault of the program itself while the command ran: say where the script was.
        throw ScriptError::at(fileName_, command.line, std::string("the program failed: ") + e.what());
    }
}

bool ScriptRunner::execute(const ScriptCommand& command) {
    switch (command.verb) {
    case ScriptVerb::Wait: return frames(framesFor(command.seconds));
    case ScriptVerb::Tap:
        // If the program quits in the first frame, && leaves out the lifting touch and its frame.
        return touch(TouchPhase::Began, command.points.front()) && touch(TouchPhase::Ended, command.points.front());
    case ScriptVerb::Drag: return drag(command.points);
    case ScriptVerb::Hold: return hold(command.points);
    case ScriptVerb::Release: return release(command);
    case ScriptVerb::Back: target_.queueBack(); return target_.runFrame();
    // No frame is run, so the shot is taken of the state the previous command left.
    case ScriptVerb::Shot: shot(command); return true;
    case ScriptVerb::ExpectScreen: expectScreen(command); return true;
    case ScriptVerb::Deactivate: target_.queueFocus(false); return target_.runFrame();
    case ScriptVerb::Activate: target_.queueFocus(true); return target_.runFrame();
    case ScriptVerb::Type: target_.queueText(command.text); return target_.runFrame();
    case ScriptVerb::Enter: target_.queueTextConfirm(); return target_.runFrame();
    case ScriptVerb::Sandbox: sandbox(command); return true;
    case ScriptVerb::Quit: return true;
    }
    return true;
}

bool ScriptRunner::frames(long count) {
    for (long i = 0; i < count; ++i) {
        if (!target_.runFrame()) return false;
    }
    return true;
}

// The point is mapped when the touch is sent, not when the drag starts, so each touch uses the
// mapping of that moment.
bool ScriptRunner::touch(TouchPhase phase, Point layout) {
    target_.queueTouch(phase, target_.layoutToStage(layout));
    return target_.runFrame();
}

bool ScriptRunner::drag(const std::vector<Point>& points) {
    return hold(points) && release(ScriptCommand{});
}

bool ScriptRunner::hold(const std::vector<Point>& points) {
    // The end of the path is kept, since that is where the finger will lift.
    held_ = points.back();
    if (!touch(TouchPhase::Began, points.front())) return false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point from = points[i - 1];
        const Point to = points[i];
        // Steps start at 1 because the segment's first point was already sent. From x 100 to 300,
        // t = 0.5 gives 200, and the last step has t = 1. A hold takes one frame plus kDragFrames
        // for each segment.
        for (int step = 1; step <= kDragFrames; ++step) {
            const float t = static_cast<float>(step) / kDragFrames;
            if (!touch(TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t})) return false;
        }
    }
    return true;
}

bool ScriptRunner::release(const ScriptCommand& command) {
    if (!held_) throw ScriptError::at(fileName_, command.line, "release: no finger is held (hold first)");
    // Copied before the reset, which clears the finger even if the program quits in the next
    // frame, so a second release fails.
    const Point at = *held_;
    held_.reset();
    return touch(TouchPhase::Ended, at);
}

void ScriptRunner::shot(const ScriptCommand& command) {
    try {
        target_.saveFrame(command.text);
    } catch (const std::exception& e) {
        throw ScriptError::at(fileName_, command.line, std::string("shot: ") + e.what());
    }
    const auto checked = target_.checkShot();
    // No result means that nothing was checked, so nothing is printed. Problems found are only
    // reported; they do not stop the script.
    if (!checked) return;
    for (const std::string& problem : checked->problems) report_ << "check: " << command.text << ": " << problem << '\n';
    report_ << "checked: " << command.text << ": " << checked->partsChecked << " drawn parts, "
            << checked->problems.size() << " problems\n";
    report_.flush();
}

void ScriptRunner::sandbox(const ScriptCommand& command) {
    // An empty answer means the choice was taken; other text is the reason it was not.
    const std::string problem = target_.chooseSandbox(command.text, command.choice);
    if (!problem.empty()) throw ScriptError::at(fileName_, command.line, "sandbox: " + problem);
}

void ScriptRunner::expectScreen(const ScriptCommand& command) {
    const std::string actual = target_.currentScreenName();
    // Compared once, without waiting, so a script must first wait long enough for the screen to
    // appear.
    if (actual != command.text)
        throw ScriptError::at(fileName_, command.line,
                              "expect-screen: the screen is '" + actual + "', not '" + command.text + "'");
}

} // namespace platform
