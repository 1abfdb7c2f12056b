/*
 * Forwards audio calls to a real output that device() makes on first need. The usual order is
 * prepareAhead, isPrepared until true, then open, but any step may be left out. Nothing here is
 * locked, and the worker runs only the preparer.
 */
#include "platform/runtime/LazyAudioOutput.h"

#include <chrono>

namespace platform {

LazyAudioOutput::LazyAudioOutput(Opener opener, Preparer prepare)
    : opener_(std::move(opener)), prepare_(std::move(prepare)) {}

LazyAudioOutput::~LazyAudioOutput() {
    // Members are destroyed in reverse order, so without this wait output_ would go while the
    // worker could still be running.
    if (preparing_.valid()) preparing_.wait();
}

void LazyAudioOutput::prepareAhead() {
    // The future is only waited on, never taken with get(), so it stays valid and a second call
    // starts nothing.
    if (output_ || !prepare_ || preparing_.valid()) return;
    preparing_ = std::async(std::launch::async, prepare_);
}

bool LazyAudioOutput::isPrepared() const {
    if (!prepare_) return true;
    // The zero timeout asks without blocking. Before prepareAhead is called the answer is false.
    return preparing_.valid() && preparing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void LazyAudioOutput::open() { device(); }

AudioOutput& LazyAudioOutput::device() const {
    if (!output_) {
        // The opener does the preparation's work itself when it was never started.
        if (preparing_.valid()) preparing_.wait();
        // Falling back to the silent output keeps output_ non-null, so the opener is not tried
        // again.
        output_ = opener_ ? opener_() : nullptr;
        if (!output_) output_ = makeSilentOutput();
        if (effectsVolume_) output_->setEffectsVolume(*effectsVolume_);
        if (musicVolume_) output_->setMusicVolume(*musicVolume_);
    }
    return *output_;
}

bool LazyAudioOutput::isSilent() const { return device().isSilent(); }

int LazyAudioOutput::loadEffect(const uint8_t* bytes, std::size_t size, std::string& error) {
    return device().loadEffect(bytes, size, error);
}

int LazyAudioOutput::loadMusic(const uint8_t* bytes, std::size_t size, std::string& error) {
    return device().loadMusic(bytes, size, error);
}

void LazyAudioOutput::freeEffect(int handle) {
    if (output_) output_->freeEffect(handle);
}

void LazyAudioOutput::freeMusic(int handle) {
    if (output_) output_->freeMusic(handle);
}

void LazyAudioOutput::playEffect(int handle, double volume) { device().playEffect(handle, volume); }
void LazyAudioOutput::setEffectsVolume(double volume) {
    // Once open, the volume need not be kept, since the output is never closed and reopened.
    if (output_) output_->setEffectsVolume(volume);
    else effectsVolume_ = volume;
}

void LazyAudioOutput::playMusic(int handle) { device().playMusic(handle); }
void LazyAudioOutput::setMusicVolume(double volume) {
    if (output_) output_->setMusicVolume(volume);
    else musicVolume_ = volume;
}

void LazyAudioOutput::stopMusic() {
    if (output_) output_->stopMusic();
}

} // namespace platform
