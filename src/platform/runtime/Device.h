#pragma once

#include <string>
#include <string_view>

namespace platform {

// Facts about the device the program runs on.
class Device {
public:
    // Reads the system name and the device language once.
    static Device detect();
    Device(std::string systemName, std::string language) : systemName_(std::move(systemName)), language_(std::move(language)) {}

    // The system name as SDL reports it ("Linux", "Android", "Windows", ...).
    const std::string& systemName() const { return systemName_; }
    // The device language as a bare two-letter lower-case code ("en", "ru").
    const std::string& language() const { return language_; }

    // Screen size in pixels; the shell sets it when the window opens or resizes.
    void setScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

private:
    std::string systemName_;
    std::string language_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

// The two-letter language code of a locale name: "ru_RU.UTF-8" -> "ru",
// "en-GB" -> "en", "pt" -> "pt". "C", "POSIX", empty or anything that does not
// start with two letters gives "en".
std::string languageCodeOf(std::string_view locale);

} // namespace platform
