/*
 * Keeps the ids the output hands out in two lists, one for effects and one for tracks, and ignores
 * an id that is not in the list a call needs. The wanted volumes are stored apart from the muted
 * flag: muting sends 0 to the output, and unmuting sends the stored values again.
 */
#include "platform/runtime/SoundPlayer.h"

#include "platform/runtime/Log.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

double clampVolume(double volume) {
    // std::clamp would let NaN through. Infinity also becomes 0 here, not 1.
    if (!std::isfinite(volume)) return 0.0;
    return std::clamp(volume, 0.0, 1.0);
}

} // namespace

SoundPlayer::SoundPlayer(std::unique_ptr<AudioOutput> output, Log& log)
    : output_(output ? std::move(output) : makeSilentOutput()), log_(log) {
    // The output starts with the volumes this object reports.
    applyVolumes();
}

SoundPlayer::~SoundPlayer() {
    // The music stops before its track is freed; output_ itself is destroyed after this body.
    output_->stopMusic();
    for (SoundId id : effects_) output_->freeEffect(id);
    for (SoundId id : musics_) output_->freeMusic(id);
}

SoundPlayer::SoundId SoundPlayer::loadEffect(const std::vector<uint8_t>& bytes, const std::string& name) {
    std::string error;
    const SoundId id = output_->loadEffect(bytes.data(), bytes.size(), error);
    if (id == 0) {
        log_.warn("sound: cannot decode effect \"" + name + "\": " + error);
        return 0;
    }
    effects_.push_back(id);
    return id;
}

SoundPlayer::SoundId SoundPlayer::loadMusic(const std::vector<uint8_t>& bytes, const std::string& name) {
    std::string error;
    const SoundId id = output_->loadMusic(bytes.data(), bytes.size(), error);
    if (id == 0) {
        log_.warn("sound: cannot decode music \"" + name + "\": " + error);
        return 0;
    }
    musics_.push_back(id);
    return id;
}

void SoundPlayer::freeEffect(SoundId effect) {
    if (!isEffect(effect)) return;
    std::erase(effects_, effect);
    output_->freeEffect(effect);
}

void SoundPlayer::freeMusic(SoundId music) {
    if (!isMusic(music)) return;
    // Stops the track while its id is still valid, so currentMusic_ does not go on naming a freed
    // one.
    if (music == currentMusic_) stopMusic();
    std::erase(musics_, music);
    output_->freeMusic(music);
}

void SoundPlayer::playEffect(SoundId effect, double volume) {
    if (!isEffect(effect)) return;
    // Muting needs no check here, since it already holds the effects volume of the output at 0.
    output_->playEffect(effect, clampVolume(volume));
}

void SoundPlayer::playMusic(SoundId music, double volume) {
    if (!isMusic(music)) return;
    // Also runs when the same track is asked for again, which restarts it.
    stopMusic();
    musicVolume_ = clampVolume(volume);
    // The volume is set before the start so that the track does not begin at the old loudness. A
    // muted track still starts, at 0, and is heard once unmuted.
    output_->setMusicVolume(muted_ ? 0.0 : musicVolume_);
    output_->playMusic(music);
    currentMusic_ = music;
}

void SoundPlayer::stopMusic() {
    if (currentMusic_ == 0) return;
    output_->stopMusic();
    currentMusic_ = 0;
}

void SoundPlayer::setEffectsVolume(double volume) {
    effectsVolume_ = clampVolume(volume);
    applyVolumes();
}

void SoundPlayer::setMusicVolume(double volume) {
    musicVolume_ = clampVolume(volume);
    applyVolumes();
}

void SoundPlayer::setMuted(bool muted) {
    muted_ = muted;
    applyVolumes();
}

// With an effects volume of 0.5, muting sends 0 but leaves effectsVolume_ at 0.5, which unmuting
// sends again.
void SoundPlayer::applyVolumes() {
    output_->setEffectsVolume(muted_ ? 0.0 : effectsVolume_);
    output_->setMusicVolume(muted_ ? 0.0 : musicVolume_);
}

bool SoundPlayer::isEffect(SoundId id) const {
    return id != 0 && std::find(effects_.begin(), effects_.end(), id) != effects_.end();
}

bool SoundPlayer::isMusic(SoundId id) const {
    return id != 0 && std::find(musics_.begin(), musics_.end(), id) != musics_.end();
}

} // namespace platform
