#include "platform/display/MovieClip.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

std::shared_ptr<Texture> firstOf(const std::vector<std::shared_ptr<Texture>>& frames) {
    if (frames.empty()) throw std::invalid_argument("MovieClip needs at least one frame");
    return frames.front();
}

} // namespace

MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps)
    : Image(firstOf(frames)), frames_(std::move(frames)), fps_(fps > 0 ? fps : 1.0f) {}

void MovieClip::setFps(float fps) { fps_ = fps > 0 ? fps : 1.0f; }

void MovieClip::show(int frame) {
    current_ = std::clamp(frame, 0, numFrames() - 1);
    setTexture(frames_[static_cast<std::size_t>(current_)]);
}

void MovieClip::gotoFrame(int frame) {
    show(frame);
    elapsed_ = 0.0;
    complete_ = false;
    enterPending_ = false;
}

void MovieClip::play() {
    if (playing_) return;
    if (complete_) gotoFrame(firstFrame());
    playing_ = true;
    enterPending_ = true;
}

void MovieClip::pause() { playing_ = false; }

void MovieClip::stop() {
    playing_ = false;
    gotoFrame(firstFrame());
}

void MovieClip::setFrameHandler(int frame, FrameHandler handler) {
    if (handler) frameHandlers_[frame] = std::move(handler);
    else frameHandlers_.erase(frame);
}

void MovieClip::fireFrame(int frame) {
    auto it = frameHandlers_.find(frame);
    if (it == frameHandlers_.end()) return;
    FrameHandler handler = it->second; // a copy: the handler may replace itself
    handler();
}

void MovieClip::advanceTime(double seconds) {
    if (!playing_ || seconds < 0) return;
    auto self = weak_from_this().lock(); // handlers may drop the last outside reference
    if (enterPending_) {
        enterPending_ = false;
        fireFrame(current_);
        if (!playing_) return;
    }
    const double frameTime = 1.0 / fps_;
    // Virtual time comes in steps like 1/60 s whose sums miss 1/30 s by a rounding error; the
    // tolerance keeps a 30 fps clip on exactly every second step.
    constexpr double tolerance = 1e-9;
    elapsed_ += seconds;
    while (playing_ && elapsed_ + tolerance >= frameTime) {
        if (current_ == lastFrame()) {
            if (!loop_) {
                // Hold the last frame; the pass ends once its time is up.
                elapsed_ = 0.0;
                playing_ = false;
                complete_ = true;
                if (onComplete_) {
                    FrameHandler done = onComplete_;
                    done();
                }
                return;
            }
            if (onComplete_) {
                FrameHandler done = onComplete_;
                done();
                if (!playing_) return;
            }
            elapsed_ -= frameTime;
            show(firstFrame());
        } else {
            elapsed_ -= frameTime;
            show(current_ + (reversed_ ? -1 : 1));
        }
        fireFrame(current_);
    }
}

void MovieClip::dispose() {
    frameHandlers_.clear();
    onComplete_ = nullptr;
    playing_ = false;
    frames_.erase(frames_.begin() + 1, frames_.end()); // keep one so indices stay valid
    Image::dispose();
}

} // namespace platform
