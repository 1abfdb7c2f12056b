#pragma once

// What the level windows show of a level file of the current location: the tasks and helpers of
// the start and failed windows, and the four bots of the friends' strip. Each window's opening
// reads the file once: `summary` reads it afresh and keeps what it says, and the strip of the
// same level takes its bots from that read.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gui/level/WIN_LevelPreloader.h"

namespace app {

class LevelFacts {
public:
    // The level file `name` ("level_<n>"); null when there is none.
    using Source = std::function<std::shared_ptr<const nlohmann::json>(const std::string& name)>;

    explicit LevelFacts(Source source) : source_(std::move(source)) {}

    // Empty when the file is missing or refused (the level controller reports the refusal when
    // PLAY opens it).
    gui::LevelSummary summary(int curLvl) const { return read(curLvl).summary; }
    // From the last read when it was of `curLvl`, else from a read now.
    std::vector<double> bots(int curLvl) const {
        if (last_ && last_->curLvl == curLvl) return last_->bots;
        return read(curLvl).bots;
    }

private:
    struct Read {
        int curLvl = 0;
        gui::LevelSummary summary;
        std::vector<double> bots;
    };
    const Read& read(int curLvl) const;

    Source source_;
    mutable std::optional<Read> last_;
};

} // namespace app
