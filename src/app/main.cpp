// The chainpaw program: the shell's main loop with the game's scene.

#include "app/PlaceholderScene.h"
#include "platform/shell/ShellMain.h"

int main(int argc, char** argv) {
    PlaceholderScene scene;
    return platform::runShell(argc, argv, scene);
}
