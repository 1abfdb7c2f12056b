#pragma once

// The two-second toast, the yes/no question and the credits panel, all built in one panel that
// slides up from the bottom edge. Messages take the panel one at a time (MessageQueue).
//
// Life of a message: opening (sliding up), shown, closing (sliding down), then the panel is
// free for the next one. Closing is idempotent: a toast closed by the back key is not closed
// again by its timer, whose firing is cancelled before anything else; a close during the slide
// up stops that slide, so its arrival never arms a timer.
//
// The screen name before the first message comes back when the messages close, but only while
// the name is still the message's own: a window that opened over a toast keeps its name.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gui/MessageQueue.h"
#include "platform/runtime/TimerGroup.h"

namespace platform {
class Sprite;
} // namespace platform

namespace gui {

class GuiKit;

class WIN_Message {
public:
    static constexpr double kToastSeconds = 2.0;
    static constexpr double kLicenseSeconds = 30.0;
    static constexpr float kPanelWidth = 900.0f;

    enum class Phase { Idle, Opening, Shown, Closing };

    explicit WIN_Message(GuiKit& gui);
    ~WIN_Message();
    WIN_Message(const WIN_Message&) = delete;
    WIN_Message& operator=(const WIN_Message&) = delete;

    void show(const std::string& msg);
    void showQuestion(const std::string& msg, std::function<void()> answer1, std::function<void()> answer2,
                      const std::string& text1 = {}, const std::string& text2 = {});
    void showLicense();
    // Closes whatever message is shown; nothing when none is, or it is already closing.
    void close();

    // The screen name to restore when the messages close.
    const std::string& bubble() const { return bubble_; }
    // A toast or the credits panel is open.
    bool isOpened() const { return isOpened_; }
    Phase phase() const { return phase_; }
    std::optional<MessageKind> shownKind() const { return shown_; }
    std::size_t waitingCount() const { return queue_.size(); }
    bool timerPending() const { return timers_.pendingCount() > 0; }
    const std::shared_ptr<platform::Sprite>& messageSpr() const { return messageSpr_; }

    // Run when a message closes back onto the board ("level"): the board runs its move check
    // again if it is waiting for a move, and otherwise leaves its touch as it is.
    std::function<void()> onBoardRestored;
    // Run when a message opens over the board ("level"): the chain being drawn is dropped.
    std::function<void()> onBoardCovered;
    // Closes the banner ad when a message opens.
    std::function<void()> bannerCloser;

    // The fixed text of the credits panel.
    static const std::string& licenseText();

private:
    void offer(MessageRequest request);
    void showNext();
    void present(const MessageRequest& request);
    void buildToast(const std::string& msg, float height);
    void buildQuestion(const MessageRequest& request);
    void buildLicense();
    void slideUp(float y, double closeAfter);
    void finishClosing();

    GuiKit& gui_;
    MessageQueue queue_;
    std::shared_ptr<platform::Sprite> messageSpr_;
    platform::TimerGroup timers_;
    std::string bubble_;
    bool isOpened_ = false;
    Phase phase_ = Phase::Idle;
    std::optional<MessageKind> shown_;
    std::string ownScreen_; // "message" or "question" while one is on show
    std::uint64_t licenseTouch_ = 0;
};

} // namespace gui
