/*
 * Joins the level windows and the friends' strip to the running game. Nested seams answer a
 * window's questions from the level controller, the player record, the wallets and facts_, and
 * carry its actions back. The start window leaves the map and opens the level; the won window can
 * move the level number on, open the start window, or restart through the failed window. A call of
 * summary refreshes the level file's read, and the strip's bots come from the same facts_.
 */
#include "app/level/LevelWindows.h"

#include <algorithm>

#include "app/AssetsLoader.h"
#include "app/Game.h"
#include "app/GameFeatures.h"
#include "app/Main.h"
#include "core/helper/HelperUpgrade.h"
#include "gui/GuiKit.h"
#include "records/GameConfigurators.h"
#include "internetServices/OnlineServices.h"
#include "internetServices/RecordRules.h"
#include "internetServices/Server.h"
#include "internetServices/UserData.h"
#include "platform/runtime/Settings.h"
#include "platform/shell/Application.h"

namespace app {

class LevelWindows::HelperSeam final : public gui::HelperWindowSeam {
public:
    explicit HelperSeam(GameFeatures& features) : features_(features) {}

    // Null stands for no level on the board, a level without a helper, or an engine state that
    // mayOpen refuses. hasHelper is asked before the engine's helper is taken. The window does not
    // own the pointer, so it must not keep it past the level.
    core::HelperCharge* helper() override {
        const auto& level = features_.levelController.level;
        if (!level) return nullptr;
        core::MoveEngine& engine = level->engine();
        if (!engine.hasHelper() || !core::HelperUpgrade::mayOpen(engine.state())) return nullptr;
        return &engine.helper();
    }
    std::int64_t coins() override { return features_.meta.gameCoins.wallet.balance(); }
    void coinsMinus(int price) override { features_.meta.gameCoins.minus(price); }
    void openCoinWindow() override { features_.meta.gameCoins.open(gui::WIN_Helper::kScreen); }

private:
    GameFeatures& features_;
};

class LevelWindows::ScoresSeam final : public gui::GCloudSeams {
public:
    ScoresSeam(LevelWindows& windows, Game& game, GameFeatures& features)
        : windows_(windows), game_(game), features_(features) {}

    int curLvl() const override { return features_.levelController.curLvl; }
    std::vector<double> bots(int curLvl) const override { return windows_.facts_.bots(curLvl); }
    gui::level::StripPlayer player(int curLvl) const override { return windows_.stripPlayer(curLvl); }
    // Online and logged in, the web endpoint ranks the player among the friends who played.
    bool requestScores(int curLvl, std::function<void(const std::string&)> answer,
                       std::function<void()> onFailure) override {
        const internetServices::Facebook& facebook = features_.socialAccount.facebook;
        internetServices::Server& server = game_.server();
        // False means nothing was sent and neither callback will run; it takes Android, a
        // connection and a login together to go on.
        if (game_.main().OS != "Android" || !server.online || !facebook.isLoggedIn()) return false;
        // The score is taken from stripPlayer, so the endpoint receives the same number that
        // player gives the strip.
        const nlohmann::json body = {{"id", facebook.socialId()},
                                     {"token", facebook.accessToken()},
                                     {"lvl", curLvl},
                                     {"score", windows_.stripPlayer(curLvl).score}};
        server.sendRequest(game_.application().settings().webEndpointUrl("score"), "POST", body.dump(),
                           std::move(answer), std::move(onFailure));
        return true;
    }
    void getUserPhoto(const std::shared_ptr<platform::Sprite>& container, const std::string& linc, float size,
                      float radius, float x, float y) override {
        features_.socialAccount.facebook.getUserPhoto(container, linc, size, radius, x, y);
    }
    // The strip serves two windows; any screen name other than the won window's falls to the start
    // window.
    std::shared_ptr<gui::GUI_Window> windowOf(const std::string& screen) override {
        return screen == gui::WIN_LevelWin::kScreen ? windows_.won.lvlWindow() : windows_.preloader.lvlWindow();
    }

private:
    LevelWindows& windows_;
    Game& game_;
    GameFeatures& features_;
};

class LevelWindows::PreloaderSeam final : public gui::PreloaderSeams {
public:
    PreloaderSeam(LevelWindows& windows, Game& game, GameFeatures& features)
        : windows_(windows), game_(game), features_(features) {}

