#include "gui/meta/AdMobAdvertising.h"

#include "gui/GUI_Exchanger.h"

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Text.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/meta/AdQuota.h"
#include "gui/meta/MetaContext.h"
#include "gui/TextLook.h"
#include "platform/display/Sprite.h"
#include "platform/native/AdsService.h"
#include "records/Configurator.h"

namespace gui {

namespace {

constexpr const char* kKinds[] = {"coins", "energy", "lose", "lottery"};
constexpr const char* kLists[] = {"adsCoins", "adsEnergy", "adsLose", "adsLottery"};
// The ad row's green button runs from x 320 to the exchange rows' price button's right end (820).
constexpr float kWatchLeft = 320.0f;
constexpr float kWatchRight = 820.0f;

int indexOf(const std::string& kind) {
    for (int i = 0; i < 4; ++i) {
        if (kind == kKinds[i]) return i;
    }
    return -1;
}

int quotaOf(const records::Configurator& balance, const char* kind) {
    const nlohmann::json& table = balance.data();
    const auto ads = table.find("ads");
    if (ads == table.end() || !ads->is_object() || !ads->contains(kind)) return 0;
    const auto& entry = (*ads)[kind];
    return entry.is_object() && entry.contains("num") && entry["num"].is_number_integer() ? entry["num"].get<int>() : 0;
}

} // namespace

std::string adKind(const std::string& texture) {
    if (texture == "resource_gameCoins") return "coins";
    if (texture == "resource_energy") return "energy";
    if (texture == "steps") return "lose";
    if (texture == "resource_key") return "lottery";
    return {};
}

AdMobAdvertising::AdMobAdvertising(MetaContext& context, platform::AdsService& service, Units units)
    : context_(context), service_(service), units_(std::move(units)) {}

void AdMobAdvertising::init() {
    service_.start(units_.applicationId);
    const std::int64_t now = context_.now();
    nlohmann::json& record = context_.record.userData;
    for (int i = 0; i < 4; ++i) {
        ads::Watches watches = ads::readWatches(record, kLists[i]);
        // A flag is never set to false here: an offer used up comes back at a later init.
        if (ads::lapse(watches, now, quotaOf(context_.balance, kKinds[i]))) can_[i] = true;
        ads::writeWatches(record, kLists[i], watches);
    }
    context_.record.save();
    if (!listening_) {
        listening_ = true;
        service_.listen([this](const std::string& event, const std::string& adType) { onEvent(event, adType); });
    }
    request();
}

void AdMobAdvertising::request() {
    if (!context_.seams.isOnline()) return;
    if (!isBannerLoad) service_.loadBanner(units_.bannerId);
    if (!isInterstitialLoad) service_.loadInterstitial(units_.interstitialId);
}

void AdMobAdvertising::showBanner() {
    isBannerShow = true;
    if (isBannerLoad) service_.placeBanner(true);
    else request();
}

void AdMobAdvertising::closeBanner() {
    isBannerShow = false;
    if (isBannerLoad) service_.placeBanner(false);
}

void AdMobAdvertising::onEvent(const std::string& event, const std::string& adType) {
    if (event == "onAdLoaded" && adType == "banner") {
        isBannerLoad = true;
        service_.placeBanner(isBannerShow);
    } else if (event == "onAdLoaded" && adType == "interstitial") {
        isInterstitialLoad = true;
        if (isInterstitialShow) service_.showInterstitial();
    } else if (event == "onAdOpened" && adType == "interstitial") {
        // The reward of the tap that asked, once, and only while its window is still in front.
        std::function<void()> reward = std::move(interstitialReward_);
        interstitialReward_ = nullptr;
        if (isInterstitialShow && reward && context_.gui.kit.native.curScreen == rewardScreen_) reward();
    } else if (event == "onAdClosed" && adType == "interstitial") {
        isInterstitialShow = false;
        isInterstitialLoad = false;
        request();
    }
}

std::shared_ptr<platform::DisplayObject> AdMobAdvertising::newADSOffer(float x, float y, const std::string& texture,
                                                                       int count, std::function<void()> reward) {
    const KitServices& kit = context_.gui.kit;
    const std::string kind = adKind(texture);
    // Laid out as an exchange row, so it stands among them as one: the count's oval, the kind's
    // picture, an arrow, then a wide green button (the price button's look, drawn at the width of
    // three overlapping ones, so no seams show) that ends where the exchange rows' price buttons end.
    auto face = std::make_shared<platform::Sprite>();
    GUI_Exchanger::addRowStart(kit, *face, std::to_string(count), std::make_shared<GUI_Image>(kit, 0.0f, 0.0f, texture), 1);
    auto button = std::make_shared<GUI_Image>(kit, kWatchLeft, 0.0f, "green_but_wide");
    button->setWidth(kWatchRight - kWatchLeft);
    button->setHeight(150.0f);
    face->addChild(button);
    // One line, clear of the rounded ends (a fifth of the height and the ring).
    constexpr float kEndRoom = 40.0f;
    auto caption = std::make_shared<GUI_Text>(static_cast<int>(kWatchLeft + kEndRoom), 0,
                                              kWatchRight - kWatchLeft - 2.0f * kEndRoom, 150.0f,
                                              context_.text("WATCH_ADS"), 75, 0xFFFFFF, true);
    caption->setWordWrap(false);
    TextLook::outline(*caption); // white on the light green button
    face->addChild(caption);
    return std::make_shared<GUI_Button>(x, y, face, [this, kind, reward = std::move(reward)] { tap(kind, reward); });
}

void AdMobAdvertising::tap(const std::string& kind, const std::function<void()>& reward) {
    if (!context_.seams.isOnline()) {
        context_.toast("INTERNET_ERROR");
        return;
    }
    const int i = indexOf(kind);
    if (i < 0 || !can_[i]) return;
    if (kind == "energy" && !(energyBelowMax && energyBelowMax())) {
        context_.toast("ENERGY_ERROR");
        return;
    }
    nlohmann::json& record = context_.record.userData;
    ads::Watches watches = ads::readWatches(record, kLists[i]);
    const bool usedUpNow = ads::spend(watches, context_.now(), quotaOf(context_.balance, kKinds[i]));
    ads::writeWatches(record, kLists[i], watches);
    interstitialReward_ = reward;
    rewardScreen_ = context_.gui.kit.native.curScreen;
    isInterstitialShow = true;
    if (isInterstitialLoad) service_.showInterstitial();
    else request();
    if (usedUpNow) {
        can_[i] = false;
        if (usedUp) usedUp(kind);
    }
    context_.record.save();
}

} // namespace gui
