/*
 * Checks sound playback in three layers: the player's rules, the output that puts off opening its
 * device, and the real mixer. The first two run against a fake device that writes each request as
 * text into a list owned by the test, so expectations compare the exact calls and their order.
 * Handles are positive and 0 means no sound. The mixer tests depend on the machine, so they either
 * force a missing driver or allow for a silent player.
 */
#include "platform/runtime/LazyAudioOutput.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SoundPlayer.h"
#include "platform/sdl/MixerOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <thread>
#include <functional>
#include <cstring>
#include <fstream>
#include <iterator>

using platform::AudioOutput;
using platform::Log;
using platform::LogLevel;
using platform::SoundPlayer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Records what the player asks of the device.
class FakeOutput final : public AudioOutput {
public:
    // Keeps a reference, so the list must outlive the output; tests declare it first.
    explicit FakeOutput(std::vector<std::string>& calls) : calls_(calls) {}
    bool isSilent() const override { return false; }
    int loadEffect(const uint8_t* bytes, std::size_t size, std::string& error) override { return load(bytes, size, error); }
    int loadMusic(const uint8_t* bytes, std::size_t size, std::string& error) override { return load(bytes, size, error); }
    void freeEffect(int h) override { calls_.push_back("freeEffect " + std::to_string(h)); }
    void freeMusic(int h) override { calls_.push_back("freeMusic " + std::to_string(h)); }
    void playEffect(int h, double v) override { calls_.push_back("effect " + std::to_string(h) + " " + level(v)); }
    void setEffectsVolume(double v) override { calls_.push_back("effects volume " + level(v)); }
    void playMusic(int h) override { calls_.push_back("music " + std::to_string(h)); }
    void setMusicVolume(double v) override { calls_.push_back("music volume " + level(v)); }
    void stopMusic() override { calls_.push_back("stop music"); }

private:
    // Accepts data by its first byte alone, "R". The size is tested first, because an empty buffer
    // has no byte to read. Effects and music share this method and its counter, so a handle is
    // never given out twice.
    int load(const uint8_t* bytes, std::size_t size, std::string& error) {
        if (size == 0 || bytes[0] != 'R') {
            error = "not a sound";
            return 0;
        }
        // Counts before returning, so the first handle is 1 and 0 stays free to mean failure.
        return ++last_;
    }
    // Writes a volume as a whole percentage. The added half rounds: 0.29 * 100 comes out just
    // under 29 in binary and would otherwise be cut to 28.
    static std::string level(double v) { return std::to_string(static_cast<int>(v * 100 + 0.5)); }

    std::vector<std::string>& calls_;
    int last_ = 0;
};

const std::vector<uint8_t> kSound = {'R', 'I', 'F', 'F'};

struct SoundFixture : ::testing::Test {
    Log log;
    std::vector<std::string> logLines;
    std::vector<std::string> calls;
    // Must follow log and calls: the player already sends its volumes to the device while it is
    // being made, which writes into calls.
    SoundPlayer player{std::make_unique<FakeOutput>(calls), log};
    SoundFixture() {
        log.setSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
        // Drops the volume calls from the player's construction, so tests start with an empty
        // list.
        calls.clear();
    }
};

// A valid one-channel 16-bit WAV of `samples` silent samples.
std::vector<uint8_t> silentWav(uint32_t samples) {
    std::vector<uint8_t> w;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { w.push_back(static_cast<uint8_t>(v)); w.push_back(static_cast<uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(t[i])); };
    const uint32_t dataSize = samples * 2;
    // The RIFF size leaves out its own tag and size field, so it is 36 header bytes plus the data:
    // 100 samples give 200 bytes of data and a size of 236.
    tag("RIFF"); u32(36 + dataSize); tag("WAVE");
    // PCM, one channel, 22050 samples a second. The byte rate and block size follow from two bytes
    // a sample, 22050 * 2 = 44100 and 2, so they must change along with the format.
    tag("fmt "); u32(16); u16(1); u16(1); u32(22050); u32(44100); u16(2); u16(16);
    tag("data"); u32(dataSize);
    // Zero is the silent level for signed 16-bit samples.
    w.resize(w.size() + dataSize, 0);
    return w;
}

} // namespace

