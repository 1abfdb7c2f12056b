// The kit demo as its own program, for the scripted driver: `kit_demo --screen kit --headless
// --script FILE --assets DIR`. Without `--screen kit` it shows an empty stage.

#include "gui/KitDemoScene.h"
#include "gui/KitDemo.h"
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
    gui::KitDemoScene demo;
    platform::ScreenSwitch scene(demo, [](const std::string& screen) { return screen == gui::KitDemo::kScreen; }, empty);
    return platform::runShell(argc, argv, scene);
}
