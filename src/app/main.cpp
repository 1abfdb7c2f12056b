// The chainpaw program: the shell's main loop with the game's entry object. `--screen kit`
// shows the UI kit's demo screen instead of the game.

#include "app/Main.h"
#include "gui/KitDemoScene.h"
#include "platform/shell/ShellMain.h"

int main(int argc, char** argv) {
    app::Main game;
    gui::KitDemoSwitch withKit(game);
    return platform::runShell(argc, argv, withKit);
}
