#pragma once

// A row of the shop's packs column: a 700 x 150 panel with one reward item per code of the
// pack (the kind's picture over a pale oval with the amount), an arrow and a green price
// button. A near tap on the row buys the pack.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/display/Sprite.h"

namespace gui {

struct KitServices;

class PackRow : public platform::Sprite {
public:
    static constexpr float kItemStep = 165.0f;

    PackRow(const KitServices& kit, float x, float y, const std::string& reward, const std::string& price,
            std::function<void(PackRow&)> onBuy);

    const std::string& reward() const { return reward_; }
    // Where the picture of the reward item i stands in the layout space (a fly-up's start).
    platform::Point itemPoint(std::size_t i) const;
    std::size_t itemCount() const { return pictures_.size(); }

private:
    std::string reward_;
    std::vector<std::shared_ptr<platform::DisplayObject>> pictures_;
};

} // namespace gui
