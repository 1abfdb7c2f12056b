/*
 * Lets a test check sound requests without a sound device. FakeAudio hands out handles, plays
 * nothing and writes what it is asked into an AudioRecord that the test owns, so the results stay
 * readable after the output is gone.
 */
#pragma once

// An audio output that records what the sound player asks of it.

#include <string>
#include <vector>

#include "platform/runtime/AudioOutput.h"

namespace kit_test {

struct AudioRecord {
    std::vector<std::string> calls; // "play-music 3", "stop-music", "effect 5"
    // Handle of the track now playing, or 0 for none.
    int playingTrack = 0;
    int overlaps = 0; // tracks started while another played
    double musicVolume = 1.0;
    double effectsVolume = 1.0;
    int effectLoads = 0;            // effects decoded
    std::vector<int> freedEffects;  // handles of effects let go
};

class FakeAudio : public platform::AudioOutput {
public:
    // The record is held by reference and must outlive this object.
    explicit FakeAudio(AudioRecord& record) : record_(record) {}

    bool isSilent() const override { return false; }
    int loadEffect(const uint8_t*, std::size_t, std::string&) override {
        ++record_.effectLoads;
        return next_++;
    }
    int loadMusic(const uint8_t*, std::size_t, std::string&) override { return next_++; }
    void freeEffect(int handle) override { record_.freedEffects.push_back(handle); }
    // Freeing the playing track stops it and so logs "stop-music"; freeing another track leaves no
    // trace.
    void freeMusic(int handle) override {
        if (handle == record_.playingTrack) stopMusic();
    }
    void playEffect(int handle, double) override { record_.calls.push_back("effect " + std::to_string(handle)); }
    void setEffectsVolume(double volume) override { record_.effectsVolume = volume; }
    void playMusic(int handle) override {
        // This must be tested before the handle is overwritten. Restarting the same track also
        // counts.
        if (record_.playingTrack != 0) ++record_.overlaps;
        record_.playingTrack = handle;
        record_.calls.push_back("play-music " + std::to_string(handle));
    }
    void setMusicVolume(double volume) override { record_.musicVolume = volume; }
    void stopMusic() override {
        record_.playingTrack = 0;
        record_.calls.push_back("stop-music");
    }

private:
    AudioRecord& record_;
    // Effects and music share this counter, so no handle repeats and 0 stays free.
    int next_ = 1;
};

} // namespace kit_test
