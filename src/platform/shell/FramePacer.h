#pragma once

// Keeps real-time frames at the current frame rate: each frame gets a deadline one period after
// the previous one, and the loop sleeps until it. A frame that runs late does not make the next
// ones hurry to catch up: once the loop is a whole period behind, the schedule restarts from now.
//
// Plain arithmetic on seconds; the shell reads the time and does the sleeping.

namespace platform {

class FramePacer {
public:
    explicit FramePacer(int framesPerSecond = 60) { setFrameRate(framesPerSecond); }

    // Rates below 1 count as 1. A new rate applies from the next frame on.
    void setFrameRate(int framesPerSecond);
    int frameRate() const { return rate_; }
    double period() const { return 1.0 / rate_; }

    // Called when a frame has ended, at time `now` (seconds on any steady scale): how long to
    // sleep before the next frame starts.
    double delayBeforeNextFrame(double now);

private:
    int rate_ = 60;
    double nextStart_ = 0.0; // when the frame after the coming one starts, once scheduled
    bool started_ = false;
};

} // namespace platform
