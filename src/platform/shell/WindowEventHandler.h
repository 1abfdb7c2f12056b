#pragma once

// What the window's own events do to the program, apart from input: gaining and losing the
// focus activates and deactivates it (frame rate 60 or 1, a touch under way ends, the game is
// told), and a new drawable size goes to the stage, the device facts and the game. Each is
// passed on only when something changed, since SDL repeats itself (focus events come twice on
// some window managers, a resize may not change the pixel size).
//
// Plain logic with no SDL, so the rules are testable without a window.

namespace platform {

class Device;
class FramePacer;
class GameHooks;
class Stage;
class TouchStream;

class WindowEventHandler {
public:
    static constexpr int kActiveFrameRate = 60;
    static constexpr int kInactiveFrameRate = 1;

    WindowEventHandler(Stage& stage, Device& device, FramePacer& pacer, TouchStream& touches)
        : stage_(stage), device_(device), pacer_(pacer), touches_(touches) {}

    // The game to tell, or null before it starts.
    void setGame(GameHooks* game) { game_ = game; }

    void focusChanged(bool active);
    bool isActive() const { return active_; }

    // The drawable size in pixels; sizes below 1 are ignored (a minimised window).
    void resized(int width, int height);

private:
    Stage& stage_;
    Device& device_;
    FramePacer& pacer_;
    TouchStream& touches_;
    GameHooks* game_ = nullptr;
    bool active_ = true;
};

} // namespace platform
