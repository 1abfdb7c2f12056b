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

// What the window reaches of the rest of the game: the platform, the social account, the spinner,
// energy and gold, and the player record.
class SocialSeams {
public:
    virtual ~SocialSeams() = default;
    virtual bool isAndroid() const = 0;
    virtual bool isLoggedIn() const = 0;
    // `login` of the social account; "FB_CONNECTED" comes when login and profile are done.
    virtual void login() = 0;
    // Registers the one "FB_CONNECTED" listener of `owner`, replacing an earlier one; null takes it off.
    virtual void listenConnected(const std::string& owner, std::function<void()> listener) = 0;
    // `getUserPhoto`: the photo at `linc` on a white rounded square into `container`.
    virtual void getUserPhoto(const std::shared_ptr<platform::Sprite>& container, const std::string& linc, float size,
                              float radius, float x, float y) = 0;
    // `sendRequest`: the social network's request dialog.
    virtual void sendRequest(const std::string& data, const std::string& filter, const std::string& message) = 0;
    // The loading spinner.
    virtual void loading() = 0;
    virtual void unloading() = 0;
    // Energy (`energy`, unlimited, units more) and the gold wallet.
    virtual int energy() const = 0;
    virtual bool energyUnlimited() const = 0;
    virtual void energyPlus(int n) = 0;
    virtual void goldPlus(int n) = 0;
    // The player record (for `socialGifts`), its write, and the wall clock in ms.
    virtual nlohmann::json& userData() = 0;
    virtual void save() = 0;
    virtual int64_t now() const = 0;
};

class WIN_Social {
public:
    static constexpr const char* kScreen = "social";
    static constexpr const char* kListenerOwner = "social";

    enum class View { None, Offline, LoggedOut, NoGifts, List };

    WIN_Social(gui::GuiKit& gui, CheckReach reach, SocialSeams& seams);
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
    SocialSeams& seams_;
    std::set<std::string> paidRewards_;
    bool offlineView_ = false;
    int captionSize_ = 48; // the size the list's captions share with SEND and INVITE, set at build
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
