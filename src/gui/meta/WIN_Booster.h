#pragma once

// The booster purchase window (screen "boosters"), opened over a level when a booster of the
// bar has no stock: one to five units of that booster for coins at the balance table's unit
// price. Short of coins it hands over to the coins window, which opens it again for the same
// booster afterwards; it returns to the level when closed.

#include <memory>
#include <string>

#include "gui/meta/MetaContext.h"

namespace platform {
class Sprite;
}

namespace gui {

class GUI_Window;
class Wallet;
struct ExchangeTap;

class WIN_Booster {
public:
    static constexpr const char* kScreen = "boosters";
    static constexpr float kRowX = 60.0f;
    static constexpr float kFirstRowY = 175.0f;
    static constexpr float kRowStep = 160.0f;
    static constexpr int kRows = 5;

    WIN_Booster(MetaContext& context, Wallet& coins) : context_(context), coins_(coins) {}
    ~WIN_Booster();
    WIN_Booster(const WIN_Booster&) = delete;
    WIN_Booster& operator=(const WIN_Booster&) = delete;

    // The slot shown (0 to 4), kept after the window closes for the coins window's return.
    int boosterNum = 0;

    // A new window for slot `num`.
    void open(int num);
    void close();

    // Opens the coins window with a return target; set by the owner.
    std::function<void(const std::string& fromWindow)> openGameCoins;

    // The coins of n units of slot `num`: the integer part of the unit price times n; 0 when the
    // table has no price for the slot.
    static int price(const records::Configurator& balance, int num, int units);

    const std::shared_ptr<GUI_Window>& window() const { return window_; }
    const std::shared_ptr<platform::Sprite>& rows() const { return rows_; }

private:
    void buy(const ExchangeTap& tap);

    MetaContext& context_;
    Wallet& coins_;
    std::shared_ptr<GUI_Window> window_;
    std::shared_ptr<platform::Sprite> rows_;
};

} // namespace gui
