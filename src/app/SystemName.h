#pragma once

// Which operating system the game believes it runs on, from the runtime's system name. The
// phone runtime reports Android as a Linux kernel, so any name beginning with "Linux" means
// Android; the desktop build running on Linux therefore takes the Android road too, with the
// native services answered by their desktop sandbox.

#include <string>
#include <string_view>

namespace app {

inline constexpr std::string_view kAndroid = "Android";

// "Android" when the first five characters are "Linux", otherwise "" (no Android-only service).
std::string osFromSystemName(std::string_view systemName);

} // namespace app
