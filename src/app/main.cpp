// The chainpaw program: the shell's main loop with the game's entry object. Two demo screens
// stand beside the game for the scripted driver: `--screen kit` shows the UI kit and
// `--screen level:N` plays level N of the packaged first location on its own.

#include "app/Main.h"
#include "core/view/LevelDemoScene.h"
#include "gui/KitDemoScene.h"
#include "gui/Language.h"
#include "platform/shell/ShellMain.h"

int main(int argc, char** argv) {
    gui::Language language;
    language.init("en");

    app::Main game;
    gui::KitDemoSwitch withKit(game);
    core::view::LevelDemoSwitch withLevel(withKit, [&language](std::string_view key) { return language.L()[key]; });
    return platform::runShell(argc, argv, withLevel);
}
