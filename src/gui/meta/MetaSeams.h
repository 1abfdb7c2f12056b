#pragma once

// The meta-game's reach into other features, each as a narrow interface: the phone's store, the
// ad offers, the network state, the social network, the windows that the wallet and energy
// windows hand over to, and what the shop shows of the boosters and the daily rewards. The game
// root plugs in what exists; a seam left unplugged (null) is a feature that is not there: an
// availability question answers no and a request does nothing.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class DisplayObject;
}

namespace gui {

// The store (`Payments`): its product list and purchases.
class StoreSeam {
public:
    virtual ~StoreSeam() = default;
    // `isInit`: the store has answered with its products.
    virtual bool isInit() const = 0;
    // `init`: starts the store.
    virtual void init() = 0;
    // `productsArr`: the product list (objects with `id`, `type`, `reward`, `status`, `price`).
    virtual nlohmann::json productsArr() const = 0;
    // `buy`: buys the product at an index and reports that purchase's one result; false when
    // the purchase is refused (another one pending), and then no result comes.
    virtual bool buy(int index, std::function<void(bool success)> result) = 0;
};

// The ad offers (`AdMobAdvertising`).
class AdSeam {
public:
    virtual ~AdSeam() = default;
    virtual bool isCoinsCan() const = 0;
    virtual bool isEnergyCan() const = 0;
    virtual bool isLotteryCan() const { return false; }
    virtual bool isLoseCan() const { return false; }
    // `newADSOffer`: the ad offer row at (x, y) showing `count` of `texture`; `reward` runs
    // when the interstitial opens.
    virtual std::shared_ptr<platform::DisplayObject> newADSOffer(float x, float y, const std::string& texture,
                                                                 int count, std::function<void()> reward) = 0;
};

// The network state.
class NetSeam {
public:
    virtual ~NetSeam() = default;
    virtual bool isOnline() const = 0;
    // Whether the phone's store can sell (Android).
    virtual bool isAndroid() const = 0;
};

// The social network.
class SocialSeam {
public:
    virtual ~SocialSeam() = default;
    virtual bool isLoggedIn() const = 0;
    // The social network's request dialog: kind, filter, message.
    virtual void requestDialog(const std::string& kind, const std::string& filter, const std::string& message) = 0;
};

// Windows of other features that the meta-game windows open (the shop is the meta-game's own).
class WindowSeam {
public:
    virtual ~WindowSeam() = default;
    virtual void openLottery() = 0;    // mystery boxes
    virtual void openHelper() = 0;     // helper upgrade
    virtual void openBoosters() = 0;   // booster purchase for the slot it showed
    virtual void openLevelStart() = 0; // level start window
    virtual void restartLevel() = 0;   // the failed window's retry
    virtual void openLose() = 0;       // the failed window
};

// What the shop window reaches elsewhere: the booster stock and the daily rewards.
class ShopSeam {
public:
    virtual ~ShopSeam() = default;
    // `addAmount` of `Booster_Manager`: adds units to a booster slot's stock.
    virtual void addAmount(int slot, int units) = 0;
    // The daily rewards: `init`, `currentDay`, `isReady`, and their window.
    virtual void dailyInit() = 0;
    virtual int currentDay() const = 0;
    virtual bool dailyReady() const = 0;
    virtual void openDaily() = 0;
};

// The seams plugged into the meta-game; each is null until its feature is wired, and must
// outlive the meta-game once set.
struct MetaSeams {
    StoreSeam* store = nullptr;
    AdSeam* ads = nullptr;
    NetSeam* net = nullptr;
    SocialSeam* social = nullptr;
    WindowSeam* windows = nullptr;
    ShopSeam* shop = nullptr;

    bool isOnline() const { return net && net->isOnline(); }
    bool isAndroid() const { return net && net->isAndroid(); }
    bool isLoggedIn() const { return social && social->isLoggedIn(); }
    bool storeReady() const { return store && store->isInit(); }
    // The store's product list; an empty list without a store.
    nlohmann::json products() const { return store ? store->productsArr() : nlohmann::json::array(); }
    bool coinsOffer() const { return ads && ads->isCoinsCan(); }
    bool energyOffer() const { return ads && ads->isEnergyCan(); }
    bool lotteryOffer() const { return ads && ads->isLotteryCan(); }
};

// Runs a hand-over between the meta-game's own windows when one is set.
inline void run(const std::function<void()>& hook) {
    if (hook) hook();
}

} // namespace gui
