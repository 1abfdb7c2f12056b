#pragma once

// A headless kit with a player record in memory, a recording social account, a sound manager
// over the silent player and counters for what the screens hand on.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gui/Sound_Manager.h"
#include "gui/frame/FrameSeams.h"
#include "kit/FakeAudio.h"
#include "kit/KitFixture.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/assets/SoundData.h"
#include "platform/display/Quad.h"
#include "platform/runtime/SoundPlayer.h"

namespace frame_test {

// The world is the recording social account the screens are given.
struct FrameWorld : kit_test::KitWorld, gui::SocialAccountSeam {
    explicit FrameWorld(const std::string& languageCode = "en") : KitWorld(languageCode) {}

    bool isLoggedIn() const override { return loggedIn; }
    bool isResuming() const override { return resuming; }
    void login() override { ++logins; }
    void logout() override {
        ++logouts;
        loggedIn = false;
    }
    void listenConnected(const std::string& owner, std::function<void()> listener) override {
        if (listener) listeners[owner] = std::move(listener);
        else listeners.erase(owner);
    }
    std::shared_ptr<platform::DisplayObject> loadPhoto(float size, float) override {
        ++photoLoads;
        return std::make_shared<platform::Quad>(size, size, 0xFF00FF);
    }
    void openCommunity() override { ++communityOpens; }

    gui::FrameRecord frameRecord() {
        return {record, [this] { ++saves; }, [this] { return online; }, android};
    }
    // The social network reports "FB_CONNECTED" to whoever listens.
    void connect(std::int64_t id) {
        loggedIn = true;
        record["personalInfo"]["facebook"] = id;
        record["provider"] = "facebook";
        auto waiting = listeners;
        for (auto& [owner, listener] : waiting) listener();
    }
    bool darkShown() const {
        const auto& dark = gui->animations.darkPanel();
        return dark && dark->parent() != nullptr;
    }

    nlohmann::json record = {{"personalInfo", {{"name", ""}, {"facebook", 0}}},
                             {"provider", "anonymous"},
                             {"lvlInfo", {{"maxLvl", 1}}}};
    gui::SocialAccountSeam& social = *this;
    std::map<std::string, std::function<void()>> listeners;
    kit_test::AudioRecord audio;
    platform::SoundPlayer player{std::make_unique<kit_test::FakeAudio>(audio), log};
    gui::Sound_Manager sound{player, log};
    // The menu and level tracks loaded, as after the first level build.
    void loadTracks() {
        auto data = std::make_shared<platform::SoundData>();
        data->bytes = {1, 2, 3};
        platform::AssetCatalog guiSet, level;
        guiSet.addSound("music_in_main_screen", data);
        level.addSound("music_in_level_1", data);
        level.addSound("music_win", data);
        sound.load_main_sounds(guiSet);
        sound.load_sounds(level);
    }
    bool online = true;
    bool android = true;
    bool loggedIn = false;
    bool resuming = false;
    int logins = 0, logouts = 0, photoLoads = 0, communityOpens = 0, saves = 0;
};

} // namespace frame_test
