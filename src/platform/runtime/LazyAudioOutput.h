#pragma once

// The sound device, opened only when it is first needed or when open() is called. Opening the
// mixer costs time that the program's first frame should not wait for: the shell opens it right
// after that frame. A load, a play or the question whether it is silent opens it; a volume set
// before it is open is kept and given to it when it opens; a call that only lets go of something
// (a free, a stop) never opens it, since nothing can have been loaded or started before.
// What the opener needs first and may be made on any thread (the sound library, loaded from
// disk) can be prepared ahead on a worker, so the frame that opens the device does not load it.

#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "platform/runtime/AudioOutput.h"

namespace platform {

class LazyAudioOutput final : public AudioOutput {
public:
    using Opener = std::function<std::unique_ptr<AudioOutput>()>;
    using Preparer = std::function<void()>;

    // `opener` makes the real output (a null result plays silent); it runs once at the most, on
    // the thread that first needs the device. `prepare`, if given, is work the opener would
    // otherwise do itself, safe on any thread.
    explicit LazyAudioOutput(Opener opener, Preparer prepare = {});
    // Waits for preparation still running.
    ~LazyAudioOutput() override;

    // Starts the preparation on a worker thread, once; nothing when the device is open.
    void prepareAhead();
    // Whether the preparation has finished (true when there is none to do).
    bool isPrepared() const;

    // Opens the device now, unless it is open already; a preparation under way is waited for.
    void open();
    bool isOpen() const { return output_ != nullptr; }

    bool isSilent() const override;
    int loadEffect(const uint8_t* bytes, std::size_t size, std::string& error) override;
    int loadMusic(const uint8_t* bytes, std::size_t size, std::string& error) override;
    void freeEffect(int handle) override;
    void freeMusic(int handle) override;
    void playEffect(int handle, double volume) override;
    void setEffectsVolume(double volume) override;
    void playMusic(int handle) override;
    void setMusicVolume(double volume) override;
    void stopMusic() override;

private:
    AudioOutput& device() const;

    Opener opener_;
    Preparer prepare_;
    std::future<void> preparing_;
    mutable std::unique_ptr<AudioOutput> output_;
    std::optional<double> effectsVolume_;
    std::optional<double> musicVolume_;
};

} // namespace platform
