#pragma once

// What the meta-game needs of the player record: the record itself (read and changed in
// place, as every feature does), its local save, the send of `payInfo`, the purchase log and
// the level last chosen on the map. The game root fills it from its UserData; tests fill it
// with fakes.

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

namespace gui {

struct MetaRecord {
    nlohmann::json& userData;
    // Saves the record locally and sends the whole `payInfo` to the backend.
    std::function<void()> savePayInfo;
    // Saves the record locally.
    std::function<void()> wrightData;
    // Logs a purchase (an offer record).
    std::function<void(nlohmann::json offer)> saveOffer;
    // `curLvl`: the level last chosen on the map.
    std::function<std::int64_t()> curLvl;

    nlohmann::json& payInfo() { return userData["payInfo"]; }
    std::int64_t maxLvl() const;
    std::int64_t currentLevel() const { return curLvl ? curLvl() : 0; }
    void save() const {
        if (wrightData) wrightData();
    }
    void offer(nlohmann::json record) const {
        if (saveOffer) saveOffer(std::move(record));
    }
};

} // namespace gui
