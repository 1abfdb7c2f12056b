/*
 * Each public function stacks a panel on a dark veil and returns the layer, leaving it to the
 * caller to show it and take it away. The buttons of a panel share one gate, so only the first
 * accepted answer is reported. State that taps need after the building function has returned, the
 * gate and the request dialog's ticks, lives in shared pointers captured by the handlers. The
 * dialog's rows also keep the address of `kit`, which therefore has to outlive the panel.
 */
#include "gui/social/SandboxPanels.h"

#include <algorithm>

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/TextLook.h"
#include "gui/KitServices.h"
#include "gui/PanelLook.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace gui {
namespace {

constexpr std::uint32_t kTitleColor = 0x1E5AA8;
constexpr std::uint32_t kTextColor = 0x6B4A2B;
constexpr std::uint32_t kRowColor = 0x27AAFB;
constexpr std::uint32_t kCancelColor = 0xF5A623;
constexpr std::uint32_t kFailColor = 0xFC2D2B;
constexpr std::uint32_t kSendColor = 0x3DBE4B;
// Layout height is fixed, while the width comes from the kit's `realWidth`.
constexpr float kLayoutHeight = 1920.0f;

// A dark veil over everything below, which takes every touch that misses the panel.
std::shared_ptr<platform::Sprite> veiledLayer(const KitServices& kit) {
    auto layer = std::make_shared<platform::Sprite>();
    auto veil = std::make_shared<platform::Quad>(kit.realWidth, kLayoutHeight, 0x000000);
    veil->setAlpha(0.6f);
    layer->addChild(veil);
    return layer;
}

// A coloured rounded button with a white caption in the kit's dark ring. The caption's box keeps
// clear of the rounded ends (a fifth of the height, and the ring), so a long word shrinks instead
// of running up to the edges.
std::shared_ptr<GUI_Button> colourButton(float x, float y, int width, int height, std::uint32_t color,
                                         const std::string& caption, int size, std::function<void()> tap) {
    auto face = std::make_shared<GUI_Quad>(0, 0, width, height, height / 4, 6, color, 0xFFFFFF, true, false);
    // With a height of 115 this is 23 plus the ring's width plus 4, and it is taken off both sides
    // of the caption's box.
    const int room = static_cast<int>(0.2f * static_cast<float>(height) + TextLook::kOutlineWidth) + 4;
    auto text = std::make_shared<GUI_Text>(room, 0, static_cast<float>(width - 2 * room), static_cast<float>(height),
                                           caption, size, 0xFFFFFF, true);
    TextLook::outline(*text);
    return std::make_shared<GUI_Button>(x, y, face, std::move(tap), text);
}

// Taps are taken once: the first one of a panel wins, so it cannot answer twice.
struct OnceGate {
    // Handlers hold the gate through a shared pointer, since copies of it would each let a tap
    // through.
    bool used = false;
    bool take() {
        if (used) return false;
        // Set before the caller's callback runs, so a tap arriving during that callback is refused
        // too.
        used = true;
        return true;
    }
};

} // namespace

