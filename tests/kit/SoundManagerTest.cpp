// Sound_Manager: effects by field name, deferred obstacle sounds, music by screen, volumes,
// and the background/foreground path through the same start and stop.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FakeAudio.h"
#include "gui/NativeFunctions.h"
#include "gui/Sound_Manager.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SoundPlayer.h"
#include "platform/runtime/TimerQueue.h"

using gui::Sound_Manager;
using kit_test::AudioRecord;
using kit_test::FakeAudio;

namespace {

std::shared_ptr<const platform::SoundData> someSound(std::vector<std::uint8_t> bytes = {1, 2, 3}) {
    auto data = std::make_shared<platform::SoundData>();
    data->bytes = std::move(bytes);
    return data;
}

// The level set as a level start loads it again: the same bytes in new objects.
void addLevelSounds(platform::AssetCatalog& level) {
    for (const auto& effect : Sound_Manager::levelEffects()) level.addSound(std::string(effect.asset), someSound());
    level.addSound("music_in_level_1", someSound());
    level.addSound("music_win", someSound());
}

// Level effect assets, each once (two fields may share one).
int distinctEffectAssets() {
    std::set<std::string_view> assets;
    for (const auto& effect : Sound_Manager::levelEffects()) assets.insert(effect.asset);
    return static_cast<int>(assets.size());
}

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        log.setSink([](platform::LogLevel, const std::string&) {});
        addLevelSounds(level);
        guiSet.addSound("music_in_main_screen", someSound());
        sound.init({true, true});
        sound.load_main_sounds(guiSet);
        sound.load_sounds(level);
    }

    int playCount() const {
        int n = 0;
        for (const auto& call : record.calls) n += call.starts_with("play-music") ? 1 : 0;
        return n;
    }
    // The handle that playing `field` plays; 0 when it plays nothing.
    int handleOf(std::string_view field) {
        record.calls.clear();
        sound.play_FX(field);
        return record.calls.empty() ? 0 : std::stoi(record.calls.back().substr(std::string("effect ").size()));
    }
    int effectCount() const {
        int n = 0;
        for (const auto& call : record.calls) n += call.starts_with("effect") ? 1 : 0;
        return n;
    }

    platform::Log log;
    AudioRecord record;
    platform::SoundPlayer player{std::make_unique<FakeAudio>(record), log};
    platform::AssetCatalog level;
    platform::AssetCatalog guiSet;
    Sound_Manager sound{player, log};
};

TEST(SoundTrackRule, EachScreenNameChoosesItsTrack) {
    struct Case {
        const char* screen;
        const char* last;
        const char* track;
    };
    const Case cases[] = {
        {"menu", "no music", "music_in_main_screen"}, {"map", "music_in_level", "music_in_main_screen"},
        {"level", "music_in_main_screen", "music_in_level"}, {"win window", "music_in_level", "music_win"},
        {"message", "music_win", "music_win"},          {"message", "no music", "no music"},
        {"shop", "music_in_main_screen", "no music"},   {"", "music_in_level", "no music"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sound_Manager::trackForScreen(c.screen, c.last), c.track) << c.screen << " after " << c.last;
    }
}

TEST_F(SoundManagerTest, VolumesFollowTheSwitches) {
    EXPECT_DOUBLE_EQ(sound.volume_adjust_FX(), 0.3);
    EXPECT_DOUBLE_EQ(sound.volume_adjust_music(), 0.3);
    sound.init({false, true});
    EXPECT_DOUBLE_EQ(sound.volume_adjust_FX(), 0.0);
    EXPECT_DOUBLE_EQ(record.effectsVolume, 0.0);
    EXPECT_DOUBLE_EQ(record.musicVolume, 0.3);
    sound.init({true, false});
    EXPECT_DOUBLE_EQ(record.effectsVolume, 0.3);
    EXPECT_DOUBLE_EQ(record.musicVolume, 0.0);
}

