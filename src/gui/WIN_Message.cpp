/*
 * Runs toasts, yes/no questions and the credits through one reused panel sprite. Each request goes
 * to the queue, and when the panel is free it is presented: the screen name is swapped, the panel
 * is rebuilt for its kind and slid up from below the screen. Closing restores the screen name at
 * once but frees the panel only when the slide down has ended, and that end pulls the next
 * request. The phase guards against a second close, while the kind on show is what the queue is
 * told when a new request comes in.
 */
#include "gui/WIN_Message.h"

#include "gui/GUI_Button.h"
#include "gui/GUI_Text.h"
#include "gui/GUI_Window.h"
#include "gui/PillCaption.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/PanelLook.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace gui {

namespace {

constexpr const char* kMessageScreen = "message";
constexpr const char* kQuestionScreen = "question";

std::shared_ptr<platform::Sprite> panel(float height) {
    return PanelLook::make(static_cast<int>(WIN_Message::kPanelWidth), static_cast<int>(height));
}

} // namespace

// The close operation captures this object, so the destructor has to take it back. It is
// registered for the toast's screen name, which the credits use as well; the question's name gets
// none here.
WIN_Message::WIN_Message(GuiKit& gui) : gui_(gui), timers_(gui.kit.timers) {
    messageSpr_ = std::make_shared<platform::Sprite>();
    messageSpr_->setName("messageSpr");
    gui_.kit.native.setCloseOperation(kMessageScreen, [this] { close(); });
}

// The slides' completion callbacks capture this object too, so tweens on the panel must not
// outlive it. The kit is used here, so it has to be alive still.
WIN_Message::~WIN_Message() {
    gui_.kit.native.removeCloseOperation(kMessageScreen);
    gui_.kit.juggler.removeTweens(messageSpr_.get());
}

const std::string& WIN_Message::licenseText() {
    // Built once, on the first call, so the returned reference stays valid for callers.
    static const std::string text =
        "Chainpaw (c) 2026 the Chainpaw developers.\n"
        "Display and sound: SDL2 and SDL2_mixer, zlib licence.\n"
        "Music \"Paw Parade\" (menu) and \"Chain Hop\" (levels), composed and synthesized by the Chainpaw "
        "developers for this game.\n"
        "The music is licensed under Creative Commons Attribution 3.0: "
        "https://creativecommons.org/licenses/by/3.0/\n"
        "Web tokens: our own codec over OpenSSL libcrypto (HMAC-SHA256).\n"
        "OpenSSL: Apache License 2.0, https://www.openssl.org/source/license.html\n"
        "JSON for Modern C++ by Niels Lohmann: MIT licence, https://opensource.org/licenses/MIT\n"
        "libzip by Dieter Baron and Thomas Klausner: BSD 3-clause licence, "
        "https://libzip.org/license/\n"
        "libcurl by Daniel Stenberg and contributors: curl licence, https://curl.se/docs/copyright.html\n"
        "tinyxml2 by Lee Thomason: zlib licence, https://github.com/leethomason/tinyxml2\n"
        "stb by Sean Barrett: MIT licence or public domain, https://github.com/nothings/stb\n"
        "zlib by Jean-loup Gailly and Mark Adler: zlib/libpng licence, https://zlib.net/zlib_license.html";
    return text;
}

void WIN_Message::show(const std::string& msg) { offer({MessageKind::Toast, msg, nullptr, nullptr, {}, {}}); }

void WIN_Message::showQuestion(const std::string& msg, std::function<void()> answer1, std::function<void()> answer2,
                               const std::string& text1, const std::string& text2) {
    offer({MessageKind::Question, msg, std::move(answer1), std::move(answer2), text1, text2});
}

void WIN_Message::showLicense() { offer({MessageKind::License, {}, nullptr, nullptr, {}, {}}); }

// The kind on show is passed along and stays set until the slide down has ended, so a message
// offered while another is closing is still judged against that one.
void WIN_Message::offer(MessageRequest request) {
    if (queue_.offer(std::move(request), shown_) == MessageQueue::Admission::ShowNow) showNext();
}

void WIN_Message::showNext() {
    auto request = queue_.next();
    if (!request) return;
    present(*request);
}

void WIN_Message::present(const MessageRequest& request) {
    KitServices& kit = gui_.kit;
    // The credits go under the toast's name; only a question has its own.
    ownScreen_ = request.kind == MessageKind::Question ? kQuestionScreen : kMessageScreen;
    // The name before the first of a run of messages is the one to come back to.
    if (kit.native.curScreen != kMessageScreen && kit.native.curScreen != kQuestionScreen) {
        bubble_ = kit.native.curScreen;
    }
    kit.native.curScreen = ownScreen_;
    // The remembered name is tested, not the current one, which is the message's own by now. This
    // hook and the banner's may be unset.
    if (bubble_ == "level" && onBoardCovered) onBoardCovered();
    if (bannerCloser) bannerCloser();
    shown_ = request.kind;
    phase_ = Phase::Opening;

    messageSpr_->removeChildren(true);
    // The top edge starts at the bottom of the screen, so the panel is out of view before it
    // slides. The cast drops a half unit: a width of 1081 gives x = 90, not 90.5.
    messageSpr_->setPosition(static_cast<float>(static_cast<int>((kit.realWidth - kPanelWidth) / 2)), kit.realHeight);
    kit.mainStage.addChild(messageSpr_);

    switch (request.kind) {
    case MessageKind::Toast:
        isOpened_ = true;
        buildToast(request.text, 200.0f);
        // A panel 200 high rising 225 leaves a gap of 25 under it. The question does the same with
        // 375 and 400, while the credits, 900 and 900, stand right on the bottom edge.
        slideUp(kit.realHeight - 225.0f, kToastSeconds);
        break;
    case MessageKind::Question:
        buildQuestion(request);
        // Zero seconds arms no timer, so a question waits for an answer or another call to close.
        slideUp(kit.realHeight - 400.0f, 0.0);
        break;
    case MessageKind::License:
        isOpened_ = true;
        buildLicense();
        slideUp(kit.realHeight - 900.0f, kLicenseSeconds);
        break;
    }
}

