#pragma once

// The events of the shared dispatcher `dis`: a type text, neither bubbling nor cancelable.

#include <string>

namespace internetServices {

struct ServerEvent {
    // The social login and profile fetch are done.
    static constexpr const char* FB_CONNECTED = "FB_CONNECTED";
    // A store purchase went through.
    static constexpr const char* SHOPING_SUCCESSFUL = "SHOPING_SUCCESSFUL";

    std::string type;
};

} // namespace internetServices