std::shared_ptr<platform::Sprite> socialLoginPanel(const KitServices& kit, const std::vector<std::string>& names,
                                                   std::function<void(int index)> pick, std::function<void()> cancel,
                                                   std::function<void()> fail) {
    auto layer = veiledLayer(kit);
    constexpr int kWidth = 860;
    constexpr int kRow = 140;
    // 250 for the title part, 140 a user, 190 for the bottom buttons: three users give 250 + 420 +
    // 190 = 860.
    const int height = 250 + static_cast<int>(names.size()) * kRow + 190;
    // The cast comes before the halving, so this is an integer division and the panel sits on
    // whole pixels: a width of 1281 gives 421 / 2 = 210.
    const float left = static_cast<float>(static_cast<int>(kit.realWidth - kWidth) / 2);
    const float top = static_cast<float>(static_cast<int>(kLayoutHeight - static_cast<float>(height)) / 2);
    auto panel = std::make_shared<platform::Sprite>();
    panel->setPosition(left, top);
    panel->addChild(PanelLook::make(kWidth, height));
    auto title = std::make_shared<GUI_Text>(40, 50, kWidth - 80.0f, 150.0f, kit.text("SANDBOX_LOGIN"), 56, kTitleColor, true);
    panel->addChild(title);
    auto gate = std::make_shared<OnceGate>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The reported index counts from 1, unlike the request dialog's, which counts from 0.
        const int index = static_cast<int>(i) + 1;
        // With three users the rows start at 230, 370 and 510; the last ends at 625, above Cancel
        // and Fail at 860 - 170 = 690.
        panel->addChild(colourButton(60.0f, 230.0f + static_cast<float>(i) * kRow, kWidth - 120, 115, kRowColor,
                                     names[i], 58, [gate, pick, index] {
                                         // The gate is taken before `pick` is tested, so even with
                                         // no callback given the tap uses up the panel's answer.
                                         if (gate->take() && pick) pick(index);
                                     }));
    }
    const float bottom = static_cast<float>(height) - 170.0f;
    panel->addChild(colourButton(60.0f, bottom, 355, 115, kCancelColor, kit.text("SANDBOX_CANCEL"), 52, [gate, cancel] {
        if (gate->take() && cancel) cancel();
    }));
    // Starts at 860 - 415 = 445 and ends at 800, which mirrors the 60 margin left of Cancel.
    panel->addChild(colourButton(kWidth - 415.0f, bottom, 355, 115, kFailColor, kit.text("SANDBOX_FAIL"), 52,
                                 [gate, fail] {
                                     if (gate->take() && fail) fail();
                                 }));
    layer->addChild(panel);
    return layer;
}

namespace {

// The web view's frame: 84 % of the screen's width and height, centred.
struct Frame {
    float x, y;
    int width, height;
};

Frame webFrame(const KitServices& kit) {
    // Positions and sizes are cut to whole pixels: the top is 153.6, so 153, and the height
    // 1612.8, so 1612.
    return {static_cast<float>(static_cast<int>(kit.realWidth * 0.08f)), static_cast<float>(static_cast<int>(kLayoutHeight * 0.08f)),
            static_cast<int>(kit.realWidth * 0.84f), static_cast<int>(kLayoutHeight * 0.84f)};
}

// `frame` is filled for the caller, which places its own children by the same width and height,
// relative to the page's corner.
std::shared_ptr<platform::Sprite> framedPage(const KitServices& kit, const std::string& title, Frame& frame) {
    frame = webFrame(kit);
    auto page = std::make_shared<platform::Sprite>();
    page->setPosition(frame.x, frame.y);
    page->addChild(std::make_shared<GUI_Quad>(0, 0, frame.width, frame.height, 24, 0, 0xFFFFFF, 0xFFFFFF, false, false));
    page->addChild(std::make_shared<GUI_Quad>(0, 0, frame.width, 140, 24, 0, 0x1DB0E3, 0x1DB0E3, false, false));
    // The heading ends at the width minus 150, which leaves 20 before the web page's close cross
    // at the width minus 130.
    auto heading = std::make_shared<GUI_Text>(30, 0, frame.width - 180.0f, 140.0f, title, 56, 0xFFFFFF, true);
    TextLook::outline(*heading); // white on the header's blue
    page->addChild(heading);
    return page;
}

} // namespace

