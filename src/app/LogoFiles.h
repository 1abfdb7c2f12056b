#pragma once

// What the logo group shows from the package: the maker's logo picture and the credits' body
// font (the GUI set, which brings that font for everything else, is still loading while they
// show). Reading them touches no display, no registry and no log, so the entry object reads
// them on a thread of their own while the window opens; problems are kept as text for the main
// thread to log.

#include <memory>
#include <string>
#include <vector>

namespace platform {
class BitmapFont;
class FileRoot;
class Texture;
} // namespace platform

namespace app {

struct LogoFiles {
    std::shared_ptr<platform::Texture> logo;          // null when it cannot be read
    std::shared_ptr<platform::BitmapFont> creditsFont; // null when it cannot be read
    std::vector<std::string> problems;                 // one line for each that cannot

    static LogoFiles read(const platform::FileRoot& package);
};

} // namespace app