TEST_F(SoundFixture, StartingATrackStopsThePreviousOne) {
    const auto menu = player.loadMusic(kSound, "music_in_main_screen");
    const auto level = player.loadMusic(kSound, "music_in_level");
    calls.clear();
    player.playMusic(menu, 0.3);
    player.playMusic(level, 0.3);
    EXPECT_EQ(player.currentMusic(), level);
    player.stopMusic();
    player.stopMusic(); // nothing plays: no second stop
    EXPECT_EQ(player.currentMusic(), 0);
    // The old track stops before the new one starts, and the volume is set before each start, so
    // no track begins at the level of another.
    EXPECT_THAT(calls, ElementsAre("music volume 30", "music 1", "stop music", "music volume 30", "music 2",
                                   "stop music"));
}

TEST_F(SoundFixture, MuteSilencesEverythingAndUnmuteRestoresVolumes) {
    player.setEffectsVolume(0.3);
    player.setMusicVolume(0.5);
    calls.clear();
    player.setMuted(true);
    EXPECT_TRUE(player.isMuted());
    player.setMuted(false);
    // Muting sends zeros but keeps the chosen volumes, which unmuting sends again.
    EXPECT_THAT(calls, ElementsAre("effects volume 0", "music volume 0", "effects volume 30", "music volume 50"));
}

TEST_F(SoundFixture, VolumesAreClampedAndEffectsPlayAtTheirOwnLevel) {
    const auto chain = player.loadEffect(kSound, "chain_sound");
    player.setEffectsVolume(7);
    EXPECT_EQ(player.effectsVolume(), 1.0);
    player.setMusicVolume(-1);
    EXPECT_EQ(player.musicVolume(), 0.0);
    // NaN fails every comparison, so a simple range check can let it through; it must not be
    // stored.
    player.setMusicVolume(std::nan(""));
    EXPECT_EQ(player.musicVolume(), 0.0);
    calls.clear();
    player.playEffect(chain, 0.25);
    // An effect's own level is clamped as well, so 2 reaches the device as 100.
    player.playEffect(chain, 2);
    EXPECT_THAT(calls, ElementsAre("effect 1 25", "effect 1 100"));
}

