#pragma once

// The meta-game over fakes of the store, the network and the windows of other features: what
// the store was asked to buy, each purchase's pending result, and which other windows opened.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeMetaSeams.h"
#include "MetaFixture.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Exchanger.h"
#include "gui/GUI_Text.h"
#include "gui/GUI_Window.h"

namespace meta_test {


// The texts of an object and everything in it, in drawing order.
inline std::vector<std::string> textsOf(const platform::DisplayObject& object) {
    std::vector<std::string> out;
    if (const auto* text = dynamic_cast<const platform::TextField*>(&object)) out.push_back(text->text());
    if (const auto* sprite = dynamic_cast<const platform::Sprite*>(&object)) {
        for (const auto& child : sprite->children()) {
            for (auto& t : textsOf(*child)) out.push_back(std::move(t));
        }
    }
    return out;
}

class MetaWindowsTest : public ::testing::Test, protected FakeMetaSeams {
protected:
    explicit MetaWindowsTest(const std::string& languageCode = "en") : world(defaultRecord(), 1.0f, languageCode) {
        products = nlohmann::json::array(
            {{{"id", "gold_a"}, {"type", "gold"}, {"reward", "prem_50"}, {"status", ""}, {"price", "0.99 USD"}},
             {{"id", "pack_a"}, {"type", "pack"}, {"reward", "keys_3, game_500"}, {"status", ""}, {"price", "2.99 USD"}},
             {{"id", "gold_b"}, {"type", "gold"}, {"reward", "prem_120"}, {"status", "BEST CHOICE"}, {"price", "1.99 USD"}},
             {{"id", "gold_c"}, {"type", "gold"}, {"reward", "prem_50"}, {"status", ""}, {"price", "0.49 USD"}}});
        plugInto(meta());
    }
    gui::MetaGame& meta() { return *world.meta; }

    // The first texts of each row of a window: what is got and what is given.
    std::vector<std::string> rowCounts(const platform::Sprite& rows) {
        std::vector<std::string> out;
        for (const auto& row : rows.children()) {
            const auto texts = textsOf(*row);
            out.push_back(texts.size() >= 2 ? texts[0] + " for " + texts[1] : "ad");
        }
        return out;
    }
    void tapRow(const platform::Sprite& rows, int index) {
        world.tap(*rows.children().at(static_cast<std::size_t>(index)));
    }
    // A resolved purchase result of the fake store.
    void storeAnswers(bool success) {
        auto result = std::move(pendingResult);
        pendingResult = nullptr;
        ASSERT_TRUE(result);
        result(success);
    }
    bool backdropOnStage() { return world.gui->windows.darkBackground()->stage() != nullptr; }

    MetaWorld world;
};

} // namespace meta_test