TEST_F(SoundManagerTest, ObstacleSoundsPlayOncePerMoveInOrder) {
    // Three ice blocks and one wooden box broke in the move.
    for (int i = 0; i < 3; ++i) sound.play_ice_sound = true;
    sound.play_wooden_box_sound = true;
    record.calls.clear();
    sound.check_obstacles_fx();
    ASSERT_EQ(effectCount(), 2);
    EXPECT_EQ(sound.fx_channel(), "wooden_box_sound");
    EXPECT_FALSE(sound.play_ice_sound);
    EXPECT_FALSE(sound.play_wooden_box_sound);
    // Nothing raised: nothing plays.
    sound.check_obstacles_fx();
    EXPECT_EQ(effectCount(), 2);
}

TEST_F(SoundManagerTest, PlayingADeferredSoundDirectlyLowersItsFlag) {
    sound.play_glass_ball_sound = true;
    sound.play_spoileed_sound = true;
    sound.play_FX("spoiled_sound");
    EXPECT_FALSE(sound.play_spoileed_sound);
    EXPECT_TRUE(sound.play_glass_ball_sound);
}

TEST_F(SoundManagerTest, AnUnknownEffectPlaysNothing) {
    record.calls.clear();
    sound.play_FX("no_such_sound");
    EXPECT_TRUE(record.calls.empty());
}

TEST_F(SoundManagerTest, TheMenuTrackKeepsPlayingFromMenuToMap) {
    sound.handle_music("menu");
    sound.handle_music("map");
    EXPECT_EQ(playCount(), 1);
    EXPECT_TRUE(sound.music_is_playing());
    EXPECT_EQ(sound.last_track(), "music_in_main_screen");
}

TEST_F(SoundManagerTest, LevelToMapRestartsTheMenuTrackFromItsStart) {
    sound.handle_music("map");
    sound.handle_music("level");
    sound.clean();
    EXPECT_FALSE(sound.music_is_playing());
    sound.handle_music("map");
    EXPECT_EQ(playCount(), 3);
    EXPECT_EQ(sound.music_channel(), "music_in_main_screen");
    EXPECT_EQ(record.overlaps, 0);
}

TEST_F(SoundManagerTest, MessageKeepsTheTrackAndOtherScreensStopIt) {
    sound.handle_music("level");
    sound.handle_music("message");
    EXPECT_EQ(playCount(), 1);
    EXPECT_TRUE(sound.music_is_playing());
    sound.handle_music("shop");
    EXPECT_FALSE(sound.music_is_playing());
    EXPECT_EQ(sound.last_track(), "music_in_level"); // kept for coming back
    EXPECT_EQ(record.playingTrack, 0);
}

TEST_F(SoundManagerTest, MusicSwitchedOffStillRunsSilentlyAndIsHeardWhenSwitchedOn) {
    sound.init({true, false});
    sound.handle_music("level");
    EXPECT_TRUE(sound.music_is_playing());
    EXPECT_DOUBLE_EQ(record.musicVolume, 0.0);
    sound.setSwitches({true, true});
    sound.handle_music("level");
    EXPECT_EQ(playCount(), 1); // not restarted
    EXPECT_DOUBLE_EQ(record.musicVolume, 0.3);
}

TEST_F(SoundManagerTest, BackgroundMutesAndStopsForegroundRestartsTheLastTrack) {
    platform::Clock clock = platform::Clock::virtualAt(0);
    platform::TimerQueue timers(clock);
    gui::NativeFunctions native(timers);
    int frameRate = 60;
    gui::SoundSwitches switches{true, true};
    native.setPauseTargets(&sound, [&frameRate](int fps) { frameRate = fps; }, [&switches] { return switches; });
    native.init();

    sound.handle_music("map");
    native.onDeactivate();
    EXPECT_EQ(frameRate, 1);
    EXPECT_FALSE(sound.music_is_playing());
    EXPECT_EQ(record.playingTrack, 0);
    EXPECT_DOUBLE_EQ(record.effectsVolume, 0.0);
    EXPECT_DOUBLE_EQ(record.musicVolume, 0.0);

    native.onActivate();
    EXPECT_EQ(frameRate, 60);
    EXPECT_DOUBLE_EQ(record.effectsVolume, 0.3);
    EXPECT_DOUBLE_EQ(record.musicVolume, 0.3);
    EXPECT_EQ(playCount(), 2);
    EXPECT_EQ(sound.music_channel(), "music_in_main_screen");

    // A second activation (focus events can repeat) restarts through stop first: never two tracks.
    native.onActivate();
    EXPECT_EQ(record.overlaps, 0);
    // The next screen's choice sees the state the restart left: the same track is not restarted.
    sound.handle_music("map");
    EXPECT_EQ(playCount(), 3);

    switches = {false, false};
    native.onDeactivate();
    native.onActivate();
    EXPECT_FALSE(sound.music_is_playing());
    EXPECT_DOUBLE_EQ(record.musicVolume, 0.0);
    EXPECT_DOUBLE_EQ(record.effectsVolume, 0.0);
}

