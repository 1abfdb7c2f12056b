#pragma once

// The gifts and friends window (screen "social"): what friends sent through the social network
// (energy gifts, asks for help, rewards for accepted invitations) as rows to tick, ACCEPT and
// REJECT them, and SEND and INVITE through the social network's request dialog. The request
// check (RequestCheck) also runs at every online report, and keeps `requestsArr`, which the map
// footer's badge reads.
//
// The request view is in one of four states: offline, logged out (with LOGIN), no gifts, or the
// list of rows. The window is built at its first opening and kept; the view is built anew each
// time and removed at each close.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "internetServices/social/GiftRules.h"
#include "internetServices/social/RequestCheck.h"

namespace platform {
class Sprite;
}

namespace gui {
class GUI_Button;
class GUI_Image;
class GUI_Window;
class GuiKit;
} // namespace gui

namespace internetServices::social {

// What the window reaches of the rest of the game; an unset hook is a feature that is not there.
struct SocialSeams {
    std::function<bool()> isAndroid;
    std::function<bool()> isLoggedIn;
    // `login` of the social account; "FB_CONNECTED" comes when login and profile are done.
    std::function<void()> login;
    // Registers the one "FB_CONNECTED" listener of `owner`, replacing an earlier one.
    std::function<void(const std::string& owner, std::function<void()> listener)> listenConnected;
    // `getUserPhoto`: the photo at `linc` on a white rounded square into `container`.
    std::function<void(const std::shared_ptr<platform::Sprite>& container, const std::string& linc, float size,
                       float radius, float x, float y)>
        getUserPhoto;
    // `sendRequest`: the social network's request dialog.
    std::function<void(const std::string& data, const std::string& filter, const std::string& message)> sendRequest;
    // The loading spinner.
    std::function<void()> loading;
    std::function<void()> unloading;
    // Energy (`energy`, unlimited, one unit more) and the gold wallet.
    std::function<int()> energy;
    std::function<bool()> energyUnlimited;
    std::function<void(int)> energyPlus;
    std::function<void(int)> goldPlus;
    // The player record (for `socialGifts`) and its write.
    nlohmann::json* userData = nullptr;
    std::function<void()> save;
    std::function<int64_t()> now;
};

class WIN_Social {
public:
    static constexpr const char* kScreen = "social";
    static constexpr const char* kListenerOwner = "social";

    enum class View { None, Offline, LoggedOut, NoGifts, List };

    WIN_Social(gui::GuiKit& gui, CheckReach reach, SocialSeams seams);
    ~WIN_Social();
    WIN_Social(const WIN_Social&) = delete;
    WIN_Social& operator=(const WIN_Social&) = delete;

    void open();
    void close(std::function<void()> after = nullptr);
    void checkRequests();
    void sendHandler();
    void inviteHandler();

    // `requestsArr`: the rows of the last check.
    std::vector<SocialRequest>& requestsArr() { return check_.requestsArr; }
    const std::vector<SocialRequest>& requestsArr() const { return check_.requestsArr; }

    // Ticking, ACCEPT and REJECT, as the view's taps run them.
    void tapRow(std::size_t index);
    void tapTickAll();
    void accept();
    void reject();

    View view() const { return view_; }
    bool tickAll() const { return tickAll_; }
    const std::shared_ptr<gui::GUI_Window>& window() const { return window_; }
    const std::shared_ptr<platform::Sprite>& requestView() const { return requestView_; }
    const std::vector<std::shared_ptr<gui::GUI_Image>>& rowTicks() const { return rowTicks_; }
    const std::shared_ptr<gui::GUI_Button>& loginButton() const { return loginButton_; }
    const std::shared_ptr<gui::GUI_Button>& acceptButton() const { return acceptButton_; }
    const std::shared_ptr<gui::GUI_Button>& rejectButton() const { return rejectButton_; }
    const std::shared_ptr<gui::GUI_Button>& tickAllButton() const { return tickAllButton_; }
    const std::shared_ptr<gui::GUI_Button>& sendButton() const { return sendButton_; }
    const std::shared_ptr<gui::GUI_Button>& inviteButton() const { return inviteButton_; }

private:
    bool isFront() const;
    bool isAndroid() const;
    bool isLoggedIn() const;
    void build();
    void onChecked(RequestCheck::Result result);
    void buildView();
    void removeView();
    void buildMessage(const std::string& key);
    void buildLoggedOut();
    void buildList();
    std::shared_ptr<platform::Sprite> buildRow(std::size_t index, const SocialRequest& request);
    void showTicks();
    void requestDialog(const std::string& data, const std::string& filter, const std::string& messageKey);
    void toast(const char* key);

    gui::GuiKit& gui_;
    RequestCheck check_;
    SocialSeams seams_;
    std::set<std::string> paidRewards_;
    bool offlineView_ = false;
    View view_ = View::None;
    bool tickAll_ = false;
    std::shared_ptr<gui::GUI_Window> window_;
    std::shared_ptr<platform::Sprite> requestView_;
    std::vector<std::shared_ptr<gui::GUI_Image>> rowTicks_;
    std::shared_ptr<gui::GUI_Button> loginButton_;
    std::shared_ptr<gui::GUI_Button> acceptButton_;
    std::shared_ptr<gui::GUI_Button> rejectButton_;
    std::shared_ptr<gui::GUI_Button> tickAllButton_;
    std::shared_ptr<gui::GUI_Image> tickAllBox_;
    std::shared_ptr<gui::GUI_Button> sendButton_;
    std::shared_ptr<gui::GUI_Button> inviteButton_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace internetServices::social
