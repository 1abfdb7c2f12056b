// The chainpaw program: the shell's main loop with the game's entry object. Two demo screens
// stand beside the game for the scripted driver: `--screen kit` shows the UI kit and
// `--screen level:N` plays level N of the packaged first location on its own.

#include "app/Main.h"
#include "core/view/LevelDemoScene.h"
#include "core/view/LevelScreen.h"
#include "gui/KitDemo.h"
#include "gui/KitDemoScene.h"
#include "records/Language.h"
#include "platform/shell/ScreenSwitch.h"
#include "platform/shell/ShellMain.h"

int main(int argc, char** argv) {
    records::Language language;
    language.init("en");

    app::Main game;
    gui::KitDemoScene kit;
    core::view::LevelDemoScene level([&language](std::string_view key) { return language.L()[key]; });

    platform::ScreenSwitch withKit(kit, [](const std::string& screen) { return screen == gui::KitDemo::kScreen; }, game);
    platform::ScreenSwitch withLevel(
        level, [](const std::string& screen) { return core::view::levelScreenNumber(screen).has_value(); }, withKit);
    return platform::runShell(argc, argv, withLevel);
}
