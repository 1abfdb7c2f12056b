#include "platform/runtime/Device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace platform {
namespace {

bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The first preferred locale SDL knows of, else the POSIX locale variables in
// the order the C library consults them.
std::string deviceLocale() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string first = locales[0].language ? locales[0].language : "";
        SDL_free(locales);
        if (!first.empty()) return first;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

} // namespace

std::string languageCodeOf(std::string_view locale) {
    if (locale.size() < 2 || !isLetter(locale[0]) || !isLetter(locale[1])) return "en";
    if (locale.size() > 2 && isLetter(locale[2])) {
        // Three-letter codes and words such as "POSIX" are no two-letter code.
        return "en";
    }
    std::string code{locale.substr(0, 2)};
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

Device Device::detect() {
    const char* platformName = SDL_GetPlatform();
    return Device(platformName ? platformName : "", languageCodeOf(deviceLocale()));
}

} // namespace platform
