#include "platform/sdl/MixerOutput.h"

#include "platform/runtime/Log.h"
#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>

#include <cmath>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

int mixerLevel(double volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// Shuts the audio subsystem down; when nothing else of SDL is up (a program or test that only
// plays sound), SDL's own global state goes too, so nothing of it outlives the sound device.
void quitAudio() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

// SDL_mixer on the default audio device.
class MixerOutput final : public AudioOutput {
public:
    explicit MixerOutput(const MixerLibrary& mix) : mix_(mix) {}
    ~MixerOutput() override {
        mix_.HaltChannel(-1);
        mix_.HaltMusic();
        for (auto& [handle, chunk] : effects_) mix_.FreeChunk(chunk);
        for (auto& [handle, music] : musics_) mix_.FreeMusic(music.music);
        mix_.CloseAudio();
        mix_.Quit();
        quitAudio();
    }

    bool isSilent() const override { return false; }

    int loadEffect(const uint8_t* bytes, std::size_t size, std::string& error) override {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
        Mix_Chunk* chunk = rw ? mix_.LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            error = SDL_GetError();
            return 0;
        }
        effects_[++lastHandle_] = chunk;
        return lastHandle_;
    }

    int loadMusic(const uint8_t* bytes, std::size_t size, std::string& error) override {
        // The mixer streams music from its source while it plays, so the bytes
        // must live as long as the track.
        Track track;
        track.bytes.assign(bytes, bytes + size);
        SDL_RWops* rw = SDL_RWFromConstMem(track.bytes.data(), static_cast<int>(track.bytes.size()));
        track.music = rw ? mix_.LoadMUS_RW(rw, 1) : nullptr;
        if (!track.music) {
            error = SDL_GetError();
            return 0;
        }
        musics_[++lastHandle_] = std::move(track);
        return lastHandle_;
    }

    void freeEffect(int handle) override {
        const auto it = effects_.find(handle);
        if (it == effects_.end()) return;
        // A chunk must not be freed while a channel plays it.
        for (int channel = 0; channel < mix_.AllocateChannels(-1); ++channel)
            if (mix_.GetChunk(channel) == it->second) mix_.HaltChannel(channel);
        mix_.FreeChunk(it->second);
        effects_.erase(it);
    }

    void freeMusic(int handle) override {
        const auto it = musics_.find(handle);
        if (it == musics_.end()) return;
        if (handle == playingMusic_) stopMusic();
        mix_.FreeMusic(it->second.music);
        musics_.erase(it);
    }

    void playEffect(int handle, double volume) override {
        const auto it = effects_.find(handle);
        if (it == effects_.end()) return;
        const int channel = mix_.PlayChannelTimed(-1, it->second, 0, -1);
        if (channel >= 0) mix_.Volume(channel, mixerLevel(volume));
    }

    void setEffectsVolume(double volume) override { mix_.MasterVolume(mixerLevel(volume)); }

    void playMusic(int handle) override {
        const auto it = musics_.find(handle);
        if (it == musics_.end()) return;
        mix_.HaltMusic();
        if (mix_.PlayMusic(it->second.music, -1) == 0) playingMusic_ = handle;
    }

    void setMusicVolume(double volume) override { mix_.VolumeMusic(mixerLevel(volume)); }

    void stopMusic() override {
        mix_.HaltMusic();
        playingMusic_ = 0;
    }

private:
    struct Track {
        std::vector<uint8_t> bytes;
        Mix_Music* music = nullptr;
    };

    const MixerLibrary& mix_;
    std::unordered_map<int, Mix_Chunk*> effects_;
    std::unordered_map<int, Track> musics_;
    int lastHandle_ = 0;
    int playingMusic_ = 0;
};

} // namespace

void loadAudioLibrary() {
    std::string ignored; // openAudioOutput reports it
    MixerLibrary::load(ignored);
}

std::unique_ptr<AudioOutput> openAudioOutput(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.info(std::string("sound: no audio subsystem (") + SDL_GetError() + "), playing silent");
        return makeSilentOutput();
    }
    std::string missing;
    const MixerLibrary* mix = MixerLibrary::load(missing);
    if (!mix) {
        log.info("sound: no mixer (" + missing + "), playing silent");
        quitAudio();
        return makeSilentOutput();
    }
    mix->Init(MIX_INIT_OGG); // WAV needs no decoder library; OGG when the mixer has it
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.info(std::string("sound: no audio device (") + SDL_GetError() + "), playing silent");
        mix->Quit();
        quitAudio();
        return makeSilentOutput();
    }
    mix->AllocateChannels(16);
    return std::make_unique<MixerOutput>(*mix);
}

} // namespace platform