TEST_F(SoundFixture, UnknownOrFailedSoundsPlayNothingAndAreLogged) {
    // The first byte is not "R", so the fake device refuses it. The player turns that into handle
    // 0 and a log line naming the sound.
    const auto broken = player.loadEffect({'x', 'y'}, "ice_sound");
    EXPECT_EQ(broken, 0);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_THAT(logLines[0], HasSubstr("ice_sound"));
    calls.clear();
    // A failed handle, one never given out and a zero track must all end in the player: the device
    // gets no call, not even a volume.
    player.playEffect(broken);
    player.playEffect(99);
    player.playMusic(0, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(player.currentMusic(), 0);
}

TEST_F(SoundFixture, FreeingThePlayingTrackStopsIt) {
    const auto track = player.loadMusic(kSound, "music_win");
    player.playMusic(track, 1);
    calls.clear();
    player.freeMusic(track);
    // Stopping comes first, so the device never frees a track it is still playing.
    EXPECT_THAT(calls, ElementsAre("stop music", "freeMusic 1"));
    EXPECT_EQ(player.currentMusic(), 0);
    player.playMusic(track, 1); // freed: nothing
    EXPECT_EQ(player.currentMusic(), 0);
}

// The device opens once, at open() or at the first load or play; volumes, letting go of sounds
// and stopping music before that never open it (the player sets its volumes when it is made).
TEST(LazyDeviceTest, OpensOnceWhenFirstNeededAndNeverForReleases) {
    struct Case {
        const char* name;
        std::function<void(platform::LazyAudioOutput&)> before; // what runs before the check
        int opensAfter;
    };
    std::string error;
    // Each row gives the steps and how many times the device may have opened after them. Asking
    // for silence opens it, since the answer depends on which device comes up; opening twice, or
    // opening and then loading and playing, still counts once.
    const std::vector<Case> cases = {
        {"nothing", [](platform::LazyAudioOutput&) {}, 0},
        {"releases only", [](platform::LazyAudioOutput& out) { out.freeEffect(1); out.freeMusic(2); out.stopMusic(); }, 0},
        {"open", [](platform::LazyAudioOutput& out) { out.open(); out.open(); }, 1},
        {"a load", [&error](platform::LazyAudioOutput& out) { out.loadEffect(kSound.data(), kSound.size(), error); }, 1},
        {"volumes", [](platform::LazyAudioOutput& out) { out.setMusicVolume(0.3); out.setEffectsVolume(0.5); }, 0},
        {"a play", [](platform::LazyAudioOutput& out) { out.playEffect(1, 1.0); }, 1},
        {"the silence asked", [](platform::LazyAudioOutput& out) { (void)out.isSilent(); }, 1},
        {"open, then uses", [&error](platform::LazyAudioOutput& out) {
             out.open();
             out.playMusic(out.loadMusic(kSound.data(), kSound.size(), error));
         }, 1},
    };
    for (const Case& c : cases) {
        // Declared before output, because the fake device made by the opener refers to it until
        // output is destroyed.
        std::vector<std::string> calls;
        int opens = 0;
        platform::LazyAudioOutput output([&] {
            ++opens;
            return std::make_unique<FakeOutput>(calls);
        });
        c.before(output);
        EXPECT_EQ(opens, c.opensAfter) << c.name;
        EXPECT_EQ(output.isOpen(), c.opensAfter == 1) << c.name;
    }
}

TEST(LazyDeviceTest, CallsReachTheDeviceOnceOpenAndANullDevicePlaysSilent) {
    std::vector<std::string> calls;
    platform::LazyAudioOutput output([&calls] { return std::make_unique<FakeOutput>(calls); });
    // No device exists yet, so both values are only remembered; the second replaces the first, and
    // 0.2 never reaches the device.
    output.setMusicVolume(0.2);
    output.setMusicVolume(0.3);
    output.setEffectsVolume(0.5);
    output.open();
    EXPECT_THAT(calls, ElementsAre("effects volume 50", "music volume 30")) << "the last volumes set reach the device";
    calls.clear();
    std::string error;
    const int track = output.loadMusic(kSound.data(), kSound.size(), error);
    output.playMusic(track);
    output.stopMusic();
    output.freeMusic(track);
    EXPECT_THAT(calls, ElementsAre("music 1", "stop music", "freeMusic 1"));
    EXPECT_FALSE(output.isSilent());

    // An opener that returns null stands for no device. Loading still gives a non-zero handle, so
    // callers need no separate path for silence.
    platform::LazyAudioOutput none([] { return std::unique_ptr<AudioOutput>(); });
    EXPECT_TRUE(none.isSilent());
    EXPECT_NE(none.loadEffect(kSound.data(), kSound.size(), error), 0);
}

// What the device needs first (the sound library) can be made ready on a worker thread: the
// opener still runs once, on the caller's thread, and an open while the work runs waits for it.
TEST(LazyDeviceTest, WorkPreparedAheadRunsOnceOnAWorkerAndAnOpenWaitsForIt) {
    std::vector<std::string> calls;
    int opens = 0;
    // Holds the preparation until the test releases it, which makes the checks in between
    // independent of timing.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> prepared{0};
    // A plain variable: the worker writes it before open can finish, and the test reads it only
    // after joining the opener.
    std::thread::id preparedOn;
    platform::LazyAudioOutput output(
        [&] {
            ++opens;
            EXPECT_EQ(prepared.load(), 1) << "the opener runs after the preparation";
            return std::make_unique<FakeOutput>(calls);
        },
        [&] {
            preparedOn = std::this_thread::get_id();
            released.wait();
            ++prepared;
        });
    EXPECT_FALSE(output.isPrepared()) << "nothing prepared before it is asked";
    output.prepareAhead();
    // A second request must not start the work again; prepared ends at 1.
    output.prepareAhead();
    EXPECT_FALSE(output.isPrepared()) << "the work is still held";
    EXPECT_FALSE(output.isOpen());
    // Opening waits for the held work, so it needs its own thread: called here before the release
    // it would block this thread for good.
    std::thread opener([&output] { output.open(); });
    release.set_value();
    opener.join();
    EXPECT_TRUE(output.isPrepared());
    EXPECT_TRUE(output.isOpen());
    EXPECT_EQ(prepared.load(), 1);
    EXPECT_EQ(opens, 1);
    EXPECT_NE(preparedOn, std::this_thread::get_id());

    // Without work to prepare there is nothing to wait for; a device let go while its work still
    // runs waits for it.
    platform::LazyAudioOutput plain([&calls] { return std::make_unique<FakeOutput>(calls); });
    EXPECT_TRUE(plain.isPrepared());
    std::promise<void> late;
    // Declared outside the block, like the promise, because the worker still uses both while the
    // output is being destroyed.
    std::atomic<bool> finished{false};
    {
        platform::LazyAudioOutput dropped([&calls] { return std::make_unique<FakeOutput>(calls); },
                                          [&late, &finished, held = late.get_future().share()] {
                                              held.wait();
                                              finished = true;
                                          });
        dropped.prepareAhead();
        // Must precede the end of the block, where the destructor waits for the work; unreleased,
        // it would wait forever.
        late.set_value();
    }
    // Read straight after destruction, so true means the destructor did wait.
    EXPECT_TRUE(finished.load());
}

TEST(SoundDeviceTest, WithoutADeviceThePlayerIsSilentButWorks) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because changing the environment may invalidate the pointer from getenv. From here
    // on, saved only tells whether the variable was set.
    const std::string previous = saved ? saved : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log log;
    std::vector<std::string> lines;
    log.setSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    {
        SoundPlayer player(openAudioOutput(log), log);
        EXPECT_TRUE(player.isSilent());
        const auto track = player.loadMusic(silentWav(100), "music_in_level");
        // Even silent, loading gives usable handles and the current track is tracked, so game code
        // behaves the same without sound.
        EXPECT_NE(track, 0);
        player.playMusic(track, 0.3);
        EXPECT_EQ(player.currentMusic(), track);
        player.playEffect(player.loadEffect(silentWav(10), "chain_sound"), 0.3);
    }
    // Restored after the player is gone. A variable that was unset is removed, not left empty, so
    // later tests see the environment unchanged.
    if (saved) ::setenv("SDL_AUDIODRIVER", previous.c_str(), 1); else ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines[0], HasSubstr("playing silent"));
}

