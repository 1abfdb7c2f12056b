#pragma once

#include "platform/runtime/AudioOutput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Log;

// Sound effects and one music track at a time. Effects overlap freely; starting
// a track stops the one before, so two tracks never play together. Volumes are
// 0..1 (out-of-range values are clamped) and apply at once, also to what is
// playing. Muting silences everything and unmuting restores the volumes.
// Without a sound device every call still works and nothing is heard.
class SoundPlayer {
public:
    using SoundId = int; // 0: no sound (a failed load)

    // Plays through `output` (platform/sdl's openAudioOutput for the default device).
    SoundPlayer(std::unique_ptr<AudioOutput> output, Log& log);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool isSilent() const { return output_->isSilent(); }

    // Decodes WAV (and OGG where the mixer has it). `name` only labels log lines.
    // Returns 0 when the bytes cannot be decoded; the reason goes to the log.
    SoundId loadEffect(const std::vector<uint8_t>& bytes, const std::string& name);
    SoundId loadMusic(const std::vector<uint8_t>& bytes, const std::string& name);
    void freeEffect(SoundId effect);
    void freeMusic(SoundId music);

    // Plays an effect once at `volume` times the effects volume. An unknown id plays nothing.
    void playEffect(SoundId effect, double volume = 1.0);

    // Starts a track from its beginning, looping, at `volume` (which becomes
    // the music volume). Any track that plays stops first.
    void playMusic(SoundId music, double volume);
    void stopMusic();
    // The track that plays, 0 for none.
    SoundId currentMusic() const { return currentMusic_; }

    void setEffectsVolume(double volume);
    void setMusicVolume(double volume);
    double effectsVolume() const { return effectsVolume_; }
    double musicVolume() const { return musicVolume_; }

    void setMuted(bool muted);
    bool isMuted() const { return muted_; }

private:
    bool isEffect(SoundId id) const;
    bool isMusic(SoundId id) const;
    void applyVolumes();

    std::unique_ptr<AudioOutput> output_;
    Log& log_;
    std::vector<SoundId> effects_;
    std::vector<SoundId> musics_;
    SoundId currentMusic_ = 0;
    double effectsVolume_ = 1.0;
    double musicVolume_ = 1.0;
    bool muted_ = false;
};

} // namespace platform
