#pragma once

// Hands a launch to one of two games by its `--screen` option: to a demo screen when the demo
// accepts the name, to the other game otherwise. Decided once, when the application starts;
// every later hook goes to the same side.

#include <functional>
#include <string>

#include "platform/shell/Application.h"
#include "platform/shell/GameHooks.h"
#include "platform/shell/LaunchOptions.h"

namespace platform {

class ScreenSwitch : public GameHooks {
public:
    using Accepts = std::function<bool(const std::string& screen)>;

    ScreenSwitch(GameHooks& demo, Accepts accepts, GameHooks& otherwise)
        : demo_(demo), accepts_(std::move(accepts)), otherwise_(otherwise) {}

    void onLaunch(const LaunchOptions& options, const FileRoot& package) override {
        useDemo_ = accepts_(options.screen);
        active().onLaunch(options, package);
    }
    void onStart(Application& app) override {
        useDemo_ = accepts_(app.options().screen);
        active().onStart(app);
    }
    void onResize(int width, int height) override { active().onResize(width, height); }
    void onBack() override { active().onBack(); }
    void onActivate() override { active().onActivate(); }
    void onDeactivate() override { active().onDeactivate(); }
    void onStop() override { active().onStop(); }
    std::string currentScreenName() const override { return active().currentScreenName(); }
    Point layoutToStage(Point layout) const override { return active().layoutToStage(layout); }
    ShotLayout shotLayout() const override { return active().shotLayout(); }
    std::string chooseSandbox(const std::string& service, const std::string& choice) override {
        return active().chooseSandbox(service, choice);
    }

private:
    GameHooks& active() const { return useDemo_ ? demo_ : otherwise_; }

    GameHooks& demo_;
    Accepts accepts_;
    GameHooks& otherwise_;
    bool useDemo_ = false;
};

} // namespace platform
