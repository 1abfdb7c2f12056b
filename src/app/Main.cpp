#include "app/Main.h"

#include "app/Game.h"
#include "app/SystemName.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Storage.h"
#include "platform/shell/Application.h"

namespace app {

Main::Main() = default;
Main::~Main() = default;

void Main::onLaunch(const platform::LaunchOptions&, const platform::FileRoot& package) {
    logoFiles_ = std::async(std::launch::async, [package] { return LogoFiles::read(package); });
    spinnerFiles_ = std::async(std::launch::async, [package] { return SpinnerFiles::read(package); });
}

void Main::onStart(platform::Application& app) {
    OS = osFromSystemName(app.device().systemName());
    STG = &app.stage();
    // The shell draws the stage at its pixel size with its origin top left (no scaling of its
    // own: the game scales its root) and follows resizes itself; only the rate is ours to set.
    app.setFrameRate(kFrameRate);
    // Immersive full screen has no service on the desktop; the phone build switches it on here.
    // Started without onLaunch (a test's application), the files are read here.
    LogoFiles logoFiles = logoFiles_.valid() ? logoFiles_.get() : LogoFiles::read(app.storage().package());
    SpinnerFiles spinnerFiles =
        spinnerFiles_.valid() ? spinnerFiles_.get() : SpinnerFiles::read(app.storage().package());
    game_ = std::make_unique<Game>(app, *this, std::move(logoFiles), std::move(spinnerFiles));
}

void Main::onBack() {
    if (game_) game_->backKey();
}

void Main::onActivate() {
    if (game_) game_->activate();
}

void Main::onDeactivate() {
    if (game_) game_->deactivate();
}

void Main::onStop() { game_.reset(); }

std::string Main::currentScreenName() const { return game_ ? game_->currentScreenName() : std::string(); }

std::string Main::chooseSandbox(const std::string& service, const std::string& choice) {
    return game_ ? game_->chooseSandbox(service, choice) : "the game has not started yet";
}

platform::Point Main::layoutToStage(platform::Point layout) const {
    return game_ ? game_->layoutToStage(layout) : layout;
}

platform::ShotLayout Main::shotLayout() const { return game_ ? game_->shotLayout() : platform::ShotLayout{}; }

} // namespace app
