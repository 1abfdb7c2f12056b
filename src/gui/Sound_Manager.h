#pragma once

// The game's sound effects and its three music tracks, played through the platform's sound
// player. One instance serves the whole run (the game root's `sound_handler`).
//
// Effects are addressed by their field names ("chain_sound", "ice_sound", ...), music by track
// name ("music_in_main_screen", "music_in_level", "music_win"). Every start and stop of music,
// including those of going to the background and coming back, goes through `startTrack` and
// `stop_music`, so two tracks never play at once.
//
// Obstacles breaking during one move raise a flag per kind instead of sounding each;
// `check_obstacles_fx` sounds each raised kind once.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/SoundPlayer.h"

namespace platform {
class AssetCatalog;
class Log;
struct SoundData;
} // namespace platform

namespace gui {

// The player record's two switches.
struct SoundSwitches {
    bool sound = true;
    bool music = true;
};

class Sound_Manager {
public:
    static constexpr double MUSIC_VOLUME = 0.3;
    static constexpr double FX_VOLUME = 0.3;
    static constexpr std::string_view kNoMusic = "no music";

    // Effect fields and the asset each is taken from (in the level asset set).
    struct EffectSource {
        std::string_view field;
        std::string_view asset;
    };
    static const std::vector<EffectSource>& levelEffects();
    // The track chosen for a screen name ("no music" for screens without one; "message" keeps
    // the last track).
    static std::string trackForScreen(std::string_view screen, std::string_view lastTrack);

    Sound_Manager(platform::SoundPlayer& player, platform::Log& log);
    ~Sound_Manager();
    Sound_Manager(const Sound_Manager&) = delete;
    Sound_Manager& operator=(const Sound_Manager&) = delete;

    // Both volumes from the switches: 0.3 when on, 0 when off. Applies at once.
    void init(SoundSwitches switches);
    void setSwitches(SoundSwitches switches) { init(switches); }

    // The menu track from the GUI asset set.
    void load_main_sounds(const platform::AssetCatalog& guiAssets);
    // Every level effect and the level and win tracks from the level asset set; what the
    // previous level loaded is freed. An effect whose asset holds the same bytes as the sound
    // already decoded for it keeps that sound: each level start loads the same files again, and
    // decoding them all at once would stall the frame that builds the board.
    void load_sounds(const platform::AssetCatalog& levelAssets);
    // Decodes ahead, while the level set loads, up to `most` level effects whose assets are in
    // the set with bytes not decoded yet, in the order of levelEffects(); returns how many it
    // decoded. The fields still name the effects of the last load_sounds until it runs again.
    int prepare_sounds(const platform::AssetCatalog& levelAssets, int most = 1);

    // Plays the effect field `name` once; a deferred kind's sound lowers its flag. A name that is
    // no loaded sound plays nothing (debug log only).
    void play_FX(std::string_view name);
    // Sounds each raised obstacle flag once, in the order ice, wooden box, glass ball, spoiled.
    void check_obstacles_fx();

    // Chooses and starts the track for a screen name.
    void handle_music(std::string_view screen);
    void stop_music();
    // At a level's tear-down.
    void clean() { stop_music(); }

    // Going to the background: effects and music at volume 0, the track stopped.
    void pauseForBackground();
    // Coming back: volumes from the switches; with music on, the last track starts again.
    void resumeFromBackground(SoundSwitches switches);

    double volume_adjust_FX() const { return volumeFx_; }
    double volume_adjust_music() const { return volumeMusic_; }
    const std::string& last_track() const { return lastTrack_; }
    bool music_is_playing() const { return musicIsPlaying_; }
    const std::string& music_channel() const { return musicChannel_; }
    const std::string& fx_channel() const { return fxChannel_; }
    bool hasEffect(std::string_view name) const { return effects_.find(name) != effects_.end(); }
    bool hasTrack(std::string_view name) const { return tracks_.find(name) != tracks_.end(); }

    // Deferred obstacle flags, raised by blockers that break without sounding at once.
    bool play_ice_sound = false;
    bool play_wooden_box_sound = false;
    bool play_glass_ball_sound = false;
    bool play_spoileed_sound = false;
    // Raised by a breaking wall; the board sounds and lowers it itself.
    bool play_breaking_wall_sound = false;

private:
    void setVolumes(double fx, double music);
    void startTrack(const std::string& track);
    // The sound decoded for an effect asset, and the bytes it was decoded from (kept, so equal
    // bytes loaded again are known); a failed decode is kept too (no sound), so the same bytes
    // are not tried again.
    struct DecodedEffect {
        platform::SoundPlayer::SoundId id = 0;
        std::shared_ptr<const platform::SoundData> from;
    };
    // The decoded sound of `asset` as the set holds it now, decoding it when its bytes are new;
    // null when the set has no such sound.
    const DecodedEffect* decodedEffect(const platform::AssetCatalog& assets, std::string_view asset);
    bool isDecoded(std::string_view asset, const platform::SoundData& data) const;
    void loadTrack(const platform::AssetCatalog& assets, std::string_view track, std::string_view asset);
    void freeLevelSounds();
    void freeLevelTracks();

    platform::SoundPlayer& player_;
    platform::Log& log_;
    std::map<std::string, platform::SoundPlayer::SoundId, std::less<>> effects_;
    std::map<std::string, DecodedEffect, std::less<>> decoded_; // by asset name
    std::map<std::string, platform::SoundPlayer::SoundId, std::less<>> tracks_;
    double volumeFx_ = 0.0;
    double volumeMusic_ = 0.0;
    std::string lastTrack_{kNoMusic};
    std::string musicChannel_;
    std::string fxChannel_;
    bool musicIsPlaying_ = false;
};

} // namespace gui