// The baked sounds are Ogg Vorbis: the mixer must decode them, as effects and as streamed music.
TEST(SoundDeviceTest, TheDefaultDeviceDecodesTheBakedOggSounds) {
    const std::string folder = std::string(CHAINPAW_BINARY_DIR) + "/assets/sounds/";
    auto bytesOf = [&](const std::string& name) {
        // A file that cannot be opened reads as no bytes, which the check below turns into a skip.
        std::ifstream in(folder + name + ".ogg", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    const std::vector<uint8_t> effect = bytesOf("chain_sound"), music = bytesOf("music_in_level_1");
    if (effect.empty() || music.empty()) GTEST_SKIP() << "no baked sounds in " << folder;
    Log log;
    log.setMinimumLevel(LogLevel::Error);
    SoundPlayer player(openAudioOutput(log), log);
    // A silent output gives handles without needing a device, so its success would say nothing
    // about decoding.
    if (player.isSilent()) GTEST_SKIP() << "no sound device";
    EXPECT_NE(player.loadEffect(effect, "chain_sound"), 0);
    const auto track = player.loadMusic(music, "music_in_level");
    ASSERT_NE(track, 0);
    player.playMusic(track, 0.3);
    EXPECT_EQ(player.currentMusic(), track);
}

TEST(SoundDeviceTest, TheDefaultDevicePlaysWavFromMemory) {
    // Under the dummy audio driver the mixer opens a device that discards sound.
    Log log;
    log.setMinimumLevel(LogLevel::Error);
    SoundPlayer player(openAudioOutput(log), log);
    // 2205 samples at 22050 a second last a tenth of a second.
    const auto effect = player.loadEffect(silentWav(2205), "chain_sound");
    const auto track = player.loadMusic(silentWav(2205), "music_in_level");
    EXPECT_NE(effect, 0);
    EXPECT_NE(track, 0);
    player.playEffect(effect, 0.3);
    player.playMusic(track, 0.3);
    EXPECT_EQ(player.currentMusic(), track);
    // Refusing bad bytes takes a mixer that decodes them, so a silent player is not held to it.
    if (!player.isSilent()) {
        EXPECT_EQ(player.loadEffect({1, 2, 3, 4}, "garbage"), 0);
    }
}
