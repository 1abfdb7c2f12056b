/*
 * Reads `maxLvl` without creating missing keys; malformed data gives 0, which falls under every
 * level limit.
 */
#include "gui/meta/MetaRecord.h"

namespace gui {

std::int64_t MetaRecord::maxLvl() const {
    const auto info = userData.find("lvlInfo");
    if (info == userData.end() || !info->is_object()) return 0;
    const auto max = info->find("maxLvl");
    return max != info->end() && max->is_number_integer() ? max->get<std::int64_t>() : 0;
}

} // namespace gui