TEST_F(SoundManagerTest, ActivationBeforeAnyTrackStartsNothing) {
    sound.pauseForBackground();
    sound.resumeFromBackground({true, true});
    EXPECT_EQ(playCount(), 0);
}

TEST_F(SoundManagerTest, ANewLevelReplacesTheLevelSoundsAndStopsItsTrack) {
    sound.handle_music("level");
    sound.load_sounds(level);
    EXPECT_FALSE(sound.music_is_playing());
    EXPECT_TRUE(sound.hasEffect("chain_sound"));
    EXPECT_TRUE(sound.hasTrack("music_in_level"));
    sound.handle_music("level");
    EXPECT_TRUE(sound.music_is_playing());
}

// Each level start loads the same sound files again; decoding them all in the frame that builds
// the board stalls it, so a sound already decoded from equal bytes is kept.
TEST_F(SoundManagerTest, ALevelSetLoadedAgainWithTheSameBytesKeepsItsDecodedEffects) {
    EXPECT_EQ(record.effectLoads, distinctEffectAssets()) << "fields sharing an asset share its sound";
    EXPECT_EQ(handleOf("spoiled_sound"), handleOf("glass_ball_sound"));
    const int chain = handleOf("chain_sound");
    const int ice = handleOf("ice_sound");

    addLevelSounds(level);
    sound.load_sounds(level);
    EXPECT_EQ(record.effectLoads, distinctEffectAssets()) << "nothing decoded again";
    EXPECT_TRUE(record.freedEffects.empty());
    EXPECT_EQ(handleOf("chain_sound"), chain);

    // New bytes under a name: that sound alone is decoded again, and the old one goes.
    level.addSound("chain_sound", someSound({9, 9}));
    sound.load_sounds(level);
    EXPECT_EQ(record.effectLoads, distinctEffectAssets() + 1);
    EXPECT_EQ(record.freedEffects, std::vector<int>{chain});
    EXPECT_NE(handleOf("chain_sound"), chain);
    EXPECT_EQ(handleOf("ice_sound"), ice);

    // An asset gone from the set: its fields play nothing and its sound is let go.
    level.removeSound("ice_sound");
    sound.load_sounds(level);
    EXPECT_EQ(handleOf("ice_sound"), 0);
    EXPECT_EQ(record.freedEffects.back(), ice);
}

// While the level set loads, the effects are decoded a few a frame, so the build decodes none.
TEST_F(SoundManagerTest, EffectsPreparedWhileTheSetLoadsLeaveNothingToDecodeAtTheBuild) {
    platform::AssetCatalog next;
    Sound_Manager fresh{player, log};
    next.addSound("chain_sound", someSound());
    EXPECT_EQ(fresh.prepare_sounds(next, 2), 1) << "only what the set holds so far";
    EXPECT_EQ(fresh.prepare_sounds(next, 2), 0);
    addLevelSounds(next); // the rest arrives, chain_sound loaded once more with the same bytes
    const int before = record.effectLoads;
    int calls = 0;
    while (fresh.prepare_sounds(next, 2) > 0) ++calls;
    const int left = distinctEffectAssets() - 1;
    EXPECT_EQ(record.effectLoads - before, left);
    EXPECT_EQ(calls, (left + 1) / 2) << "at most two a call";
    EXPECT_FALSE(fresh.hasEffect("chain_sound")) << "the fields wait for load_sounds";

    fresh.load_sounds(next);
    EXPECT_EQ(record.effectLoads - before, left) << "the build decodes nothing";
    for (const auto& effect : Sound_Manager::levelEffects()) EXPECT_TRUE(fresh.hasEffect(effect.field)) << effect.field;
}

} // namespace
