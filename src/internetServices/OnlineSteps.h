#pragma once

// The steps of start-up that other features own, called by Server at their moment, as three
// narrow interfaces: the location load, the screens the start-up shows, and the features that
// start online. The game's features implement them; a seam left null is skipped.

#include <string>

namespace internetServices {

// The locations feature's start-up step.
class LocationStep {
public:
    virtual ~LocationStep() = default;
    // Loads the current location and its map unless one is built or loading. Asked at every
    // connectivity report (not behind the update screen), so a load that failed, or could not
    // run offline, is tried again.
    virtual void loadLocation() = 0;
    // True while the map is the foremost screen (`curScreen` "map").
    virtual bool isMapForemost() const = 0;
};

// What the start-up shows.
class StartUpScreens {
public:
    virtual ~StartUpScreens() = default;
    virtual void fadeOutSpinner() = 0;
    // Puts the update screen on top of everything: a full-screen button showing `text` that opens
    // `storePage` in a full-screen web view. Called at most once per run.
    virtual void showUpdateScreen(const std::string& text, const std::string& storePage) = 0;
    // The two-second toast.
    virtual void showToast(const std::string& text) = 0;
};

// The features that start online, in the order they start.
class OnlineFeatures {
public:
    virtual ~OnlineFeatures() = default;
    // `init` of the daily rewards, at every online report.
    virtual void initDailyRewards() = 0;
    // The phone services, once per run.
    virtual void startSocialNetwork(const std::string& socialAppId) = 0;
    virtual void initRatingPrompt() = 0;
    // The phone services at every online report.
    virtual void checkSocialRequests() = 0;
    virtual void initAds() = 0;
    virtual void initStore() = 0;
    // At every online report: a social link check that could not finish is tried again.
    virtual void retrySocialLink() = 0;
};

// The three seams together; each must outlive the Server or be taken back first.
struct OnlineSteps {
    LocationStep* location = nullptr;
    StartUpScreens* screens = nullptr;
    OnlineFeatures* features = nullptr;
};

} // namespace internetServices
