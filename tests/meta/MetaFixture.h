#pragma once

// A headless meta-game: virtual clock at a fixed wall time, timers, frame juggler, a stage with
// the 1080 x 1920 layout root, the routing, English texts, the default balance table, a player
// record in memory and fakes for its saves, and the MetaGame over them. `events` records the
// record's saves and sends in order, for the update-order tests.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/KitFixture.h"
#include "gui/GuiKit.h"
#include "records/Language.h"
#include "gui/NativeFunctions.h"
#include "records/Configurator.h"
#include "records/DefaultTables.h"
#include "gui/meta/MetaGame.h"
#include "platform/animation/Juggler.h"
#include "platform/assets/AssetStore.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/TimerQueue.h"

namespace meta_test {

inline constexpr double kFrame = 1.0 / 60.0;
// 2026-12-27 12:00 UTC.
inline constexpr std::int64_t kStartMillis = 1798372800000;
inline constexpr std::int64_t kMinute = 60000;

inline nlohmann::json defaultRecord() {
    return {{"lvlInfo", {{"maxLvl", 7}}},
            {"payInfo", {{"premCoins", 10}, {"gameCoins", 1000}, {"keys", 5}, {"boosters", {3, 3, 3, 3, 3}}}},
            {"energyRegeneration", nlohmann::json::array()},
            {"energyUnlimit", false}};
}

// The world records the meta-game's writes of the record.
struct MetaWorld : kit_test::KitWorld, gui::RecordWrites {
    explicit MetaWorld(nlohmann::json startRecord = defaultRecord(), float scale = 1.0f,
                       const std::string& languageCode = "en")
        : KitWorld(languageCode, scale, kStartMillis), record(std::move(startRecord)) {
        native.curScreen = "map";
        meta = std::make_unique<gui::MetaGame>(*gui, gui::MetaRecord{record, *this}, random, balance, daily);
    }

    void savePayInfo() override { events.push_back("savePayInfo " + record["payInfo"].dump()); }
    void wrightData() override { events.push_back("wrightData"); }
    void saveOffer(nlohmann::json offer) override { offers.push_back(std::move(offer)); }
    std::int64_t curLvl() const override { return 12; }

    // Jumps the wall clock forward (the application closed, the phone asleep) and fires timers.
    void jump(std::int64_t millis) {
        clock.advance(static_cast<double>(millis) / 1000.0);
        timers.update();
    }
    std::int64_t now() const { return clock.wallMillis(); }

    using KitWorld::tap;
    // Taps the middle of a display object.
    void tap(const platform::DisplayObject& object) {
        const auto box = object.bounds(mainStage.get());
        tap(box.x + box.width / 2, box.y + box.height / 2);
    }

    // The texts shown in the message panel, joined by "|".
    std::string messageText() const {
        std::string out;
        std::vector<const platform::DisplayObject*> stack{gui->messages.messageSpr().get()};
        while (!stack.empty()) {
            const auto* object = stack.back();
            stack.pop_back();
            if (!object) continue;
            if (const auto* sprite = dynamic_cast<const platform::Sprite*>(object)) {
                for (const auto& child : sprite->children()) stack.push_back(child.get());
            }
            if (const auto* text = dynamic_cast<const platform::TextField*>(object)) out += text->text() + "|";
        }
        return out;
    }

    nlohmann::json record;
    std::vector<std::string> events;
    std::vector<nlohmann::json> offers;
    platform::Random random{42};
    records::Configurator balance{"balance", records::defaultBalanceData()};
    records::Configurator daily{"daily", records::defaultDailyBonusData()};
    std::unique_ptr<gui::MetaGame> meta;
};

} // namespace meta_test