    int curLvl() const override { return features_.levelController.curLvl; }
    gui::LevelSummary summary(int curLvl) const override { return windows_.facts_.summary(curLvl); }
    int storedStars(int curLvl) const override { return features_.storedStarsOf(curLvl); }
    // Falls back to 1 when lvlInfo is missing, is no object or holds no whole number: 14 gives 14,
    // while "14" or 14.0 gives 1.
    int maxLvl() const override {
        const nlohmann::json& record = game_.userData().userData;
        const auto info = record.find("lvlInfo");
        if (info == record.end() || !info->is_object()) return 1;
        const auto max = info->find("maxLvl");
        return max != info->end() && max->is_number_integer() ? max->get<int>() : 1;
    }
    bool isTutorialLevel(int curLvl) const override {
        return std::ranges::find(WIN_Level::tutorialsArr, curLvl) != WIN_Level::tutorialsArr.end();
    }
    std::vector<int> tutorialsNotShow() const override { return windows_.tutorialsNotShow(); }
    void saveTutorialsNotShow(const std::vector<int>& levels) override { windows_.saveTutorialsNotShow(levels); }
    void leaveMap(std::function<void()> after) override { features_.mapGUI.slideOut(std::move(after)); }
    void closeLevel(std::function<void()> after) override { features_.levelController.close(std::move(after)); }
    // The screen is all blue now: the map goes, so it does not show again while the level loads.
    void openLevel() override {
        game_.mapStage->setVisible(false);
        features_.levelController.open();
    }
    void showFriends() override {
        windows_.scores.getFriendsByScore(gui::WIN_LevelPreloader::kScreen, gui::GCloud::kStartWindowY);
    }

private:
    LevelWindows& windows_;
    Game& game_;
    GameFeatures& features_;
};

class LevelWindows::WonSeam final : public gui::WonSeams {
public:
    WonSeam(LevelWindows& windows, GameFeatures& features) : windows_(windows), features_(features) {}

    int curLvl() const override { return controller().curLvl; }
    int stars() const override { return controller().lastResult.stars; }
    long long score() const override { return static_cast<long long>(controller().lastResult.score); }
    // The stars before this play: the record holds the new ones by the time the window opens.
    int storedStars(int) const override { return controller().starsBeforeWin; }
    void closeLevel(std::function<void()> after) override { controller().close(std::move(after)); }
    // The won window borrows the failed window's restart, which can close it again through
    // closeWonWindow.
    void restart() override { windows_.failed.restart(); }
    // Both counters move together, the controller's number and the location's own: 12 and 2 become
    // 13 and 3. Raising one alone would leave them out of step.
    void advanceLevel() override {
        ++controller().curLvl;
        ++features_.location.currentLocalLevel;
    }
    void openStartWindow(const std::string& from) override { windows_.preloader.open(from); }
    void publishPost(int curLvl, int stars) override { features_.socialAccount.facebook.publishPost(curLvl, stars); }
    void showFriends() override {
        windows_.scores.getFriendsByScore(gui::WIN_LevelWin::kScreen, gui::GCloud::kWonWindowY);
    }

private:
    WIN_Level& controller() const { return features_.levelController; }

    LevelWindows& windows_;
    GameFeatures& features_;
};

class LevelWindows::FailedSeam final : public gui::FailedSeams {
public:
    FailedSeam(LevelWindows& windows, Game& game, GameFeatures& features)
        : windows_(windows), game_(game), features_(features) {}

