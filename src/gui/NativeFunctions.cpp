/*
 * Routes a back key or a close request to the operation registered under `curScreen`, and passes
 * background changes to the sound and the frame rate. A back key goes from onKey() to onBackKey(),
 * which checks the locks, runs closeWindow() and then arms the debounce timer.
 */
#include "gui/NativeFunctions.h"

#include "gui/Sound_Manager.h"

namespace gui {

NativeFunctions::NativeFunctions(platform::TimerQueue& timers) : timers_(timers) {}

NativeFunctions::~NativeFunctions() {
    // The timer's callback refers to this object, so a pending one must not outlive it; 0 means
    // none is pending.
    if (debounceTimer_ != 0) timers_.cancel(debounceTimer_);
}

void NativeFunctions::setCloseOperation(std::string screen, std::function<void()> operation) {
    rows_[std::move(screen)] = std::move(operation);
}

void NativeFunctions::removeCloseOperation(std::string_view screen) {
    if (auto it = rows_.find(screen); it != rows_.end()) rows_.erase(it);
}

bool NativeFunctions::hasCloseOperation(std::string_view screen) const {
    auto it = rows_.find(screen);
    // A row holding an empty function counts as no operation, just as closeWindow() treats it.
    return it != rows_.end() && it->second;
}

void NativeFunctions::closeWindow() {
    if (bannerCloser_) bannerCloser_();
    auto it = rows_.find(curScreen);
    if (it == rows_.end() || !it->second) return;
    // A copy: the operation may replace its own row.
    auto operation = it->second;
    operation();
}

bool NativeFunctions::onKey(int keyCode) {
    if (keyCode != kBackKeyCode) return false;
    onBackKey();
    return true;
}

void NativeFunctions::onBackKey() {
    // The debounce is one of these locks, so a key pressed within the 0.5 s cannot arm a second
    // timer over the pending one's id.
    if (!initialized_ || locks_.isAnimate()) return;
    closeWindow();
    locks_.setDebounce(true);
    debounceTimer_ = timers_.after(kDebounceSeconds, [this] {
        debounceTimer_ = 0;
        locks_.setDebounce(false);
    });
}

void NativeFunctions::setPauseTargets(Sound_Manager* sound, std::function<void(int)> setFrameRate,
                                      std::function<SoundSwitches()> switches) {
    sound_ = sound;
    setFrameRate_ = std::move(setFrameRate);
    switches_ = std::move(switches);
}

void NativeFunctions::onDeactivate() {
    // This handler runs even before init(); the sound and frame rate below wait for it.
    if (focusLost_) focusLost_();
    if (!initialized_) return;
    if (sound_) sound_->pauseForBackground();
    if (setFrameRate_) setFrameRate_(kInactiveFrameRate);
}

void NativeFunctions::onActivate() {
    if (!initialized_) return;
    if (sound_) sound_->resumeFromBackground(switches_ ? switches_() : SoundSwitches{});
    if (setFrameRate_) setFrameRate_(kActiveFrameRate);
}

} // namespace gui
