// The kit demo as its own program, for the scripted driver: `kit_demo --screen kit --headless
// --script FILE --assets DIR`. Without `--screen kit` it shows an empty stage.

#include "gui/KitDemoScene.h"
#include "platform/shell/Application.h"
#include "platform/shell/GameHooks.h"
#include "platform/shell/ShellMain.h"

namespace {

class EmptyScene : public platform::GameHooks {
public:
    void onStart(platform::Application&) override {}
};

} // namespace

int main(int argc, char** argv) {
    EmptyScene empty;
    gui::KitDemoSwitch scene(empty);
    return platform::runShell(argc, argv, scene);
}
