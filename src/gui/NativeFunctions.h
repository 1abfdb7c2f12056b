#pragma once

// Screen routing: the one name of the foremost screen (`curScreen`), the dispatch that closes
// whatever is in front (the back key and a tap on the dark backdrop both end here), the back
// key's debounce, and what happens when the application goes to the background and comes back.
//
// There is no stack of screens. Each screen registers the operation that closes it under its
// screen name; a name with no operation does nothing ("question" has none on purpose: a question
// must be answered).
//
// The game root owns the one instance; every screen and window reaches it through the kit
// services it is given, so nothing here is a global.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "gui/ScreenLocks.h"
#include "platform/runtime/TimerQueue.h"

namespace gui {

class Sound_Manager;
struct SoundSwitches;

class NativeFunctions {
public:
    // The device's back key code (0x1000016).
    static constexpr int kBackKeyCode = 16777238;
    static constexpr double kDebounceSeconds = 0.5;
    static constexpr int kActiveFrameRate = 60;
    static constexpr int kInactiveFrameRate = 1;

    explicit NativeFunctions(platform::TimerQueue& timers);
    ~NativeFunctions();
    NativeFunctions(const NativeFunctions&) = delete;
    NativeFunctions& operator=(const NativeFunctions&) = delete;

    // The foremost screen; "" until the main menu opens.
    std::string curScreen;

    // Starts handling the back key, deactivation and activation. Before it, all three do
    // nothing (the loading screen has no back-key handling of its own).
    void init() { initialized_ = true; }
    bool initialized() const { return initialized_; }

    // A row of the dispatch: what closing `screen` does. Replaces an earlier row.
    void setCloseOperation(std::string screen, std::function<void()> operation);
    void removeCloseOperation(std::string_view screen);
    bool hasCloseOperation(std::string_view screen) const;

    // Runs the row of `curScreen`, after closing the banner ad when a banner closer is set.
    // A name with no row calls nothing.
    void closeWindow();

    // A key press. Returns true for the back key, whose default action is to be prevented
    // whether or not anything else happens; other keys are ignored (false).
    bool onKey(int keyCode);
    // The back key: refused while any lock holds; otherwise the dispatch runs and the key is
    // debounced for 0.5 s.
    void onBackKey();

    // The three separate holds on the back key (debounce, window slides, scene changes).
    ScreenLocks& locks() { return locks_; }
    const ScreenLocks& locks() const { return locks_; }
    bool isAnimate() const { return locks_.isAnimate(); }

    // Background and foreground. Sound goes through the sound manager; the frame rate through
    // `setFrameRate`; the record's switches are read at activation through `switches`.
    void setPauseTargets(Sound_Manager* sound, std::function<void(int)> setFrameRate,
                         std::function<SoundSwitches()> switches);
    void onDeactivate();
    void onActivate();
    // Run first when the program goes to the back (the board drops the chain being drawn).
    void setFocusLostHandler(std::function<void()> handler) { focusLost_ = std::move(handler); }

    // Closes the banner ad before each dispatch (set on phones with ads).
    void setBannerCloser(std::function<void()> closer) { bannerCloser_ = std::move(closer); }

private:
    platform::TimerQueue& timers_;
    std::function<void()> focusLost_;
    ScreenLocks locks_;
    platform::TimerId debounceTimer_ = 0;
    bool initialized_ = false;
    std::map<std::string, std::function<void()>, std::less<>> rows_;
    std::function<void()> bannerCloser_;
    Sound_Manager* sound_ = nullptr;
    std::function<void(int)> setFrameRate_;
    std::function<SoundSwitches()> switches_;
};

} // namespace gui
