#pragma once

// The reasons the back key is refused, kept apart so that one cannot end another's hold:
// the debounce after a back key, window slides (which overlap during a hand-over, so they
// count) and scene changes (the darkening around a change of scene, also counted).

#include <functional>
#include <memory>

namespace gui {

// A hold on a counter that is let go exactly once: by release(), or when the last copy of the
// token goes (a slide whose tween is stopped drops its token with the tween).
class LockToken {
public:
    explicit LockToken(std::function<void()> release) : release_(std::move(release)) {}
    ~LockToken() { release(); }
    LockToken(const LockToken&) = delete;
    LockToken& operator=(const LockToken&) = delete;

    void release() {
        if (!release_) return;
        auto release = std::move(release_);
        release_ = nullptr;
        release();
    }

private:
    std::function<void()> release_;
};

using LockHold = std::shared_ptr<LockToken>;

class ScreenLocks {
public:
    // Debounce: on or off; the routing arms and clears it.
    void setDebounce(bool on) { debounce_ = on; }
    bool debounce() const { return debounce_; }

    // A window slide; the hold ends with the slide.
    LockHold holdSlide() { return hold(slides_); }
    // A scene change (darkening); the hold ends when the fade is over.
    LockHold holdSceneChange() { return hold(sceneChanges_); }

    int slides() const { return *slides_; }
    int sceneChanges() const { return *sceneChanges_; }

    // True while any of the three holds: the back key does nothing then.
    bool isAnimate() const { return debounce_ || *slides_ > 0 || *sceneChanges_ > 0; }

private:
    // The counters are shared with the tokens, so a token that outlives these locks is harmless.
    static LockHold hold(const std::shared_ptr<int>& counter) {
        ++*counter;
        std::weak_ptr<int> weak = counter;
        return std::make_shared<LockToken>([weak] {
            if (auto count = weak.lock(); count && *count > 0) --*count;
        });
    }

    bool debounce_ = false;
    std::shared_ptr<int> slides_ = std::make_shared<int>(0);
    std::shared_ptr<int> sceneChanges_ = std::make_shared<int>(0);
};

} // namespace gui
