// The level screen as its own program, for the scripted driver: `level_demo --screen level:N
// --headless --script FILE --assets DIR`. Without a level screen it shows an empty stage.

#include "core/view/LevelDemoScene.h"
#include "core/view/LevelScreen.h"
#include "platform/shell/Application.h"
#include "platform/shell/GameHooks.h"
#include "platform/shell/ScreenSwitch.h"
#include "platform/shell/ShellMain.h"

namespace {

class EmptyScene : public platform::GameHooks {
public:
    void onStart(platform::Application&) override {}
};

} // namespace

int main(int argc, char** argv) {
    EmptyScene empty;
    core::view::LevelDemoScene demo;
    platform::ScreenSwitch scene(demo, [](const std::string& screen) { return core::view::levelScreenNumber(screen).has_value(); }, empty);
    return platform::runShell(argc, argv, scene);
}
