/*
 * Plays effects and one music track at a time through the sound player, and owns the ids the
 * player hands out. Effects are kept in two layers: `decoded_` holds one decoded sound per asset
 * and owns its id, while `effects_` maps effect names to those ids, so several names can share one
 * sound. prepare_sounds() may decode part of a level set ahead of time; load_sounds() then builds
 * the names and reuses what is already decoded. Music follows the screen name through
 * handle_music(), and `lastTrack_` outlives a stop so that the track can be started again.
 */
#include "gui/Sound_Manager.h"

#include <array>

#include "platform/assets/AssetCatalog.h"
#include "platform/assets/SoundData.h"
#include "platform/runtime/Log.h"

namespace gui {

namespace {

constexpr std::string_view kMenuTrack = "music_in_main_screen";
constexpr std::string_view kLevelTrack = "music_in_level";
constexpr std::string_view kWinTrack = "music_win";

// Obstacle kinds whose sound waits for the end of the move, in the order they sound.
struct DeferredKind {
    std::string_view sound;
    // Points to the manager's own flag, so one loop can test and clear all the kinds.
    bool Sound_Manager::*flag;
};
constexpr std::array<DeferredKind, 4> kDeferred{{
    {"ice_sound", &Sound_Manager::play_ice_sound},
    {"wooden_box_sound", &Sound_Manager::play_wooden_box_sound},
    {"glass_ball_sound", &Sound_Manager::play_glass_ball_sound},
    {"spoiled_sound", &Sound_Manager::play_spoileed_sound},
}};

} // namespace

// Each row gives an effect name and the asset it plays. Some assets serve two names:
// "spoiled_sound" plays the glass ball's asset, which is decoded once for both.
const std::vector<Sound_Manager::EffectSource>& Sound_Manager::levelEffects() {
    static const std::vector<EffectSource> effects{
        {"chain_sound", "chain_sound"},
        {"jumping_box_sound", "jumping_box_sound"},
        {"ice_sound", "ice_sound"},
        {"wooden_box_sound", "wooden_box_sound"},
        {"glass_ball_sound", "glass_ball_sound"},
        {"spoiled_sound", "glass_ball_sound"},
        {"wooden_wall_sound", "wooden_box_sound"},
        {"rocket_moving_sound", "balloon_moving_sound"},
        {"dynamite_sound", "dynamite_sound"},
        {"magnet_sparks_sound", "magnet_sparks_sound"},
        {"magnet_blast_sound", "magnet_blast_sound"},
        {"rainbow_bomb_sound", "rainbow_bomb_sound"},
        {"mixer_sound", "mixer_sound"},
        {"balloon_moving_sound", "balloon_moving_sound"},
        {"balloon_hit_sound", "balloon_hit_sound"},
        {"balloon_pop_sound", "balloon_pop_sound"},
        {"dog_sound", "dog_sound"},
        {"raccoon_sound", "raccoon_sound"},
        {"turtle_sound", "turtle_sound"},
        {"lose_sound", "lose_sound"},
        {"winner_fanfares_sound", "winner_fanfares_sound"},
    };
    return effects;
}

std::string Sound_Manager::trackForScreen(std::string_view screen, std::string_view lastTrack) {
    if (screen == "menu" || screen == "map") return std::string(kMenuTrack);
    if (screen == "level") return std::string(kLevelTrack);
    if (screen == "win window") return std::string(kWinTrack);
    // A message leaves the music as it was, by choosing the track started last.
    if (screen == "message") return std::string(lastTrack);
    return std::string(kNoMusic);
}

Sound_Manager::Sound_Manager(platform::SoundPlayer& player, platform::Log& log) : player_(player), log_(log) {}

// freeLevelSounds() covers the level and win tracks but not the menu track, which is freed on its
// own; the music stops first so that no playing track is freed.
Sound_Manager::~Sound_Manager() {
    stop_music();
    freeLevelSounds();
    if (auto it = tracks_.find(kMenuTrack); it != tracks_.end()) player_.freeMusic(it->second);
}

void Sound_Manager::init(SoundSwitches switches) {
    setVolumes(switches.sound ? FX_VOLUME : 0.0, switches.music ? MUSIC_VOLUME : 0.0);
}

void Sound_Manager::setVolumes(double fx, double music) {
    volumeFx_ = fx;
    volumeMusic_ = music;
    player_.setEffectsVolume(fx);
    player_.setMusicVolume(music);
}

bool Sound_Manager::isDecoded(std::string_view asset, const platform::SoundData& data) const {
    const auto it = decoded_.find(asset);
    // The pointer test spares the byte comparison when the set still hands out the same object; a
    // reloaded set with equal bytes also counts as decoded.
    return it != decoded_.end() && (it->second.from.get() == &data || it->second.from->bytes == data.bytes);
}

// Gives the decoded sound of an asset, decoding it only when it is new or its bytes have changed;
// null means the set lacks the asset. The pointer leads into `decoded_`, so it holds only while
// that entry stays.
const Sound_Manager::DecodedEffect* Sound_Manager::decodedEffect(const platform::AssetCatalog& assets,
                                                                 std::string_view asset) {
    const auto data = assets.getSound(asset);
    if (!data) return nullptr;
    auto it = decoded_.find(asset);
    if (isDecoded(asset, *data)) {
        it->second.from = data; // equal bytes: the set's own copy is kept, the older one goes
        return &it->second;
    }
    if (it == decoded_.end()) it = decoded_.emplace(std::string(asset), DecodedEffect{}).first;
    // The fields still naming the old sound take the new one at once, so none names a freed one.
    if (it->second.id != 0) player_.freeEffect(it->second.id);
    // The entry is stored even when the id is 0, so a sound that failed to load is not tried again
    // until its bytes change.
    it->second = {player_.loadEffect(data->bytes, std::string(asset)), data};
    for (const auto& effect : levelEffects())
        if (effect.asset == asset && effects_.count(effect.field)) effects_[std::string(effect.field)] = it->second.id;
    return &it->second;
}

// Decodes at most `most` sounds that are still missing or out of date, so the work can be spread
// over several calls. A result below `most` means nothing is left to decode. `effects_` gains no
// names here; that is left to load_sounds().
int Sound_Manager::prepare_sounds(const platform::AssetCatalog& levelAssets, int most) {
    int decoded = 0;
    for (const auto& effect : levelEffects()) {
        if (decoded >= most) break;
        const auto data = levelAssets.getSound(effect.asset);
        if (!data || isDecoded(effect.asset, *data)) continue;
        decodedEffect(levelAssets, effect.asset);
        ++decoded;
    }
    return decoded;
}

void Sound_Manager::loadTrack(const platform::AssetCatalog& assets, std::string_view track, std::string_view asset) {
    const auto data = assets.getSound(asset);
    if (!data) {
        log_.debug("sound: no music asset '" + std::string(asset) + "' for track " + std::string(track));
        return;
    }
    // A track that fails to load gets no entry, so startTrack() later finds it absent instead of
    // playing id 0.
    if (const auto id = player_.loadMusic(data->bytes, std::string(track)); id != 0) tracks_[std::string(track)] = id;
}

void Sound_Manager::freeLevelSounds() {
    // The names go first, since they hold the ids freed next.
    effects_.clear();
    for (const auto& [asset, effect] : decoded_)
        if (effect.id != 0) player_.freeEffect(effect.id);
    decoded_.clear();
    freeLevelTracks();
}

void Sound_Manager::freeLevelTracks() {
    for (const std::string_view track : {kLevelTrack, kWinTrack}) {
        if (auto it = tracks_.find(track); it != tracks_.end()) {
            // The player must not be left playing a track that is about to be freed.
            if (musicChannel_ == track) stop_music();
            player_.freeMusic(it->second);
            tracks_.erase(it);
        }
    }
}

void Sound_Manager::load_main_sounds(const platform::AssetCatalog& guiAssets) {
    if (auto it = tracks_.find(kMenuTrack); it != tracks_.end()) {
        // The same track again: keep the one loaded, which may be playing.
        if (guiAssets.getSound(kMenuTrack) == nullptr) return;
        if (musicChannel_ == kMenuTrack) return;
        player_.freeMusic(it->second);
        tracks_.erase(it);
    }
    loadTrack(guiAssets, kMenuTrack, kMenuTrack);
}

// Makes the level set's sounds the current ones. Level or win music stops here, but `lastTrack_`
// stays, so the next handle_music() for that screen starts the new track.
void Sound_Manager::load_sounds(const platform::AssetCatalog& levelAssets) {
    freeLevelTracks();
    effects_.clear();
    std::map<std::string, DecodedEffect, std::less<>> used;
    for (const auto& effect : levelEffects()) {
        const DecodedEffect* decoded = decodedEffect(levelAssets, effect.asset);
        if (!decoded) {
            log_.debug("sound: no sound asset '" + std::string(effect.asset) + "' for " + std::string(effect.field));
            continue;
        }
        if (decoded->id != 0) effects_[std::string(effect.field)] = decoded->id;
        // Names that share an asset add it once, as emplace leaves an existing entry alone.
        used.emplace(std::string(effect.asset), *decoded);
    }
    // A sound whose asset has left the set goes with it.
    for (const auto& [asset, effect] : decoded_)
        if (!used.count(asset) && effect.id != 0) player_.freeEffect(effect.id);
    // The entries moved in carry the same ids as before, which is why the loop above frees only
    // those absent from `used`.
    decoded_ = std::move(used);
    loadTrack(levelAssets, kLevelTrack, "music_in_level_1");
    loadTrack(levelAssets, kWinTrack, "music_win");
}

void Sound_Manager::play_FX(std::string_view name) {
    for (const auto& kind : kDeferred) {
        // Playing a deferred sound by any path clears its flag, even when the effect is not
        // loaded, so check_obstacles_fx() does not sound it a second time.
        if (kind.sound == name) this->*kind.flag = false;
    }
    const auto it = effects_.find(name);
    if (it == effects_.end()) {
        log_.debug("sound: no effect '" + std::string(name) + "' is loaded");
        return;
    }
    player_.playEffect(it->second, 1.0);
    fxChannel_ = it->first;
}

// Sounds what the move left flagged, in table order. play_FX() clears each flag, so a second call
// without new flags plays nothing.
void Sound_Manager::check_obstacles_fx() {
    for (const auto& kind : kDeferred) {
        if (this->*kind.flag) play_FX(kind.sound);
    }
}

void Sound_Manager::handle_music(std::string_view screen) {
    const std::string choice = trackForScreen(screen, lastTrack_);
    // Going from "menu" to "map" gives the same track, which plays on without a restart. A screen
    // without music stops it but leaves `lastTrack_`, so a "message" after that starts the track
    // again.
    if (choice != lastTrack_ || choice == kNoMusic) stop_music();
    if (!musicIsPlaying_ && choice != kNoMusic) startTrack(choice);
}

void Sound_Manager::startTrack(const std::string& track) {
    // The player stops any track before it starts another; stopping here as well keeps this
    // object's own state in step with it.
    stop_music();
    const auto it = tracks_.find(track);
    if (it == tracks_.end()) {
        log_.debug("sound: no track '" + track + "' is loaded");
        // The missing track is still remembered as the last choice; as nothing is marked as
        // playing, the next handle_music() for it tries again.
        lastTrack_ = track;
        return;
    }
    player_.playMusic(it->second, volumeMusic_);
    lastTrack_ = track;
    musicChannel_ = track;
    musicIsPlaying_ = true;
}

void Sound_Manager::stop_music() {
    if (musicIsPlaying_) player_.stopMusic();
    // `lastTrack_` is left alone on purpose: resumeFromBackground() needs it to know what to
    // restart.
    musicChannel_.clear();
    musicIsPlaying_ = false;
}

void Sound_Manager::pauseForBackground() {
    stop_music();
    setVolumes(0.0, 0.0);
}

void Sound_Manager::resumeFromBackground(SoundSwitches switches) {
    // The volumes come first, because startTrack() passes `volumeMusic_` to the player and
    // pauseForBackground() has set it to 0.
    init(switches);
    if (switches.music && lastTrack_ != kNoMusic) startTrack(lastTrack_);
}

} // namespace gui
