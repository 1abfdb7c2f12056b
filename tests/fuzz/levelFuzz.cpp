// A level file from outside (a downloaded location bundle): the reader and validator give a
// verdict for any bytes, and a level they accept plays through the move engine without fault.
#include "LevelBot.h"
#include "core/board/LevelReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    core::LevelLoad load = core::loadLevelText(text, "level_1");
    if (!load.ok()) return 0;
    // A short play is enough to meet every mechanic the file sets up; the move count itself is
    // the validator's business.
    load.level->level.moves = std::min(load.level->level.moves, 12);
    levelbot::playLevel(*load.level, 7);
    return 0;
}
