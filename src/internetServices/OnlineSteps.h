#pragma once

// The steps of start-up that other features own, called by Server at their moment. Each is a
// seam the owning feature fills; an empty one is skipped.

#include <functional>
#include <string>

namespace internetServices {

struct OnlineSteps {
    // The locations feature's start-up step: loads the current location and its map unless one
    // is built or loading. Asked at every connectivity report (not behind the update screen), so
    // a load that failed, or could not run offline, is tried again.
    std::function<void()> loadLocation;
    // True while the map is the foremost screen (`curScreen` "map").
    std::function<bool()> isMapForemost;
    // Fades the loading spinner out.
    std::function<void()> fadeOutSpinner;
    // Puts the update screen on top of everything: a full-screen button showing `text` that opens
    // `storePage` in a full-screen web view. Called at most once per run.
    std::function<void(const std::string& text, const std::string& storePage)> showUpdateScreen;
    // The two-second toast.
    std::function<void(const std::string& text)> showToast;
    // `init` of the daily rewards.
    std::function<void()> initDailyRewards;
    // Phone services, in the order they start.
    std::function<void(const std::string& socialAppId)> startSocialNetwork;
    std::function<void()> checkSocialRequests;
    // At every online report: a social link check that could not finish is tried again.
    std::function<void()> retrySocialLink;
    std::function<void()> initAds;
    std::function<void()> initStore;
    std::function<void()> initRatingPrompt;
};

} // namespace internetServices
