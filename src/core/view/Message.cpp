/*
 * Shows one panel of text that fades and grows in, then either fades out or pulses until its loop
 * flag is cleared. Both ways to start a message set the text and the flag and then share
 * `entrance`, whose end callback leads to `hide` or to `pulse`. `pulse` calls itself again at the
 * end of each round.
 */
#include "core/view/Message.h"

#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"

namespace core::view {

Message::Message(const BoardContext& context, float columnX) : context_(context) {
    setTouchable(false);
    panel_ = std::make_shared<platform::Sprite>();
    auto background = std::make_shared<platform::Image>(context.assets.texture("message_background"));
    background->setWidth(1080);
    background->setHeight(400);
    panel_->addChild(background);
    // The picture draws its rounded band in its middle 74% (x 140 to 940), so that the band's ends stay
    // on the screen while a looped message swells to 1.3; the text shrinks to the band, 40 units clear
    // of its ends, instead of the whole 1000-unit field, which would run over them.
    constexpr float kTextWidth = 720.0f;
    text_ = std::make_shared<platform::TextField>(kTextWidth, 320.0f, "", "WiGuru_2", 100.0f, 0xFFEC26);
    text_->setHAlign(platform::HAlign::Center);
    text_->setVAlign(platform::VAlign::Center);
    text_->setAutoScale(true);
    text_->setPosition(540.0f - kTextWidth / 2, 40);
    panel_->addChild(text_);
    // It turns and swells about its point (500, 200), over the board.
    panel_->setPivot(500, 200);
    // At scale 1 the pivot cancels out: the panel's left edge lies at `columnX` and its top edge
    // at 1100 - 200 = 900.
    panel_->setPosition(columnX + 500, 1100);
    panel_->setAlpha(0);
    panel_->setVisible(false);
    addChild(panel_);
}

// The limits are tested from the highest down, so the first match is the best praise: a chain of
// 12 fails 18 and 15 and takes key 3.
const char* Message::praiseKey(unsigned chainLength) {
    if (chainLength >= 18) return "ACHIEVEMENT_MESSAGE_5";
    if (chainLength >= 15) return "ACHIEVEMENT_MESSAGE_4";
    if (chainLength >= 11) return "ACHIEVEMENT_MESSAGE_3";
    if (chainLength >= 8) return "ACHIEVEMENT_MESSAGE_2";
    if (chainLength >= 5) return "ACHIEVEMENT_MESSAGE_1";
    return "";
}

const std::string& Message::text() const { return text_->text(); }

void Message::entrance(std::function<void()> after) {
    platform::Juggler& clock = context_.boardClock;
    // A message may come while the last one still pulses or fades. Its tweens must go first, or
    // their end would rescale or hide the new text.
    clock.removeTweens(panel_.get());
    panel_->setAlpha(0);
    panel_->setScale(0.5f);
    panel_->setVisible(true);
    clock.tween(panel_, 0.5, {.to = {{platform::TweenProperty::Alpha, 1.0}}, .transition = "easeIn"});
    // Both tweens last 0.5 seconds, and just one of them carries `after`, so that it runs once.
    clock.tween(panel_, 0.5, {.to = {{platform::TweenProperty::Scale, 1.0}}, .onComplete = std::move(after)});
}

void Message::simpleMessage(const std::string& title) {
    text_->setText(title);
    playLoopedAnimation_ = false;
    entrance([this] { hide(); });
}

void Message::loopedMessage(const std::string& title) {
    text_->setText(title);
    playLoopedAnimation_ = true;
    entrance([this] { pulse(); });
}

void Message::pulse() {
    // The flag is read between rounds, so clearing it lets the current swell finish before the
    // panel fades.
    if (!playLoopedAnimation_) {
        hide();
        return;
    }
    // One round is two runs of 0.5 seconds, out to 1.3 and back, so the next starts from scale 1
    // again.
    context_.boardClock.tween(panel_, 0.5,
                              {.to = {{platform::TweenProperty::Scale, 1.3}},
                               .repeatCount = 2,
                               .reverse = true,
                               .onComplete = [this] { pulse(); }});
}

void Message::hide() {
    platform::Juggler& clock = context_.boardClock;
    clock.tween(panel_, 0.8, {.to = {{platform::TweenProperty::Alpha, 0.0}}, .transition = "easeIn"});
    // The end callback holds the panel itself and needs nothing from the message. `showing` stays
    // true until it runs.
    auto panel = panel_;
    clock.tween(panel_, 0.8, {.to = {{platform::TweenProperty::Scale, 1.5}}, .onComplete = [panel] {
                                  panel->setScale(1);
                                  panel->setVisible(false);
                              }});
}

void Message::messageForPieces(unsigned chainLength) {
    const char* key = praiseKey(chainLength);
    // Below five pieces the key is empty, and a message already on the screen is left alone.
    if (*key != '\0') simpleMessage(context_.text(key));
}

// The entrance and pulse callbacks hold a bare `this`, so their tweens have to leave the clock
// before the message goes. This is a last call: the panel is taken off the display list and no
// method puts it back.
void Message::clean() {
    playLoopedAnimation_ = false;
    context_.boardClock.removeTweens(panel_.get());
    removeChildren(true);
}

} // namespace core::view
