/*
 * Turns a system name into "Android" or an empty string, case-sensitively.
 */
#include "app/SystemName.h"

namespace app {

std::string osFromSystemName(std::string_view systemName) {
    return systemName.starts_with("Linux") ? std::string(kAndroid) : std::string();
}

} // namespace app