std::shared_ptr<platform::Sprite> requestDialogPanel(const KitServices& kit, const std::string& title, const std::string& message,
                                                     std::vector<DialogRow> rows,
                                                     std::function<void(std::vector<int> ticked)> send,
                                                     std::function<void()> cancel) {
    auto layer = veiledLayer(kit);
    Frame frame{};
    auto page = framedPage(kit, title, frame);
    page->addChild(std::make_shared<GUI_Text>(40, 170, frame.width - 80.0f, 150.0f, message, 48, kTextColor, false));
    // The rows' handlers and Send work on this one list, whose indices are those of `rows`.
    auto ticks = std::make_shared<std::vector<bool>>();
    for (const auto& row : rows) ticks->push_back(row.ticked);
    constexpr int kRow = 130;
    // 560 of the height is kept for the header, message and buttons: a frame 1612 high has room
    // for 1052 / 130 = 8 rows. The eighth ends at 340 + 910 + 115 = 1365, above the buttons at
    // 1442.
    const int shown = std::min<int>(static_cast<int>(rows.size()), (frame.height - 560) / kRow);
    if (rows.empty()) {
        page->addChild(std::make_shared<GUI_Text>(40, 400, frame.width - 80.0f, 200.0f, kit.text("SANDBOX_NOFRIENDS"), 50,
                                                  kTextColor, true));
    }
    for (int i = 0; i < shown; ++i) {
        auto face = std::make_shared<platform::Sprite>();
        face->addChild(std::make_shared<GUI_Quad>(0, 0, frame.width - 80, 115, 28, 0, 0xEAF6FD, 0xEAF6FD, false, false));
        auto box = std::make_shared<GUI_Image>(kit, 20.0f, 10.0f, (*ticks)[static_cast<std::size_t>(i)] ? "tick_true" : "tick_false");
        box->setWidth(95.0f);
        box->setHeight(95.0f);
        face->addChild(box);
        face->addChild(std::make_shared<GUI_Text>(140, 0, frame.width - 240.0f, 115.0f, rows[static_cast<std::size_t>(i)].name,
                                                  54, kTitleColor, true));
        // The handler holds the tick's picture weakly, so the display tree alone decides how long
        // it lives.
        std::weak_ptr<GUI_Image> weakBox = box;
        const KitServices* kitPointer = &kit;
        page->addChild(std::make_shared<GUI_Button>(40.0f, 340.0f + static_cast<float>(i * kRow), face,
                                                    [ticks, i, weakBox, kitPointer] {
                                                        // The list is flipped first and the picture follows
                                                        // it, so what is shown matches what Send will read.
                                                        const std::size_t at = static_cast<std::size_t>(i);
                                                        (*ticks)[at] = !(*ticks)[at];
                                                        const bool tick = (*ticks)[at];
                                                        if (auto shownBox = weakBox.lock())
                                                            shownBox->setTexture(kitPointer->texture(tick ? "tick_true" : "tick_false"));
                                                    }));
    }
    auto gate = std::make_shared<OnceGate>();
    const float bottom = static_cast<float>(frame.height) - 170.0f;
    // The 120 is two margins of 40 and a gap of 40. A frame 1075 wide gives 955 / 2 = 477, so
    // Cancel ends at 517 and Send starts at 558, the odd pixel going to the gap.
    const int buttonWidth = (frame.width - 120) / 2;
    page->addChild(colourButton(40.0f, bottom, buttonWidth, 120, kCancelColor, kit.text("SANDBOX_CANCEL"), 52, [gate, cancel] {
        if (gate->take() && cancel) cancel();
    }));
    page->addChild(colourButton(static_cast<float>(frame.width - 40 - buttonWidth), bottom, buttonWidth, 120, kSendColor,
                                kit.text("SOCIAL_SEND"), 52, [gate, ticks, send] {
                                    // Collected at the tap, not when the panel is built, so it
                                    // reflects the flips made since.
                                    std::vector<int> ticked;
                                    for (std::size_t i = 0; i < ticks->size(); ++i)
                                        if ((*ticks)[i]) ticked.push_back(static_cast<int>(i));
                                    // Sending to nobody is not possible, as in the network's dialog.
                                    if (ticked.empty()) return;
                                    // The gate comes after the empty check, so Send with no ticks
                                    // leaves the panel open to a later Send or Cancel.
                                    if (gate->take() && send) send(std::move(ticked));
                                }));
    layer->addChild(page);
    return layer;
}

std::shared_ptr<platform::Sprite> webPagePanel(const KitServices& kit, const std::string& title, const std::string& text,
                                               std::function<void()> close) {
    auto layer = veiledLayer(kit);
    Frame frame{};
    auto page = framedPage(kit, title, frame);
    page->addChild(std::make_shared<GUI_Text>(60, 260, frame.width - 120.0f, 700.0f, text, 52, kTextColor, false));
    auto gate = std::make_shared<OnceGate>();
    // The cross is 110 high from 15, so it sits midway in the 140 high header. It is the page's
    // only answer, and the gate keeps a double tap from closing twice.
    page->addChild(colourButton(static_cast<float>(frame.width - 130), 15.0f, 110, 110, kFailColor, "X", 60, [gate, close] {
        if (gate->take() && close) close();
    }));
    layer->addChild(page);
    return layer;
}

} // namespace gui
