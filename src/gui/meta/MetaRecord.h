#pragma once

// What the meta-game needs of the player record: the record itself (read and changed in
// place, as every feature does), its local save, the send of `payInfo`, the purchase log and
// the level last chosen on the map. The game root's writes go to its UserData; tests record them.

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

namespace gui {

class RecordWrites {
public:
    virtual ~RecordWrites() = default;
    // Saves the record locally and sends the whole `payInfo` to the backend.
    virtual void savePayInfo() = 0;
    // Saves the record locally.
    virtual void wrightData() = 0;
    // Logs a purchase (an offer record).
    virtual void saveOffer(nlohmann::json offer) = 0;
    // `curLvl`: the level last chosen on the map.
    virtual std::int64_t curLvl() const = 0;
};

struct MetaRecord {
    nlohmann::json& userData;
    RecordWrites& writes;

    nlohmann::json& payInfo() { return userData["payInfo"]; }
    std::int64_t maxLvl() const;
    std::int64_t currentLevel() const { return writes.curLvl(); }
    void savePayInfo() const { writes.savePayInfo(); }
    void save() const { writes.wrightData(); }
    void offer(nlohmann::json record) const { writes.saveOffer(std::move(record)); }
};

} // namespace gui
