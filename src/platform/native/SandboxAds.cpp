/*
 * Plays an ad service through flags and events: a load sets the ad type's flag and emits
 * onAdLoaded, and showing needs that flag. Closing an interstitial clears it, so each showing
 * takes a new load.
 */
#include "platform/native/SandboxAds.h"

namespace platform {

std::optional<AdFill> parseAdFill(const std::string& word) {
    if (word == "fill") return AdFill::Fill;
    if (word == "nofill") return AdFill::NoFill;
    if (word == "late") return AdFill::Late;
    return std::nullopt;
}

// The late timers' callbacks hold this and a reference to a member flag, so they must not outlive
// the object.
SandboxAds::~SandboxAds() {
    timers_.cancel(lateBanner_);
    timers_.cancel(lateInterstitial_);
}

void SandboxAds::emit(const std::string& event, const std::string& adType) {
    if (onEvent_) onEvent_(event, adType);
}

void SandboxAds::load(const std::string& adType, bool& loaded) {
    TimerId& late = adType == "banner" ? lateBanner_ : lateInterstitial_;
    switch (fill_) {
    case AdFill::Fill:
        loaded = true;
        emit("onAdLoaded", adType);
        return;
    case AdFill::NoFill: return;
    case AdFill::Late:
        // A repeated request restarts the wait: loads at 0 and 2 seconds give one onAdLoaded, at
        // 5.
        timers_.cancel(late);
        late = timers_.after(kLateSeconds, [this, adType, &loaded] {
            loaded = true;
            emit("onAdLoaded", adType);
        });
        return;
    }
}

void SandboxAds::loadBanner(const std::string& /*unitId*/) { load("banner", bannerLoaded_); }

void SandboxAds::placeBanner(bool shown) {
    if (presenter_.banner) presenter_.banner(shown && bannerLoaded_);
}

void SandboxAds::loadInterstitial(const std::string& /*unitId*/) { load("interstitial", interstitialLoaded_); }

void SandboxAds::showInterstitial() {
    if (!interstitialLoaded_ || showing_) return;
    // Set before the event, so a listener that calls showInterstitial again returns at once.
    showing_ = true;
    ++shown_;
    emit("onAdOpened", "interstitial");
    auto closed = [this] {
        // Makes a second call of closed do nothing.
        if (!showing_) return;
        showing_ = false;
        interstitialLoaded_ = false;
        emit("onAdClosed", "interstitial");
    };
    if (presenter_.interstitial) presenter_.interstitial(closed);
    else closed();
}

} // namespace platform
