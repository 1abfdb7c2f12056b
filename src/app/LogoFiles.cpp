/*
 * Loads the logo picture and the credits' font one after the other, each in its own try block, so
 * that a failure in one becomes a line in the problems and the other is still tried.
 */
#include "app/LogoFiles.h"

#include <exception>

#include "core/assets/EmbeddedAssets.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/Texture.h"
#include "platform/runtime/FileRoot.h"

namespace app {

LogoFiles LogoFiles::read(const platform::FileRoot& package) {
    LogoFiles files;
    // An unreadable file comes back as an error result, while a picture that cannot be decoded
    // throws; both end as text.
    if (auto bytes = package.readBytes(core::StartupFiles::logo)) {
        try {
            files.logo = platform::Texture::fromPng(*bytes);
        } catch (const std::exception& e) {
            files.problems.push_back(std::string("logo: the picture cannot be used: ") + e.what());
        }
    } else {
        files.problems.push_back("logo: no picture: " + bytes.error());
    }
    try {
        files.creditsFont = platform::BitmapFont::fromFile((package.root() / core::StartupFiles::creditsFont).string());
        files.creditsFont->prepareLevels(); // here, off the main thread, while its page is decoded
    } catch (const std::exception& e) {
        files.problems.push_back(std::string("credits: no body font: ") + e.what());
    }
    return files;
}

} // namespace app
