#pragma once

// The program's main loop: it opens SDL and the window (or an offscreen surface when headless),
// owns the runtime services, the stage and the frame clock, and runs frames in a fixed order:
//   1. SDL events: mouse -> the one touch stream, the back key, focus (activate/deactivate and
//      frame rate 1/60), resize, quit; then any scripted input;
//   2. the clock moves on (real time, or 1/60 s of virtual time);
//   3. due timers fire;  4. HTTP transfers report;  5. the frame juggler advances;
//   6. the stage's enter-frame handlers run;  7. the stage is drawn and shown (headless: only when a
//      frame is saved, since nobody sees the others).
// The sound device opens as the second frame starts: the first frame is shown without waiting
// for the mixer.
// Real-time runs are paced at the frame rate; scripted runs go as fast as they can, except that
// while an HTTP request is in flight a frame waits up to 16 ms of real time for its answer.
//
// The game plugs in through GameHooks; the shell knows nothing of it.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/shell/LaunchOptions.h"

namespace platform {

class Clock;
class Device;
class GameHooks;
class Http;
class Juggler;
class Log;
class Random;
class SoundPlayer;
class Stage;
class Storage;
class TexturePixels;
class TimerQueue;
struct Settings;

class Application {
public:
    // Starts SDL, opens the output and every service. Throws std::runtime_error (or a
    // SettingsError) with a message for the user when any of them cannot start. A game given
    // here hears onLaunch before the output opens (run() takes it again).
    explicit Application(LaunchOptions options, GameHooks* launching = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Starts the game, then runs frames until quit() (or the window closes), or runs the
    // launch script to its end. Returns the exit status (0). Throws ScriptError when the
    // script cannot be read, does not parse or fails.
    int run(GameHooks& game);

    // Runs one frame now; false once the program has quit. run() calls it; so can tests.
    bool runFrame();
    // Frames run so far.
    uint64_t frameCount() const;

    // Ends the loop after the current frame.
    void quit();
    bool hasQuit() const;

    // 60 while active, 1 while in the background; the game may set its own.
    void setFrameRate(int framesPerSecond);
    int frameRate() const;
    bool isActive() const;

    // Reports a touch that is down and did not move as Stationary once a frame (off by default).
    void setReportsStationaryTouches(bool report);

    // Draws the current frame and writes it as PNG. Throws std::runtime_error on failure.
    void saveFrame(const std::string& path);
    // Hands a loaded picture to the output's renderer before it is first drawn (Painter::prepare).
    void prepareTexture(const TexturePixels& pixels);
    // Takes a picture the screen no longer shows out of the output's renderer (Painter::evict).
    void evictTexture(const TexturePixels& pixels);

    const LaunchOptions& options() const;
    Clock& clock();
    TimerQueue& timers();
    // The frame clock: every tween and clip of the display runs on it.
    Juggler& juggler();
    const std::shared_ptr<Juggler>& frameJuggler() const;
    Stage& stage();
    const std::shared_ptr<Stage>& stagePointer() const;
    Device& device();
    Log& log();
    Storage& storage();
    const Settings& settings() const;
    Http& http();
    SoundPlayer& sound();
    // Whether the sound device is open: it opens as the second frame starts, after the first
    // frame has been shown, or at the first sound the game loads, plays or sets before that.
    bool isSoundOpen() const;
    // Seeded by --seed; a scripted run without a seed uses 0, so it repeats exactly.
    Random& random();
    uint64_t randomSeed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
