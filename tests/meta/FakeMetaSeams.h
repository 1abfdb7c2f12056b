#pragma once

// Every seam of the meta-game as one recorder: the store's answers and purchases, the ad offers,
// the network, the social login and dialogs, the other features' windows that were opened, and
// the shop's booster stock and daily rewards. Test fixtures inherit it and plug it in.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gui/meta/MetaGame.h"
#include "gui/meta/MetaSeams.h"
#include "platform/display/Sprite.h"

namespace meta_test {

class FakeMetaSeams : public gui::StoreSeam,
                      public gui::AdSeam,
                      public gui::NetSeam,
                      public gui::SocialSeam,
                      public gui::WindowSeam,
                      public gui::ShopSeam {
public:
    void plugInto(gui::MetaGame& meta) { meta.seams = {this, this, this, this, this, this}; }

    bool isInit() const override { return storeReady; }
    void init() override { ++storeInits; }
    nlohmann::json productsArr() const override { return products; }
    bool buy(int index, std::function<void(bool)> result) override {
        bought.push_back(index);
        pendingResult = std::move(result);
        return true;
    }

    bool isCoinsCan() const override { return coinsAdsLeft; }
    bool isEnergyCan() const override { return energyAdsLeft; }
    // A bare row named "ad <count>" at (x, y); its reward is kept for the test to run.
    std::shared_ptr<platform::DisplayObject> newADSOffer(float x, float y, const std::string&, int count,
                                                         std::function<void()> reward) override {
        adReward = std::move(reward);
        auto row = std::make_shared<platform::Sprite>();
        row->setPosition(x, y);
        row->setName("ad " + std::to_string(count));
        return row;
    }

    bool isOnline() const override { return online; }
    bool isAndroid() const override { return android; }

    bool isLoggedIn() const override { return loggedIn; }
    void requestDialog(const std::string& kind, const std::string& filter, const std::string& message) override {
        dialogs.push_back(kind + " " + filter + " " + message);
    }

    void openLottery() override { opened.push_back("lottery"); }
    void openHelper() override { opened.push_back("helper"); }
    void openBoosters() override { opened.push_back("boosters"); }
    void openLevelStart() override { opened.push_back("preWin"); }
    void restartLevel() override { opened.push_back("restart"); }
    void openLose() override { opened.push_back("loseWin"); }

    void addAmount(int slot, int units) override { boosters.push_back(std::to_string(slot) + "+" + std::to_string(units)); }
    void dailyInit() override { ++dailyInits; }
    int currentDay() const override { return day; }
    bool dailyReady() const override { return dailyIsReady; }
    void openDaily() override { ++dailyOpened; }

    // The store.
    bool storeReady = true;
    int storeInits = 0;
    nlohmann::json products = nlohmann::json::array();
    std::vector<int> bought;
    std::function<void(bool)> pendingResult; // of the last purchase
    // The ads.
    bool coinsAdsLeft = false;
    bool energyAdsLeft = false;
    std::function<void()> adReward;
    // The network and the social network.
    bool online = true;
    bool android = true;
    bool loggedIn = false;
    std::vector<std::string> dialogs;
    // The other features.
    std::vector<std::string> opened;
    std::vector<std::string> boosters;
    int dailyInits = 0;
    int day = 0;
    bool dailyIsReady = false;
    int dailyOpened = 0;
};

} // namespace meta_test
