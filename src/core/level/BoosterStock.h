#pragma once

// The booster stock in the player record's `payInfo.boosters`: five counts by slot, three of
// each when the record has none. Every change edits the stored count itself (a use takes one
// off what is stored, never a copy of a button's shown count), never goes below 0, and is
// saved at once through `save`.

#include <functional>

#include <nlohmann/json_fwd.hpp>

namespace core {

class BoosterStock {
public:
    static constexpr int START = 3;

    // `payInfo`: the record's object; it must outlive the stock.
    BoosterStock(nlohmann::json& payInfo, std::function<void()> save);
    // `payInfo` found anew at every use, for a record that may be replaced whole.
    BoosterStock(std::function<nlohmann::json&()> payInfo, std::function<void()> save);

    int amount(int slot) const;
    // One unit used: false, and nothing written, when the stored stock is 0.
    bool spend(int slot);
    // `addAmount`: n units bought or won.
    void add(int slot, int n);

private:
    nlohmann::json& boosters();

    std::function<nlohmann::json&()> payInfo_;
    std::function<void()> save_;
};

} // namespace core