void WIN_Message::buildToast(const std::string& msg, float height) {
    messageSpr_->addChild(panel(height));
    // The panel's border takes the edge of the message's box: its lines keep a window's room from the sides.
    // The message is in the body face: a sentence in mixed case (the win question's) reads in it.
    messageSpr_->addChild(GUI_Window::insetText(25, 25, 850.0f, 150.0f, msg, 50, PanelLook::kTitleText, false, kPanelWidth));
}

// Reuses the toast's panel and text at a greater height. The text box spans 25 to 175 down the
// panel, which leaves the buttons at 200 clear of it.
void WIN_Message::buildQuestion(const MessageRequest& request) {
    buildToast(request.text, 375.0f);
    const KitServices& kit = gui_.kit;
    // An empty caption means the caller gave none, and the kit's own word is used instead.
    const std::string yes = request.text1.empty() ? kit.text("YES") : request.text1;
    const std::string no = request.text2.empty() ? kit.text("NO") : request.text2;
    auto answerButton = [this, &kit](const char* face, const std::string& caption, std::function<void()> answer) {
        auto text = PillCaption::make(kit, face, caption, 70);
        return std::make_shared<GUI_Button>(kit, 0.0f, 200.0f, face, [this, answer = std::move(answer)] {
            auto keep = answer; // close() empties the panel, and this button with it
            close();
            // Runs after the close has put the screen name back, so the answer sees the name from
            // before the question. An empty answer only closes.
            if (keep) keep();
        }, text);
    };
    auto left = answerButton("button_green_m", yes, request.answer1);
    auto right = answerButton("button_yellow_m", no, request.answer2);
    // The two answers read as a pair: a long one does not leave its neighbour twice its size.
    GUI_Text::shareFittedSize({left->tf().get(), right->tf().get()}, kit.stage.fontRegistry());
    // The buttons' left edges are 430 apart whatever the left one's width, so the pair measures
    // 430 plus the right button. With a right button 400 wide that is 830, which puts the left one
    // at 35 and the right one at 465.
    const float pairWidth = 430.0f + right->width();
    left->setX((kPanelWidth - pairWidth) / 2);
    right->setX(left->x() + 430.0f);
    left->setName("yes");
    right->setName("no");
    messageSpr_->addChild(left);
    messageSpr_->addChild(right);
}

void WIN_Message::buildLicense() {
    messageSpr_->addChild(panel(900.0f));
    auto text = std::make_shared<GUI_Text>(25, 25, 850.0f, 850.0f, licenseText(), 28, PanelLook::kBodyText);
    text->setHAlign(platform::HAlign::Left);
    text->setVAlign(platform::VAlign::Top);
    messageSpr_->addChild(text);
    // A touch that ends on the panel closes it, however far it moved.
    licenseTouch_ = messageSpr_->addTouchHandler([this](platform::TouchEvent& event) {
        // The handler sits on the sprite that all messages share, so it checks that the credits
        // are what is on show.
        if (event.phase() != platform::TouchPhase::Ended || shown_ != MessageKind::License) return;
        // Measured in the panel's own space, so the rectangle holds wherever the slide has brought
        // the panel.
        const platform::Point at = event.location(*messageSpr_);
        if (platform::Rectangle{0.0f, 0.0f, kPanelWidth, 900.0f}.contains(at)) close();
    });
}

void WIN_Message::slideUp(float y, double closeAfter) {
    // The timer is armed on arrival, so the seconds count from when the panel stands still and not
    // from when it starts to move.
    gui_.animations.move(messageSpr_, messageSpr_->x(), y, "open", [this, closeAfter] {
        phase_ = Phase::Shown;
        if (closeAfter > 0.0) timers_.after(closeAfter, [this] { close(); });
    });
}

void WIN_Message::close() {
    // Only an opening or shown message can be closed. A repeated call during the slide down would
    // otherwise restore the name and run the board's hook twice.
    if (phase_ == Phase::Idle || phase_ == Phase::Closing) return;
    // First of all: no automatic close may come after this one.
    timers_.cancelAll();
    phase_ = Phase::Closing;
    KitServices& kit = gui_.kit;
    if (kit.native.curScreen == ownScreen_) {
        kit.native.curScreen = bubble_;
        if (bubble_ == "level" && onBoardRestored) onBoardRestored();
    }
    gui_.animations.move(messageSpr_, messageSpr_->x(), kit.realHeight, "close", [this] { finishClosing(); });
}

// All state of the old message is cleared before the next is asked for. Showing the next has to
// stay the last step, since presenting sets the same fields and fills the same sprite again.
void WIN_Message::finishClosing() {
    isOpened_ = false;
    shown_.reset();
    phase_ = Phase::Idle;
    ownScreen_.clear();
    messageSpr_->removeChildren(true);
    // Zero stands for no handler; toasts and questions never set one.
    if (licenseTouch_ != 0) messageSpr_->removeTouchHandler(licenseTouch_);
    licenseTouch_ = 0;
    messageSpr_->removeFromParent();
    showNext();
}

} // namespace gui
