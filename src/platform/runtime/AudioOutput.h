#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// The sound device as SoundPlayer drives it. Handles are positive and unique
// across effects and music; 0 means a load failed (the reason is in `error`).
// Volumes are 0..1.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // True when no device is open and everything plays silently.
    virtual bool isSilent() const = 0;

    virtual int loadEffect(const uint8_t* bytes, std::size_t size, std::string& error) = 0;
    virtual int loadMusic(const uint8_t* bytes, std::size_t size, std::string& error) = 0;
    virtual void freeEffect(int handle) = 0;
    virtual void freeMusic(int handle) = 0;

    // Plays once from the start on a free channel; effects overlap.
    virtual void playEffect(int handle, double volume) = 0;
    // The level all effects are scaled by, including those already playing.
    virtual void setEffectsVolume(double volume) = 0;

    // Plays looping until stopped; replaces any track that plays.
    virtual void playMusic(int handle) = 0;
    virtual void setMusicVolume(double volume) = 0;
    virtual void stopMusic() = 0;
};

// Output that plays nothing but accepts every call, for machines without sound.
std::unique_ptr<AudioOutput> makeSilentOutput();

} // namespace platform
