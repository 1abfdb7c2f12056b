#pragma once

// A shipped level as a whole program scene, for `chainpaw --screen level:N`: it loads the baked
// board pictures, fonts and particle settings from the package files, reads level N from the
// packaged first location and plays it on the application's clocks. `LevelDemoSwitch` runs it
// for a "level:N" screen and hands every other launch to the program's own scene.

#include "platform/shell/GameHooks.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace core::view {

class LevelDemoScene : public platform::GameHooks {
public:
    using Texts = std::function<std::string(std::string_view)>;

    explicit LevelDemoScene(Texts texts = {});
    ~LevelDemoScene() override;

    void onStart(platform::Application& app) override;
    void onBack() override;
    void onStop() override;
    std::string currentScreenName() const override;
    platform::Point layoutToStage(platform::Point layout) const override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    Texts texts_;
};

class LevelDemoSwitch : public platform::GameHooks {
public:
    LevelDemoSwitch(platform::GameHooks& otherwise, LevelDemoScene::Texts texts = {})
        : otherwise_(otherwise), level_(std::move(texts)) {}

    void onStart(platform::Application& app) override;
    void onResize(int width, int height) override { active().onResize(width, height); }
    void onBack() override { active().onBack(); }
    void onActivate() override { active().onActivate(); }
    void onDeactivate() override { active().onDeactivate(); }
    void onStop() override { active().onStop(); }
    std::string currentScreenName() const override { return active().currentScreenName(); }
    platform::Point layoutToStage(platform::Point layout) const override { return active().layoutToStage(layout); }

private:
    platform::GameHooks& active() const { return useLevel_ ? static_cast<platform::GameHooks&>(level_) : otherwise_; }

    platform::GameHooks& otherwise_;
    mutable LevelDemoScene level_;
    bool useLevel_ = false;
};

} // namespace core::view
