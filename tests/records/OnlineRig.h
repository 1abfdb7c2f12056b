#pragma once
// The online part of the game put together as the game root does: a storage folder, the record,
// the configurators, the real HTTP client and a Server, on virtual time. Tests point the settings
// at a loopback server, start the rig and pump it.

#include "RecordsFixtures.h"

#include "records/GameConfigurators.h"
#include "internetServices/Server.h"
#include "internetServices/UserData.h"
#include "platform/crypto/WebToken.h"
#include "platform/native/DesktopPushService.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/TimerQueue.h"

#include <chrono>
#include <memory>

namespace records::testing {

// The online start-up's seams as one recorder: what each was asked to do.
class StepLog : public internetServices::LocationStep,
                public internetServices::StartUpScreens,
                public internetServices::OnlineFeatures {
public:
    internetServices::OnlineSteps steps() { return {this, this, this}; }

    void loadLocation() override {
        ++locationLoads;
        if (realLoad) realLoad();
    }
    bool isMapForemost() const override { return mapForemost; }

    void fadeOutSpinner() override { ++spinnerFades; }
    void showUpdateScreen(const std::string& text, const std::string& page) override {
        updateScreens.push_back(text);
        storePage = page;
    }
    void showToast(const std::string& text) override { toasts.push_back(text); }

    void initDailyRewards() override { ++dailyInits; }
    void startSocialNetwork(const std::string&) override { ++socialStarts; }
    void initRatingPrompt() override {}
    void checkSocialRequests() override {}
    void initAds() override {}
    void initStore() override { ++storeInits; }
    void retrySocialLink() override {}

    int locationLoads = 0;
    int spinnerFades = 0;
    int dailyInits = 0;
    int socialStarts = 0;
    int storeInits = 0;
    std::vector<std::string> updateScreens; // text shown on each
    std::vector<std::string> toasts;
    std::string storePage;
    bool mapForemost = false;
    // What a location load also does (a test that loads real locations).
    std::function<void()> realLoad;
};

class OnlineRig {
public:
    static constexpr int64_t kStartMillis = 1798000000000;

    explicit OnlineRig(std::filesystem::path storage = {}) : storage_(std::move(storage)) {
        settings.localFileKey = fileKey;
        settings.databaseKey = databaseKey;
        settings.storePage = "https://store.test/chainpaw";
        log.addSecret(fileKey);
        log.addSecret(databaseKey);
        log.setSink([this](platform::LogLevel, const std::string& line) { lines.push_back(line); });
    }

    // Points the backend addresses at a server on `port` (the dev server's layout).
    void useBackend(int port) {
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        settings.databaseUrl = base + "/db";
        settings.bucketUrl = base + "/bucket";
        settings.webUrl = base + "/web";
        settings.probeUrl = base + "/probe";
    }

    // Builds everything over the settings and starts the online service.
    void start(internetServices::ServerOptions options = {}) {
        build(options);
        server->start();
    }

    void build(internetServices::ServerOptions options = {}) {
        root = std::make_unique<platform::FileRoot>(storage_.empty() ? folder.path() : storage_, false);
        files = std::make_unique<records::Utilities>(*root, settings.localFileKey, log);
        user = std::make_unique<internetServices::UserData>(*files, clock, settings, random, log);
        tables = std::make_unique<records::GameConfigurators>(settings.bucketUrl);
        server = std::make_unique<internetServices::Server>(
            internetServices::ServerServices{http, timers, log, settings, push}, *files, *user, *tables, options);
        server->setSteps(stepLog.steps());
    }

    // Runs frames of 1/60 s of virtual time until `done` holds; false after `realSeconds`, a guard
    // against a hang that is generous for a loaded machine or a sanitizer build.
    bool pumpUntil(const std::function<bool()>& done, double realSeconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame();
        }
        return true;
    }
    // Runs frames until no request is in flight (and at least `virtualSeconds` have passed).
    bool settle(double virtualSeconds = 0.1, double realSeconds = 20) {
        const double until = clock.now() + virtualSeconds;
        return pumpUntil([&] { return clock.now() >= until && http.activeCount() == 0; }, realSeconds);
    }
    void frame() {
        http.poll(2);
        timers.update();
        if (eachFrame) eachFrame();
        clock.advance(1.0 / 60);
    }

    nlohmann::json storedFile(const std::string& name) const {
        const auto text = root->readText(name);
        if (!text) return nullptr;
        const auto token = platform::verifyHs256Token(*text, fileKey);
        return token ? *token.payload : nlohmann::json(nullptr);
    }
    bool logMentions(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    TempFolder folder;
    platform::Log log;
    std::vector<std::string> lines;
    platform::Clock clock = platform::Clock::virtualAt(kStartMillis);
    platform::TimerQueue timers{clock};
    platform::Http http{log};
    platform::Settings settings;
    platform::DesktopPushService push;
    platform::Random random{2026};
    StepLog stepLog;
    // What every frame also does.
    std::function<void()> eachFrame;
    std::unique_ptr<platform::FileRoot> root;
    std::unique_ptr<records::Utilities> files;
    std::unique_ptr<internetServices::UserData> user;
    std::unique_ptr<records::GameConfigurators> tables;
    std::unique_ptr<internetServices::Server> server;

private:
    std::filesystem::path storage_;
};

} // namespace records::testing
