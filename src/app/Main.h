#pragma once

// The entry object: the game's hooks into the shell. At start it tells which system the game
// runs on, sets the frame rate and makes the game root on the shell's stage; afterwards it
// passes the back key, activation and deactivation on to the game.
//
//   int main(int argc, char** argv) { app::Main game; return platform::runShell(argc, argv, game); }

#include <future>
#include <memory>
#include <string>

#include "app/LogoFiles.h"
#include "app/SpinnerFiles.h"

#include "platform/shell/GameHooks.h"

namespace platform {
class Stage;
}

namespace app {

class Game;

class Main : public platform::GameHooks {
public:
    static constexpr int kFrameRate = 60;

    Main();
    ~Main() override;

    // "Android" when the runtime's system name begins with "Linux", else "": every
    // Android-only service tests it.
    std::string OS;
    // The runtime's stage (frame rate and size go through the shell's application).
    platform::Stage* STG = nullptr;
    // The application's own build number, compared by the version gate.
    int v = 0;

    // Null before onStart.
    Game* game() { return game_.get(); }

    // Starts reading the logo's and the spinner's files, each on a thread of its own, while the
    // window opens.
    void onLaunch(const platform::LaunchOptions& options, const platform::FileRoot& package) override;
    void onStart(platform::Application& app) override;
    void onBack() override;
    void onActivate() override;
    void onDeactivate() override;
    void onStop() override;
    // The foremost screen; "logo" while the logo and the spinner show (until the main menu sets
    // its name), "" after the gate when no screen has named itself.
    std::string currentScreenName() const override;
    std::string chooseSandbox(const std::string& service, const std::string& choice) override;
    platform::Point layoutToStage(platform::Point layout) const override;
    platform::ShotLayout shotLayout() const override;

private:
    std::future<LogoFiles> logoFiles_;       // valid from onLaunch to onStart
    std::future<SpinnerFiles> spinnerFiles_; // the same
    std::unique_ptr<Game> game_;
};

} // namespace app
