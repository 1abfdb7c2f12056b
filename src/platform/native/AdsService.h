#pragma once

// The phone's ad service, as the game uses it: one banner unit and one interstitial unit, each
// loaded on request and reporting its events ("onAdLoaded", "onAdOpened", "onAdClosed") with its
// ad type ("banner" or "interstitial"). A phone build implements it over the vendor's SDK; the
// desktop has a sandbox.

#include <functional>
#include <string>

namespace platform {

class AdsService {
public:
    using OnEvent = std::function<void(const std::string& event, const std::string& adType)>;

    virtual ~AdsService() = default;

    virtual void start(const std::string& applicationId) = 0;
    // One listener for every event; a later call replaces it.
    virtual void listen(OnEvent onEvent) = 0;
    virtual void loadBanner(const std::string& unitId) = 0;
    // Shows a loaded banner at the bottom edge, or parks it below the screen.
    virtual void placeBanner(bool shown) = 0;
    virtual void loadInterstitial(const std::string& unitId) = 0;
    // Shows a loaded interstitial over everything.
    virtual void showInterstitial() = 0;
};

} // namespace platform
