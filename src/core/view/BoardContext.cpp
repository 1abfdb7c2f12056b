#include "core/view/BoardContext.h"

#include "gui/Language.h"
#include "gui/Sound_Manager.h"

namespace core::view {

void BoardContext::play(std::string_view name) const {
    if (sound != nullptr) sound->play_FX(name);
}

std::string BoardContext::text(std::string_view key) const {
    if (texts == nullptr) return std::string(key);
    return (*texts)[key];
}

} // namespace core::view
