#pragma once

// The ads (`AdMobAdvertising`): a banner at the bottom edge while a window is open, and
// interstitials that reward the player. Four windows offer an ad row (coins, energy, extra moves,
// keys), each with an hourly quota kept in the player record (AdQuota). A row's tap spends one
// watch of its quota and asks for an interstitial; the reward belongs to that tap and runs once,
// when the interstitial opens, and only while the window of the row is still in front (so extra
// moves never land on a failed window or a level that has closed). `init` runs at every online
// report and listens to the service once.

#include <functional>
#include <memory>
#include <string>

#include "gui/meta/MetaSeams.h"

namespace platform {
class AdsService;
class DisplayObject;
} // namespace platform

namespace gui {

struct MetaContext;

class AdMobAdvertising final : public AdSeam {
public:
    struct Units {
        std::string applicationId;
        std::string bannerId;
        std::string interstitialId;
    };

    AdMobAdvertising(MetaContext& context, platform::AdsService& service, Units units);

    bool isBannerLoad = false;
    bool isBannerShow = false;
    bool isInterstitialLoad = false;
    bool isInterstitialShow = false;

    void init();
    void showBanner();
    void closeBanner();

    bool isCoinsCan() const override { return can_[0]; }
    bool isEnergyCan() const override { return can_[1]; }
    bool isLoseCan() const override { return can_[2]; }
    bool isLotteryCan() const override { return can_[3]; }

    // `newADSOffer`: the ad row at (x, y) showing `count` of the kind's picture `texture`.
    std::shared_ptr<platform::DisplayObject> newADSOffer(float x, float y, const std::string& texture, int count,
                                                         std::function<void()> reward) override;

    // Rebuilds the rows of the window of a kind whose quota is used up; set by the owner.
    std::function<void(const std::string& kind)> usedUp;
    // The energy below its maximum (the energy row refuses full energy); set by the owner.
    std::function<bool()> energyBelowMax;

private:
    void onEvent(const std::string& event, const std::string& adType);
    void tap(const std::string& kind, const std::function<void()>& reward);
    void request();

    MetaContext& context_;
    platform::AdsService& service_;
    Units units_;
    bool listening_ = false;
    bool can_[4] = {false, false, false, false};
    // The reward of the last tapped row and the screen in front at its tap.
    std::function<void()> interstitialReward_;
    std::string rewardScreen_;
};

// The kind of an ad row by its picture: "coins", "energy", "lose" or "lottery"; "" for none.
std::string adKind(const std::string& texture);

} // namespace gui
