#pragma once

// The desktop sandbox of the ad service. Whether an ad comes is chosen on demand: "fill" (it
// loads at once), "nofill" (it never loads) or "late" (it loads after a few seconds). What it
// shows is left to a presenter the game gives it: a banner strip at the bottom edge and a
// full-screen placeholder interstitial whose close button ends it.

#include <functional>
#include <optional>
#include <string>

#include "platform/native/AdsService.h"
#include "platform/runtime/TimerQueue.h"

namespace platform {

enum class AdFill { Fill, NoFill, Late };

// "fill", "nofill" or "late".
std::optional<AdFill> parseAdFill(const std::string& word);

class SandboxAds : public AdsService {
public:
    static constexpr double kLateSeconds = 3.0;

    struct Presenter {
        std::function<void(bool shown)> banner;
        // Shows the interstitial; `closed` runs when the player closes it.
        std::function<void(std::function<void()> closed)> interstitial;
    };

    explicit SandboxAds(TimerQueue& timers) : timers_(timers) {}
    ~SandboxAds() override;

    void start(const std::string& /*applicationId*/) override { started_ = true; }
    void listen(OnEvent onEvent) override { onEvent_ = std::move(onEvent); }
    void loadBanner(const std::string& unitId) override;
    void placeBanner(bool shown) override;
    void loadInterstitial(const std::string& unitId) override;
    void showInterstitial() override;

    void setFill(AdFill fill) { fill_ = fill; }
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    bool bannerLoaded() const { return bannerLoaded_; }
    bool interstitialLoaded() const { return interstitialLoaded_; }
    bool interstitialShowing() const { return showing_; }
    int interstitialsShown() const { return shown_; }

private:
    void load(const std::string& adType, bool& loaded);
    void emit(const std::string& event, const std::string& adType);

    TimerQueue& timers_;
    AdFill fill_ = AdFill::Fill;
    Presenter presenter_;
    OnEvent onEvent_;
    bool started_ = false;
    bool bannerLoaded_ = false;
    bool interstitialLoaded_ = false;
    bool showing_ = false;
    int shown_ = 0;
    TimerId lateBanner_ = 0;
    TimerId lateInterstitial_ = 0;
};

} // namespace platform
