/*
 * Gives two sections of the player record as objects, whatever the record holds there.
 */
#include "gui/frame/FrameSeams.h"

namespace gui {

nlohmann::json& FrameRecord::personalInfo() {
    nlohmann::json& info = userData["personalInfo"];
    if (!info.is_object()) info = nlohmann::json::object();
    return info;
}

const nlohmann::json& FrameRecord::lvlInfo() const {
    // Static, because the returned reference has to outlive the call.
    static const nlohmann::json empty = nlohmann::json::object();
    const auto it = userData.find("lvlInfo");
    return it != userData.end() && it->is_object() ? *it : empty;
}

} // namespace gui
