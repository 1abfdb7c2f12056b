#pragma once

// The meta-game's reach into features built elsewhere: the phone's store, the ad offers, the
// social network and the windows that the wallet and energy windows return to. Each is a hook;
// a hook left empty does nothing (an empty availability question answers no), so the windows
// work before those features exist.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class DisplayObject;
}

namespace gui {

// The store (`Payments`): its product list and purchases.
struct StoreSeam {
    // `isInit`: the store has answered with its products.
    std::function<bool()> isInit;
    // `init`: starts the store.
    std::function<void()> init;
    // `productsArr`: the product list (objects with `id`, `type`, `reward`, `status`, `price`).
    std::function<nlohmann::json()> products;
    // `buy`: buys the product at an index and reports that purchase's one result; false when
    // the purchase is refused (another one pending), and then no result comes.
    std::function<bool(int index, std::function<void(bool success)> result)> buy;

    bool ready() const { return isInit && isInit(); }
};

// The ad offers (`AdMobAdvertising`).
struct AdSeam {
    std::function<bool()> isCoinsCan;
    std::function<bool()> isEnergyCan;
    // `newADSOffer`: the ad offer row at (x, y) showing `count` of `texture`; `reward` runs
    // when the interstitial opens.
    std::function<std::shared_ptr<platform::DisplayObject>(float x, float y, const std::string& texture, int count,
                                                           std::function<void()> reward)>
        newADSOffer;

    bool coinsOffer() const { return isCoinsCan && isCoinsCan() && newADSOffer; }
    bool energyOffer() const { return isEnergyCan && isEnergyCan() && newADSOffer; }
};

// The network state and the social network.
struct NetSeam {
    std::function<bool()> online;
    // Whether the phone's store can sell (Android).
    bool isAndroid = false;
    std::function<bool()> socialLoggedIn;
    // The social network's request dialog: kind, filter, message.
    std::function<void(const std::string& kind, const std::string& filter, const std::string& message)> requestDialog;

    bool isOnline() const { return online && online(); }
    bool isLoggedIn() const { return socialLoggedIn && socialLoggedIn(); }
};

// Windows of other features that the meta-game windows open.
struct WindowSeam {
    std::function<void()> openLottery;         // mystery boxes
    std::function<void()> openShop;            // the shop window
    std::function<void()> openHelper;          // helper upgrade
    std::function<void()> openBoosters;        // booster purchase for the slot it showed
    std::function<void()> openLevelStart;      // level start window
    std::function<void()> restartLevel;        // the failed window's retry
    std::function<void()> openLose;            // the failed window
};

// What the shop window reaches elsewhere: the booster stock and the daily rewards.
struct ShopSeam {
    // `addAmount` of `Booster_Manager`: adds units to a booster slot's stock.
    std::function<void(int slot, int units)> addAmount;
    // The daily rewards: `init`, `currentDay`, `isReady`, and their window.
    std::function<void()> dailyInit;
    std::function<int()> currentDay;
    std::function<bool()> dailyReady;
    std::function<void()> openDaily;
};

inline void run(const std::function<void()>& hook) {
    if (hook) hook();
}

} // namespace gui
