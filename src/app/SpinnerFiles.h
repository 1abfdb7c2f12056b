#pragma once

// What the loading spinner shows from the package: its gradient and paw print pictures and its
// caption's title font. Reading them touches no display, no registry and no log, so the entry
// object reads them on a thread of their own while the window opens, as it reads the logo's
// files; problems are kept as text for the main thread to log.

#include <memory>
#include <string>
#include <vector>

namespace platform {
class BitmapFont;
class FileRoot;
class Texture;
} // namespace platform

namespace app {

struct SpinnerFiles {
    std::shared_ptr<platform::Texture> gradient;      // null when it cannot be read
    std::shared_ptr<platform::Texture> footprint;     // null when it cannot be read
    std::shared_ptr<platform::BitmapFont> titleFont;  // null when it cannot be read
    std::vector<std::string> problems;                // one line for each that cannot

    static SpinnerFiles read(const platform::FileRoot& package);
};

} // namespace app
