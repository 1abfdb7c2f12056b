#pragma once

// The social-network account: login and the profile fetch, the account link and merge run at
// the first social login of a record ("syns_byFid"), players' photos with their local cache,
// link sharing, and the network's request dialog and the game's community page in the web view.
//
// The network's own service (login, token, graph, share) is a platform::SocialService; graph
// requests of the gifts window go through the request function with the login's token.
// Everything runs on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "internetServices/RequestChannel.h"

namespace platform {
class FileRoot;
class Http;
class SocialService;
class Sprite;
class WebView;
struct Settings;
} // namespace platform

namespace gui {
class GuiKit;
}

namespace internetServices {

class EventDispatcher;
class UserData;

// What the account reaches of the game's screens.
class FacebookHooks {
public:
    virtual ~FacebookHooks() = default;
    virtual void showBanner() = 0;
    virtual void closeBanner() = 0;
    virtual void showSpinner() = 0;
    virtual void hideSpinner() = 0;
    // The coin, gold and key wallets take their amounts from the record's `payInfo` again.
    virtual void reloadWallets() = 0;
    // A merge answered over the main menu: the menu's elements are parked, the menu layer hides,
    // the map layer shows and the map footer is built.
    virtual void replaceMenuByMap() = 0;
    // The current location is loaded again; the map build that follows calls fadeOutBlueWall.
    virtual void reloadLocation() = 0;
    // The offline toast.
    virtual void offline() = 0;
};

struct FacebookParts {
    gui::GuiKit& gui;
    platform::SocialService& service;
    platform::WebView& webView;
    platform::Http& http;           // photo downloads
    RequestChannel& requests;       // graph and database requests
    UserData& user;
    EventDispatcher& dis;
    const platform::FileRoot& storage; // the private folder: the photo cache "facebook/"
    const platform::Settings& settings;
    bool isAndroid = false;
};

class Facebook {
public:
    static constexpr const char* kScreen = "facebook";
    static constexpr unsigned kBlueWallColor = 0x0082DD;
    // The web view's margin on each side, as a share of the screen's width and height.
    static constexpr float kWebViewMargin = 0.08f;
    static constexpr const char* kGraphVersion = "/v2.8";

    Facebook(FacebookParts parts, FacebookHooks& hooks);
    ~Facebook();
    Facebook(const Facebook&) = delete;
    Facebook& operator=(const Facebook&) = delete;

    // Offline: the offline toast. Online: the service's login with the read permissions, then
    // the profile fetch; "FB_CONNECTED" comes when the profile is stored.
    void login();
    // Logs out of the service; `provider` becomes "anonymous" and the record is written.
    void logout();
    bool isLoggedIn() const;
    // The login's access token; empty while logged out.
    const std::string& accessToken() const;
    // `facebook` of `personalInfo`; 0 while the record never logged in.
    std::int64_t socialId() const;

    // Adds the photo at `linc` on a white rounded square to `container` at (imgX, imgY), from the
    // photo cache or the address; `after` runs when it is added. A load that fails adds nothing
    // and calls nothing; a container gone by then is left alone.
    void getUserPhoto(const std::shared_ptr<platform::Sprite>& container, const std::string& linc, float imgSize,
                      float r, float imgX, float imgY, std::function<void()> after = {});

    // Shares the community page's link (Android, online and logged in only).
    void publishPost(int lvl, int stars);
    // Opens the request dialog: `data` "energy", "invite" or "help"; `filter` "filters=app_users",
    // "filters=app_non_users" or "to=" with friends' ids joined by ","; `message` as shown.
    void sendRequest(const std::string& data, const std::string& filter, const std::string& message);
    // Closes the web view (once however often it is asked) and returns to the screen it was
    // opened from. The back-key action of the screen "facebook".
    void closeRequestWindow();
    // Opens the game's community page in the web view.
    void openCommunity();
    bool webViewOpen() const { return swv_; }

    // Graph requests through the request function, for the gifts window. The address of
    // `pathAndQuery` ("/v2.8/me/apprequests?fields=data,from") with the login's access token.
    std::string graphAddress(const std::string& pathAndQuery) const;
    // GET "/v2.8/me/apprequests?fields=data,from": the answer's `data` lists the requests.
    void requestsList(RequestChannel::OnComplete onComplete, RequestChannel::OnError onError = {});
    // GET "/v2.8/<fid>?fields=<fields>" ("picture" or "picture,name").
    void userInfo(const std::string& fid, const std::string& fields, RequestChannel::OnComplete onComplete,
                  RequestChannel::OnError onError = {});
    // DELETE "/v2.8/<request id>"; the answer is ignored.
    void deleteRequest(const std::string& requestId);

    // The link check of a first login that could not finish runs again (at an online report).
    // The pending check is kept in the record's `socialLinkPending`, so a restart tries it too.
    void retryLinkCheck();
    bool linkCheckPending() const;

    // The merge cover, while the merge question or its answer stands; null otherwise.
    const std::shared_ptr<platform::Sprite>& blueWall() const { return blueWall_; }
    // The map build fades the cover out over 0.5 s and removes it.
    void fadeOutBlueWall();

private:
    void fetchProfile();
    void profileArrived(const std::string& answer);
    void linkCheck();
    void setLinkCheckPending(bool pending);
    void linkedUid(std::int64_t linked);
    void askMerge(std::int64_t linked, std::int64_t maxLvl);
    void mergeYes(std::int64_t linked);
    void mergeYesDownloaded(std::int64_t own);
    void mergeNo();
    void linkUid(std::int64_t uid);
    void showBlueWall();
    void removeBlueWall();
    void openWebView(const std::string& page, bool closesOnAddressChange);
    void photoLoaded(const std::weak_ptr<platform::Sprite>& container, const std::vector<std::uint8_t>& bytes,
                     const std::string& cacheFile, bool cached, float imgSize, float r, float imgX, float imgY,
                     const std::function<void()>& after);
    std::string nodeUrlAs(const std::string& path, const std::string& uid) const;

    FacebookParts parts_;
    FacebookHooks& hooks_;
    // The open web view, and the screen it was opened over.
    bool swv_ = false;
    std::string screenBeforeWebView_;
    std::shared_ptr<platform::Sprite> blueWall_;
    bool linkCheckRunning_ = false;
    bool merging_ = false;
    // Drops answers that arrive after this object is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The request dialog's filter text parsed: "filters=app_users", "filters=app_non_users", or
// "to=" with ids joined by ","; none for anything else.
struct DialogFilter {
    std::string filters;
    std::vector<std::string> to;
};
std::optional<DialogFilter> parseDialogFilter(const std::string& filter);

} // namespace internetServices
