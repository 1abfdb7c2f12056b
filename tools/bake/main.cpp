// bake: the asset baker. Turns the sources under assets/ into the pictures, fonts and sounds the game loads.
#include "bake/BakeError.h"
#include "bake/Commands.h"

#include <cstring>
#include <iostream>
#include <map>

namespace {

// The text is kept by hand apart from the command table in main, so a new command or option has to
// be added here too.
void usage() {
    std::cerr << "usage:\n"
                 "  bake atlas --name NAME [--scale S] --out DIR file.svg...\n"
                 "  bake picture [--scale S] --out DIR file.svg...\n"
                 "  bake font --name NAME --ttf PATH --size PX [--stroke PX] [--bold PX] --out DIR\n"
                 "  bake sound --recipe FILE.json --out DIR\n"
                 "  bake levels [--above DB] [--below DB] [--max-peak DB] FILE.ogg...\n"
                 "  bake sheet --out SHEET.png [--font LABEL.ttf] (atlas.xml | picture.png)...\n"
                 "  bake particles --atlas ATLAS.xml [--font LABEL.ttf] --out SHEET.png file.pex...\n"
                 "  bake zip --out FILE.zip --root DIR\n"
                 "  bake timeline --source ANIMATION.json [--scale S] --out FILE.zip [--preview STRIP.png]\n";
}

}  // namespace

// Picks the command by its first argument and turns the outcome into an exit code: 0 for success,
// 1 when the command throws, 2 for a missing or unknown command.
int main(int argc, char** argv) {
    const std::map<std::string, void (*)(const bake::Args&)> commands{
        {"atlas", bake::runAtlas}, {"picture", bake::runPicture}, {"font", bake::runFont},   {"sound", bake::runSound},
        {"levels", bake::runLevels},
        {"sheet", bake::runSheet}, {"particles", bake::runParticles}, {"zip", bake::runZip}, {"timeline", bake::runTimeline}};
    // The count is tested first because argv[1] is no usable string when no command was given.
    if (argc < 2 || !commands.count(argv[1])) {
        usage();
        return 2;
    }
    try {
        // Args is built inside the try, so an exception from reading the arguments is reported
        // like one from the command itself.
        commands.at(argv[1])(bake::Args(argc, argv, 2));
    } catch (const bake::BakeError& e) {
        std::cerr << "bake " << argv[1] << ": " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "bake " << argv[1] << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
