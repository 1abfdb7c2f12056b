#pragma once

// Runs parsed driver commands against the program, frame by frame on virtual time:
//   wait S     runs round(S * 60) frames
//   tap X Y    began, one frame, ended, one frame
//   drag ...   began at the first point, a frame; then for each next point kDragFrames moves
//              along the segment, a frame each; ended at the last point, a frame
//   hold ...   a drag that keeps the finger down at its last point (a shot can show it held)
//   release    the held finger ends where it is, a frame
//   back       the back key, one frame
//   shot F     renders the current frame into F (no frame passes); under --check-shots also
//              writes a line "check: F: PROBLEM" for each problem the checks find (ShotChecks.h),
//              then "checked: F: N drawn parts, M problems"
//   expect-screen N  fails unless the game's foremost screen is N
//   deactivate the program goes to the background (as when the window loses the focus), a frame
//   activate   it comes back to the front, a frame
//   quit       ends the script
// Failures throw ScriptError naming the script file and the command's line.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Touch.h"
#include "platform/shell/ScriptCommand.h"

namespace platform {

class ScriptTarget;

class ScriptRunner {
public:
    // Frames a drag takes for each segment between two of its points.
    static constexpr int kDragFrames = 4;
    static constexpr double kFramesPerSecond = 60.0;

    ScriptRunner(ScriptTarget& target, std::string fileName, std::ostream& report = std::cout)
        : target_(target), fileName_(std::move(fileName)), report_(report) {}

    // Runs every command in order, up to the end or `quit`. Stops early, without error, when
    // the program quits during the last command; a program that quits with commands left
    // fails at the first command it did not run.
    void run(const std::vector<ScriptCommand>& commands);

    // Frames `wait` runs for a number of seconds.
    static long framesFor(double seconds);

private:
    // Each returns false when the program quit during the command.
    bool executeAt(const ScriptCommand& command);
    bool execute(const ScriptCommand& command);
    bool frames(long count);
    bool touch(TouchPhase phase, Point layout);
    bool drag(const std::vector<Point>& points);
    bool hold(const std::vector<Point>& points);
    bool release(const ScriptCommand& command);
    void shot(const ScriptCommand& command);
    void expectScreen(const ScriptCommand& command);
    void sandbox(const ScriptCommand& command);

    ScriptTarget& target_;
    std::string fileName_;
    std::ostream& report_; // where the shots' check lines go
    std::optional<Point> held_; // where the finger of a `hold` rests
};

} // namespace platform
