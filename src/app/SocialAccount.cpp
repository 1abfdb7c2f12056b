#include "app/SocialAccount.h"

#include "app/AssetsLoader.h"
#include "app/Game.h"
#include "app/GameFeatures.h"
#include "app/Main.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/social/SandboxPanels.h"
#include "internetServices/Server.h"
#include "internetServices/UserData.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/Storage.h"
#include "platform/shell/Application.h"
#include "platform/shell/LaunchOptions.h"

namespace app {
namespace {

// The screen name while the sandbox's login panel stands; its back key cancels the login.
constexpr const char* kLoginScreen = "socialLogin";

// Any 2xx counts as an answer: 204 passes, while 302 and 404 take the failure road.
bool answered(int status) { return status >= 200 && status <= 299; }

} // namespace

class SocialAccount::ScreenLinks final : public internetServices::FacebookHooks {
public:
    ScreenLinks(Game& game, GameFeatures& features) : game_(game), features_(features) {}

    void showBanner() override { features_.phone.ads.showBanner(); }
    void closeBanner() override { features_.phone.ads.closeBanner(); }
    void showSpinner() override { game_.assets().loading(); }
    void hideSpinner() override { game_.assets().unloading(); }
    void reloadWallets() override {
        features_.meta.premCoins.wallet.reload();
        features_.meta.gameCoins.wallet.reload();
        features_.meta.lottery.wallet.reload();
    }
    void replaceMenuByMap() override {
        features_.mainMenu.parkForMerge();
        features_.mapGUI.open();
    }
    void reloadLocation() override { features_.location.loadLocation(); }
    void offline() override { game_.server().offline(); }

private:
    Game& game_;
    GameFeatures& features_;
};

// The service and the account are declared before game_ and features_, so their initialisers read
// the parameters; the members are not set yet at that point. Wiring waits for the body, when the
// members the callbacks use exist.
SocialAccount::SocialAccount(Game& game, GameFeatures& features)
    : screenLinks_(std::make_unique<ScreenLinks>(game, features)),
      service(game.application().http(), game.application().log(), game.application().settings().graphUrl,
              game.application().storage().privateFolder()),
      facebook({game.gui(), service, features.webView, game.application().http(), game.server(), game.userData(),
                game.server().dis, game.application().storage().privateFolder(), game.application().settings(),
                game.main().OS == "Android"},
               *screenLinks_),
      game_(game),
      features_(features) {
    wireSeams();
    wirePanels();
}

SocialAccount::~SocialAccount() {
    // The seam is cleared only while it still points here, so a successor that took it over keeps
    // its place.
    if (features_.meta.seams.social == this) features_.meta.seams.social = nullptr;
    features_.webView.setPresenter(nullptr, nullptr);
    service.setChooser(nullptr);
    // The number moves on, and the counter itself goes with the members, so a late graph answer
    // fails its check before it touches this object.
    ++*pageGeneration_;
    game_.gui().kit.native.removeCloseOperation(kLoginScreen);
}

void SocialAccount::wireSeams() {
    // The launch option becomes a queued Pick, in the same queue that chooseSandbox fills.
    if (const auto& user = game_.application().options().socialUser)
        service.queueChoice({platform::SocialLoginChoice::Kind::Pick, *user});
    features_.meta.seams.social = this;
}

void SocialAccount::wirePanels() {
    service.setChooser([this](const std::vector<platform::SocialUser>& users,
                              std::function<void(platform::SocialLoginChoice)> answer) {
        showLoginPanel(users, std::move(answer));
    });
    features_.webView.setPresenter(
        [this](const std::string& page, platform::WebView::OnAddressChange changed,
               platform::WebView::OnLoadError failed) { showPage(page, std::move(changed), std::move(failed)); },
        [this] { hidePage(); });
}

void SocialAccount::showLoginPanel(const std::vector<platform::SocialUser>& users,
                                   std::function<void(platform::SocialLoginChoice)> answer) {
    // An earlier panel goes first, which also gives curScreen its old value back; otherwise the
    // login's own name would be saved below as the screen to return to.
    closeLoginPanel();
    gui::GuiKit& gui = game_.gui();
    std::vector<std::string> names;
    for (const auto& user : users) names.push_back(user.name.empty() ? user.id : user.name);
    // The pick, Cancel, Fail and back-key callbacks hold copies of finish, so the answer sits
    // behind one shared pointer for them to use up together.
    auto shared = std::make_shared<std::function<void(platform::SocialLoginChoice)>>(std::move(answer));
    auto finish = [this, shared](platform::SocialLoginChoice choice) {
        closeLoginPanel();
        // Moved out and emptied before the call, so a second press finds nothing and the login is
        // answered once at the most.
        auto answerNow = std::move(*shared);
        *shared = nullptr;
        if (answerNow) answerNow(choice);
    };
    using Kind = platform::SocialLoginChoice::Kind;
    loginPanel_ = gui::socialLoginPanel(
        gui.kit, names, [finish](int index) { finish({Kind::Pick, index}); }, [finish] { finish({Kind::Cancel, 0}); },
        [finish] { finish({Kind::Fail, 0}); });
    screenBeforeLogin_ = gui.kit.native.curScreen;
    gui.kit.native.curScreen = kLoginScreen;
    gui.kit.native.setCloseOperation(kLoginScreen, [finish] { finish({Kind::Cancel, 0}); });
    gui.kit.mainStage.addChild(loginPanel_);
}

void SocialAccount::closeLoginPanel() {
    if (!loginPanel_) return;
    gui::NativeFunctions& native = game_.gui().kit.native;
    native.removeCloseOperation(kLoginScreen);
    // Another screen may have come to the front since; its name is then left standing.
    if (native.curScreen == kLoginScreen) native.curScreen = screenBeforeLogin_;
    loginPanel_->removeFromParent(true);
    loginPanel_.reset();
}

void SocialAccount::showPage(const std::string& page, platform::WebView::OnAddressChange changed,
                             platform::WebView::OnLoadError failed) {
    // The first page gets 1 and closing it raises the count to 2, so a friends answer still
    // carrying 1 is dropped.
    const int generation = ++*pageGeneration_;
    const internetServices::social::DialogPage dialog = internetServices::social::readDialogPage(page);
    gui::GuiKit& gui = game_.gui();
    if (!dialog.isRequestDialog) {
        const platform::Settings& settings = game_.application().settings();
        // The store is known by its address prefix; with no store page set, an empty prefix would
        // match every address, hence the test for empty first.
        const bool store = !settings.storePage.empty() && page.rfind(settings.storePage, 0) == 0;
        putUp(gui::webPagePanel(gui.kit, gui.kit.text(store ? "SANDBOX_STORE_TITLE" : "SANDBOX_COMMUNITY_TITLE"),
                                gui.kit.text(store ? "SANDBOX_STORE_TEXT" : "SANDBOX_COMMUNITY_TEXT"),
                                [this] { game_.gui().kit.native.closeWindow(); }));
        return;
    }
    // A weak pointer lets the answer outlive the account: lock gives null once the counter is
    // gone.
    std::weak_ptr<int> alive = pageGeneration_;
    game_.application().http().request(
        platform::HttpRequest{"GET",
                              dialog.graphHost + "/v2.8/me/friends?access_token=" + platform::urlEncode(dialog.accessToken),
                              {}, "", 10},
        [this, alive, generation, dialog, changed, failed](int status, const std::vector<uint8_t>& body) {
            const auto current = alive.lock();
            if (!current || *current != generation) return;
            if (!answered(status)) {
                if (failed) failed();
                return;
            }
            showDialog(dialog, platform::bodyText(body), changed, failed);
        },
        [alive, generation, failed](const std::string&) {
            const auto current = alive.lock();
            if (current && *current == generation && failed) failed();
        });
}

void SocialAccount::showDialog(const internetServices::social::DialogPage& dialog, const std::string& friendsAnswer,
                               platform::WebView::OnAddressChange changed, platform::WebView::OnLoadError failed) {
    // A body that is not JSON becomes a discarded value instead of an exception, and dialogFriends
    // receives that.
    const auto friends =
        internetServices::social::dialogFriends(dialog, nlohmann::json::parse(friendsAnswer, nullptr, false));
    std::vector<gui::DialogRow> rows;
    std::vector<std::string> ids;
    // Rows and ids are filled in step, so a ticked row index finds its friend: ticking rows 0 and
    // 2 sends ids[0] and ids[2].
    for (const auto& entry : friends) {
        rows.push_back({entry.name.empty() ? entry.id : entry.name, entry.ticked});
        ids.push_back(entry.id);
    }
    gui::GuiKit& gui = game_.gui();
    putUp(gui::requestDialogPanel(
        gui.kit, dialog.title, dialog.message, std::move(rows),
        [this, dialog, ids, changed, failed](std::vector<int> ticked) {
            std::vector<std::string> to;
            for (int index : ticked) to.push_back(ids[static_cast<std::size_t>(index)]);
            sendFromDialog(dialog, std::move(to), changed, failed);
        },
        [dialog, changed] {
            // Cancelling is reported as an address change to the redirect, not as a load error.
            if (changed) changed(dialog.redirect + "?error_code=4201");
        }));
}

void SocialAccount::sendFromDialog(const internetServices::social::DialogPage& dialog, std::vector<std::string> to,
                                   platform::WebView::OnAddressChange changed, platform::WebView::OnLoadError failed) {
    // Read without raising it: the dialog still stands, and closing or replacing it during the
    // post makes the outcome stale.
    const int generation = *pageGeneration_;
    std::weak_ptr<int> alive = pageGeneration_;
    const std::string body = nlohmann::json{{"to", to}, {"data", dialog.data}, {"message", dialog.message}}.dump();
    game_.application().http().request(
        platform::HttpRequest{"POST",
                              dialog.graphHost + "/v2.8/me/apprequests?access_token=" +
                                  platform::urlEncode(dialog.accessToken),
                              {{"Content-Type", "application/json"}}, body, 10},
        [alive, generation, dialog, changed, failed](int status, const std::vector<uint8_t>&) {
            const auto current = alive.lock();
            if (!current || *current != generation) return;
            if (!answered(status)) {
                if (failed) failed();
                return;
            }
            if (changed) changed(dialog.redirect + "?sent=1");
        },
        [alive, generation, failed](const std::string&) {
            const auto current = alive.lock();
            if (current && *current == generation && failed) failed();
        });
}

// At most one page stands: the earlier one leaves the stage before its pointer is overwritten.
void SocialAccount::putUp(std::shared_ptr<platform::Sprite> panel) {
    if (page_) page_->removeFromParent(true);
    page_ = std::move(panel);
    game_.gui().kit.mainStage.addChild(page_);
}

void SocialAccount::hidePage() {
    // Raised even with no panel up, since the page may still be waiting for its friends.
    ++*pageGeneration_;
    if (!page_) return;
    page_->removeFromParent(true);
    page_.reset();
}

std::string SocialAccount::chooseSandbox(const std::string& choice) {
    const auto parsed = platform::parseSocialLoginChoice(choice);
    if (!parsed) return "the social sandbox's choices are a user number from 1, cancel and fail, not '" + choice + "'";
    service.queueChoice(*parsed);
    return {};
}

} // namespace app