    int curLvl() const override { return controller().curLvl; }
    std::vector<gui::level::Task> tasks() const override { return windows_.facts_.summary(controller().curLvl).tasks; }
    // Colours count from 1 and index the statistics directly, so colour 3 reads entry 3. Anything
    // outside 1 to COLOR_COUNT, or no level on the board, gives 0 rather than an index out of
    // range.
    int collected(int color) const override {
        if (!controller().level || color < 1 || color > core::COLOR_COUNT) return 0;
        return controller().level->engine().stats().pieces_per_level[static_cast<std::size_t>(color)];
    }
    long long gold() const override { return static_cast<long long>(features_.meta.premCoins.wallet.balance()); }
    void goldMinus(int price) override { features_.meta.premCoins.minus(price); }
    void openGoldWindow(std::function<void(std::function<void()>)> closeCaller) override {
        features_.meta.premCoins.open("lose", std::move(closeCaller));
    }
    bool isOnline() const override { return game_.server().online; }
    void setMoves(int moves) override { controller().addMoves(moves); }
    bool boardStuck() const override {
        return controller().level && controller().level->engine().state() == core::EngineState::Stuck;
    }
    bool energyEmpty() const override { return features_.meta.energy.isEmpty(); }
    void openEnergyWindow() override { features_.meta.energy.open("loseWin"); }
    void closeLevel(std::function<void()> after) override { controller().close(std::move(after)); }
    void openLevel() override { controller().open(); }
    // The other half of WonSeam's restart: the failed window holds the retry, so it needs a way to
    // close the won window.
    void closeWonWindow(std::function<void()> after) override { windows_.won.closeForRetry(std::move(after)); }
    std::shared_ptr<platform::Sprite> newAdOffer(float x, float y, std::function<void()> reward) override {
        gui::AdSeam* ads = features_.meta.seams.ads;
        // The seam is optional, so it is tested before it is asked whether a lost level may have
        // an offer. The cast below also gives null when the offer is not a Sprite.
        if (!ads || !ads->isLoseCan()) return nullptr;
        return std::dynamic_pointer_cast<platform::Sprite>(
            ads->newADSOffer(x, y, "steps", gui::adReward(features_.meta.context().balance, "lose"), std::move(reward)));
    }
    void showReward(const platform::Point& from, int moves) override {
        game_.gui().animations.getReward("steps", from, moves);
    }
    void toast(const char* key) override { game_.gui().messages.show(game_.gui().kit.text(key)); }

private:
    WIN_Level& controller() const { return features_.levelController; }

    LevelWindows& windows_;
    Game& game_;
    GameFeatures& features_;
};

// The seams receive *this while the windows are still unbuilt, so their constructors only store
// references and call nothing. The windows then take the seams by reference, which needs the seams
// declared before them: members are built in declaration order, whatever this list says. facts_
// captures the game alone and asks the location's assets at each read.
LevelWindows::LevelWindows(Game& game, GameFeatures& features)
    : game_(game), features_(features),
      facts_([&game](const std::string& name) { return game.assets().assetsLocation.getJson(name); }),
      helperSeam_(std::make_unique<HelperSeam>(features)),
      scoresSeam_(std::make_unique<ScoresSeam>(*this, game, features)),
      preloaderSeam_(std::make_unique<PreloaderSeam>(*this, game, features)),
      wonSeam_(std::make_unique<WonSeam>(*this, features)),
      failedSeam_(std::make_unique<FailedSeam>(*this, game, features)),
      preloader(game.gui(), *preloaderSeam_), won(game.gui(), *wonSeam_),
      failed(game.gui(), game.configurators().balance, *failedSeam_),
      helper(game.gui(), game.configurators().balance, *helperSeam_), scores(game.gui(), *scoresSeam_) {}

// Defaulted here, where the seam classes are complete, because a unique_ptr needs the full type to
// delete it.
LevelWindows::~LevelWindows() = default;

std::vector<int> LevelWindows::tutorialsNotShow() const {
    std::vector<int> levels;
    const nlohmann::json& record = game_.userData().userData;
    const auto list = record.find("tutorialsNotShow");
    // A missing list, or one that is no array, reads as empty, and entries that are not whole
    // numbers are passed over: [3, "5", 8] gives 3 and 8.
    if (list == record.end() || !list->is_array()) return levels;
    for (const nlohmann::json& entry : *list)
        if (entry.is_number_integer()) levels.push_back(entry.get<int>());
    return levels;
}

// Replaces the stored list whole, so the caller must pass the old levels along with the new one.
void LevelWindows::saveTutorialsNotShow(const std::vector<int>& levels) {
    game_.userData().userData["tutorialsNotShow"] = levels;
    game_.userData().wrightData();
}

// The name and img are copied only when they are strings, and the score is read only when the
// level has an entry; otherwise the field keeps its default. On a record that is no object find
// gives end, so an empty record passes through without an exception.
gui::level::StripPlayer LevelWindows::stripPlayer(int curLvl) const {
    const nlohmann::json& record = game_.userData().userData;
    gui::level::StripPlayer player;
    const auto personal = record.find("personalInfo");
    if (personal != record.end() && personal->is_object()) {
        if (const auto name = personal->find("name"); name != personal->end() && name->is_string()) player.name = *name;
        if (const auto img = personal->find("img"); img != personal->end() && img->is_string()) player.img = *img;
    }
    const auto info = record.find("lvlInfo");
    if (info != record.end() && info->is_object()) {
        const auto level = info->find(internetServices::levelKey(curLvl));
        if (level != info->end()) player.score = internetServices::wholeNumber(*level, "score");
    }
    return player;
}

} // namespace app
