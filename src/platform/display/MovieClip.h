#pragma once

// An image that plays a list of frames (textures) at a frame rate, driven by a juggler (it is
// Animatable). Plays forward or backward, once or looping, and calls a handler when a given
// frame is reached and when a pass completes. The geometry keeps the first frame's size.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/animation/Animatable.h"
#include "platform/display/Image.h"

namespace platform {

class MovieClip : public Image, public Animatable {
public:
    using FrameHandler = std::function<void()>;

    // `frames` must not be empty (std::invalid_argument); fps <= 0 is taken as 1.
    MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps = 12.0f);

    int numFrames() const { return static_cast<int>(frames_.size()); }
    int currentFrame() const { return current_; }
    // Shows a frame (clamped into range) without firing its handler; playback goes on from it.
    void gotoFrame(int frame);
    float fps() const { return fps_; }
    void setFps(float fps);
    bool loop() const { return loop_; }
    void setLoop(bool value) { loop_ = value; }
    // Backward play runs from the last frame towards the first.
    bool reversed() const { return reversed_; }
    void setReversed(bool value) { reversed_ = value; }

    // Starts or resumes. After a finished pass (not looping) it starts again from the first frame
    // of the current direction.
    void play();
    // Holds on the current frame.
    void pause();
    // Holds and goes back to the first frame of the current direction.
    void stop();
    bool isPlaying() const { return playing_; }
    // True when a pass without loop has reached its end.
    bool isComplete() const { return complete_; }

    // Called when playback shows `frame` (also the frame playback starts on). One per frame.
    void setFrameHandler(int frame, FrameHandler handler);
    // Called at the end of every pass (each loop, or once without loop).
    void setCompleteHandler(FrameHandler handler) { onComplete_ = std::move(handler); }

    void advanceTime(double seconds) override;
    void dispose() override;

private:
    int firstFrame() const { return reversed_ ? numFrames() - 1 : 0; }
    int lastFrame() const { return reversed_ ? 0 : numFrames() - 1; }
    void show(int frame);
    void fireFrame(int frame);

    std::vector<std::shared_ptr<Texture>> frames_;
    float fps_;
    int current_ = 0;
    double elapsed_ = 0.0; // time spent on the current frame
    bool loop_ = true;
    bool reversed_ = false;
    bool playing_ = false;
    bool complete_ = false;
    bool enterPending_ = false; // the frame playback starts on has not fired yet
    std::map<int, FrameHandler> frameHandlers_;
    FrameHandler onComplete_;
};

} // namespace platform
