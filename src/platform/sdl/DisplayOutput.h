#pragma once

// Where frames go: a window with an accelerated renderer, or an offscreen surface with the
// software renderer for headless runs. Both draw the same tree through a Painter; the headless
// one draws only when a frame is saved, since nobody can see it otherwise.
//
// No SDL types here: the implementations keep them in their .cpp files.

#include <memory>
#include <string>

#include "platform/display/Geometry.h"

namespace platform {

class Log;
class Painter;

// The size of a window or offscreen surface, in window units.
struct WindowSize {
    int width = 540;
    int height = 960;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

class DisplayOutput {
public:
    virtual ~DisplayOutput() = default;

    virtual Painter& painter() = 0;
    // The drawable size in pixels: the stage's size.
    virtual void outputSize(int& width, int& height) const = 0;
    // Pointer positions come in window units; this maps them to output pixels (they differ
    // on high-density screens).
    virtual Point windowToOutput(Point window) const = 0;
    // False for offscreen output: frames are drawn only to be saved.
    virtual bool showsFrames() const = 0;
    // Shows what was drawn since the last present.
    virtual void present() = 0;
    // Writes what was drawn as PNG. Throws std::runtime_error naming the path on failure.
    virtual void savePng(const std::string& path) = 0;
};

// A resizable portrait window of the given size with an accelerated renderer (the software
// renderer when no accelerated one can be had, with a warning in the log). Throws
// std::runtime_error with SDL's reason when no window can be opened.
std::unique_ptr<DisplayOutput> openWindowOutput(WindowSize size, Log& log);
// An offscreen surface of the given size. Throws std::runtime_error on failure.
std::unique_ptr<DisplayOutput> openHeadlessOutput(WindowSize size);

} // namespace platform
