#pragma once

// The helper upgrade window (screen "helper"): the level's helper with its current grade, and a
// row for each higher grade with its activation, its power and its price in game coins. A row
// bought raises the helper for the rest of this play; short of coins, the coins window opens
// instead and brings this window back, built anew, when it closes. The decisions (rows, prices,
// height, what a tap does) are HelperUpgrade's; what lies outside the window comes through
// `HelperWindowSeam`.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace core {
class HelperCharge;
}
namespace records {
class Configurator;
}

namespace gui {

class GUI_Button;
class GUI_Window;
class GuiKit;

class HelperWindowSeam {
public:
    virtual ~HelperWindowSeam() = default;
    // The helper of the level on the board while a move may be played on it; null between
    // plays, while a move resolves and once the level has ended.
    virtual core::HelperCharge* helper() = 0;
    // Both halves of the coin wallet, and the price taken from it.
    virtual std::int64_t coins() = 0;
    virtual void coinsMinus(int price) = 0;
    // The coins window, with this window as its caller.
    virtual void openCoinWindow() = 0;
};

class WIN_Helper {
public:
    static constexpr const char* kScreen = "helper";
    static constexpr int kWidth = 900;
    static constexpr float kRowX = 65.0f;

    WIN_Helper(GuiKit& gui, const records::Configurator& balance, HelperWindowSeam& seam);
    ~WIN_Helper();
    WIN_Helper(const WIN_Helper&) = delete;
    WIN_Helper& operator=(const WIN_Helper&) = delete;

    // At every level start: no window is left over from the last play.
    void init();
    // Builds the window for the helper's current grade and opens it; nothing when the seam has
    // no helper (the level ended, a move resolves) or the window is already up.
    void open();
    // Back to the board, unchanged (the back key, the backdrop).
    void close();
    // A tap on the row of `grade`.
    void buy(int grade);

    const std::shared_ptr<GUI_Window>& window() const { return window_; }
    const std::vector<std::shared_ptr<GUI_Button>>& rows() const { return rows_; }
    // The grades the rows offer, in order.
    const std::vector<int>& rowGrades() const { return rowGrades_; }

private:
    std::vector<int> heroUp() const;
    void addCurrentGrade(const core::HelperCharge& helper, bool higherGrades);
    void addRow(const std::string& name, int grade, int activation, int power, int price, float y);
    void discard();

    GuiKit& gui_;
    const records::Configurator& balance_;
    HelperWindowSeam& seam_;
    std::shared_ptr<GUI_Window> window_;
    std::vector<std::shared_ptr<GUI_Button>> rows_;
    std::vector<int> rowGrades_;
    bool settled_ = false; // a purchase or a hand-over is under way: further taps do nothing
};

} // namespace gui
