/*
 * Reads the spinner's two pictures and its title font, and turns a failure into a line in
 * problems. One failure does not stop the rest, so the result may be partly filled.
 */
#include "app/SpinnerFiles.h"

#include <exception>

#include "core/assets/EmbeddedAssets.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/Texture.h"
#include "platform/runtime/FileRoot.h"

namespace app {

namespace {

std::shared_ptr<platform::Texture> picture(const platform::FileRoot& package, const char* path,
                                           std::vector<std::string>& problems) {
    // A missing file comes back as an error value, while a PNG that cannot be decoded throws, so
    // the two are handled separately.
    auto bytes = package.readBytes(path);
    if (!bytes) {
        problems.push_back("spinner: no picture: " + bytes.error());
        return nullptr;
    }
    try {
        return platform::Texture::fromPng(*bytes);
    } catch (const std::exception& e) {
        problems.push_back(std::string("spinner: picture ") + path + " cannot be used: " + e.what());
        return nullptr;
    }
}

} // namespace

SpinnerFiles SpinnerFiles::read(const platform::FileRoot& package) {
    SpinnerFiles files;
    files.gradient = picture(package, core::StartupFiles::spinnerGradient, files.problems);
    files.footprint = picture(package, core::StartupFiles::spinnerFootprint, files.problems);
    // The font is opened by its path under the package root, not from bytes like the pictures.
    try {
        files.titleFont =
            platform::BitmapFont::fromFile((package.root() / core::StartupFiles::titleFont).string());
        files.titleFont->prepareLevels(); // here, off the main thread, while its page is decoded
    } catch (const std::exception& e) {
        files.problems.push_back("spinner: no title font: " + std::string(e.what()));
    }
    return files;
}

} // namespace app
