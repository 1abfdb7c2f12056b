/*
 * Reads a level file into tasks, helpers and bots, and keeps the latest read.
 */
#include "app/level/LevelFacts.h"

#include "core/board/LevelReader.h"

namespace app {

const LevelFacts::Read& LevelFacts::read(int curLvl) const {
    Read read;
    read.curLvl = curLvl;
    const std::string name = "level_" + std::to_string(curLvl);
    if (const auto file = source_ ? source_(name) : nullptr) {
        const core::LevelLoad load = core::loadLevel(*file, name);
        if (load.ok()) {
            for (const core::TaskEntry& task : load.level->task) read.summary.tasks.push_back({int(task.name), task.num});
            for (const core::HelperEntry& entry : load.level->helpers) read.summary.helpers.push_back(entry.name);
            read.bots = load.level->bots;
        }
    }
    // A failed read is kept too, with empty lists, so bots does not try that file again; the next
    // read overwrites what the returned reference names.
    last_ = std::move(read);
    return *last_;
}

} // namespace app
