/*
 * Shows the outcome of a request check as rows to tick, and turns taps into credits, deletions and
 * outgoing requests. Opening the window starts a check, and its end picks one of the views. Rows,
 * tick pictures and tap handlers are tied to the check's own `requestsArr` by index, so a change
 * of that list while the view shows must be followed by a new view. Accepting hands the list and a
 * snapshot of the player's state to the gift rules and applies what they return. Sending, inviting
 * and answering help pass the dialog on as the window's closing callback.
 */
#include "internetServices/social/WIN_Social.h"

#include <algorithm>

#include "gui/GUI_Button.h"
#include "gui/GUI_Image.h"
#include "gui/GUI_Quad.h"
#include "gui/GUI_Text.h"
#include "gui/PillCaption.h"
#include "gui/GUI_Window.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "gui/meta/NearTap.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"

namespace internetServices::social {

namespace {

constexpr int kWindowWidth = 900;
constexpr int kWindowHeight = 1600;
constexpr float kViewY = 400.0f;
constexpr float kRowX = 25.0f;
constexpr float kRowWidth = 850.0f;
constexpr float kRowHeight = 150.0f;
constexpr float kRowStep = 200.0f;
constexpr float kRowsTop = 10.0f;
// The height up to which the rows stand still; a taller list is clipped and scrolls.
constexpr float kRowsArea = 730.0f;
// The icon on the reject and accept buttons, at their left end, small enough to leave the caption
// most of the button. The two buttons and the tick-all box fill the panel's width.
constexpr float kIconX = 14.0f;
constexpr float kIconY = 44.0f;
constexpr float kIconScale = 0.55f;
constexpr float kRejectX = 25.0f;
constexpr float kAcceptX = 400.0f;
constexpr float kTickAllX = 775.0f;
constexpr const char* kRejectIcon = "button_reject";
constexpr const char* kAcceptIcon = "tick_true";
// The size the window's captions are set at; each set of them shrinks to what fits.
constexpr int kCaptionSize = 65;
// The visible part of a scrolling list: it starts at kRowsTop and ends at 10 + 700 = 710, above
// the list's buttons at 760.
constexpr float kScrollBand = 700.0f;
// Measured in the request view, so the buttons stand at 400 + 760 = 1160 on the window's scale.
// The bottom buttons are the window's own children and take its scale directly.
constexpr float kButtonsY = 760.0f;
constexpr float kBottomButtonsY = 1405.0f;
constexpr std::uint32_t kTextColor = 0x824701;

// The caption of a list button: on the orange plate right of its icon, clear of the round ends.
std::shared_ptr<gui::GUI_Text> listCaption(const gui::KitServices& kit, const char* icon, const char* key, int size) {
    // The box starts with no size and gets its span from the plate, beginning where the scaled
    // icon ends: an icon 100 wide would end at 14 + 100 * 0.55 = 69. If either texture is absent,
    // the box stays as it is.
    auto caption = std::make_shared<gui::GUI_Text>(0, 0, 0.0f, 0.0f, kit.text(key), size, 0xFFFFFF, true);
    const auto plate = kit.texture("orange_but");
    const auto picture = kit.texture(icon);
    if (plate && picture)
        gui::PillCaption::span(*caption, kIconX + picture->width() * kIconScale, plate->width(), plate->height());
    return caption;
}

// A type that is neither of the two named here, "help" included, gets the help text.
std::string kindText(const std::string& type) {
    if (type == "invite_reward") return "SOCIAL_INVITATION";
    if (type == "energy") return "SOCIAL_ENERGY";
    return "SOCIAL_HELP";
}

} // namespace

WIN_Social::WIN_Social(gui::GuiKit& gui, CheckReach reach, SocialSeams& seams)
    : gui_(gui), check_(std::move(reach)), seams_(seams) {}

WIN_Social::~WIN_Social() {
    // The listener and the close operation both capture `this`, so they are taken off before the
    // object goes. The close operation is set in build, hence the test for a window.
    seams_.listenConnected(kListenerOwner, nullptr);
    if (window_) gui_.kit.native.removeCloseOperation(kScreen);
}

bool WIN_Social::isFront() const { return gui_.kit.native.curScreen == kScreen; }
bool WIN_Social::isAndroid() const { return seams_.isAndroid(); }
bool WIN_Social::isLoggedIn() const { return seams_.isLoggedIn(); }

void WIN_Social::open() {
    if (!window_) build();
    // The weak pointer tells the callback whether this object still exists, should it run after
    // the destructor; `alive_` has no other owner, so it expires with the window object.
    window_->open(true, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) checkRequests();
    });
}

// The spinner goes first because a check may still be running, and onChecked returns before its
// own unloading when the window is not in front. The check itself is not stopped here. With no
// window built, `after` runs at once.
void WIN_Social::close(std::function<void()> after) {
    seams_.unloading();
    if (!window_) {
        if (after) after();
        return;
    }
    window_->close("map", true, std::move(after));
    removeView();
}

void WIN_Social::build() {
    window_ = std::make_shared<gui::GUI_Window>(gui_, kWindowWidth, kWindowHeight, gui_.kit.text("SOCIAL_HEADER"), "down",
                                                kScreen);
    window_->addSun(0.0f, 110.0f, 900.0f, 300.0f, 450.0f, 260.0f);
    window_->addImg(60.0f, 135.0f, "social_decor_1", 1.0f);
    window_->addImg(510.0f, 130.0f, "social_decor_2", 1.1f);
    window_->addCanvas(static_cast<int>(kViewY), 960, 30);
    const gui::KitServices& kit = gui_.kit;
    auto send = gui::PillCaption::make(kit, "button_yellow_m", kit.text("SOCIAL_SEND"), kCaptionSize);
    sendButton_ = std::make_shared<gui::GUI_Button>(kit, 40.0f, kBottomButtonsY, "button_yellow_m",
                                                    [this] { sendHandler(); }, send);
    window_->addChild(sendButton_);
    auto invite = gui::PillCaption::make(kit, "button_blue_m", kit.text("SOCIAL_INVITE"), kCaptionSize);
    // The window's captions read as one set: SEND and INVITE, and the list's REJECT and ACCEPT each time
    // the list is built, take the size at which the longest of the four fits.
    auto reject = listCaption(kit, kRejectIcon, "SOCIAL_REJECT", kCaptionSize);
    auto accept = listCaption(kit, kAcceptIcon, "SOCIAL_ACCEPT", kCaptionSize);
    // REJECT and ACCEPT are made here just to be measured; buildList makes its own pair at
    // captionSize_, which therefore has to be read after the sharing. The cast drops any fraction,
    // so 47.6 becomes 47 and the list's captions are not set larger than SEND.
    gui::GUI_Text::shareFittedSize({send.get(), invite.get(), reject.get(), accept.get()}, kit.stage.fontRegistry());
    captionSize_ = static_cast<int>(send->fontSize());
    inviteButton_ = std::make_shared<gui::GUI_Button>(kit, 460.0f, kBottomButtonsY, "button_blue_m",
                                                      [this] { inviteHandler(); }, invite);
    window_->addChild(inviteButton_);
    gui_.kit.native.setCloseOperation(kScreen, [this] { close(); });
}

// May run while another screen is in front, or before the window is built; then the list changes
// and nothing is drawn.
void WIN_Social::checkRequests() {
    if (!(isAndroid() && check_.isOnline() && isLoggedIn())) {
        // With nothing to ask, old rows must not stay listed. The failure of an earlier check is
        // forgotten too, so that buildView judges by the present connection and login.
        check_.requestsArr.clear();
        offlineView_ = false;
        if (isFront()) buildView();
        return;
    }
    // Rows of the list before would point into a list being rebuilt: the view goes until the check ends.
    if (isFront()) {
        removeView();
        seams_.loading();
    }
    check_.start([this](RequestCheck::Result result) { onChecked(result); });
}

void WIN_Social::onChecked(RequestCheck::Result result) {
    // Kept even when nothing is drawn now. The next opening starts a check of its own, which sets
    // it anew.
    offlineView_ = result == RequestCheck::Result::Failed;
    if (!isFront()) return;
    seams_.unloading();
    buildView();
}

// Also works with no view present. The handles are dropped together with the sprite, and view_
// becomes None, which makes the tap handlers and accept and reject return without touching the
// list.
void WIN_Social::removeView() {
    if (requestView_) requestView_->removeFromParent(true);
    requestView_.reset();
    rowTicks_.clear();
    loginButton_.reset();
    acceptButton_.reset();
    rejectButton_.reset();
    tickAllButton_.reset();
    tickAllBox_.reset();
    view_ = View::None;
}

// The cases are tried in a fixed order, because an empty list is also what an offline or
// logged-out player has: "no gifts" may be said only after those two are ruled out. Off Android no
// login is offered, and since checkRequests empties the list there, an online player sees "no
// gifts".
void WIN_Social::buildView() {
    removeView();
    if (!window_) return;
    requestView_ = std::make_shared<platform::Sprite>();
    requestView_->setY(kViewY);
    window_->addChild(requestView_);
    // New rows are drawn with empty boxes, so the ticks in the list are cleared to match; a
    // selection does not outlast a rebuild.
    for (auto& row : check_.requestsArr) row.tick = false;
    tickAll_ = false;
    // A check whose requests could not be read says so as the offline view does.
    if (!check_.isOnline() || offlineView_) {
        view_ = View::Offline;
        buildMessage("INTERNET_ERROR");
    } else if (isAndroid() && !isLoggedIn()) {
        view_ = View::LoggedOut;
        buildLoggedOut();
    } else if (check_.requestsArr.empty()) {
        view_ = View::NoGifts;
        buildMessage("SOCIAL_NOGIFTS");
    } else {
        view_ = View::List;
        buildList();
    }
}

void WIN_Social::buildMessage(const std::string& key) {
    auto text = std::make_shared<gui::GUI_Text>(70, 230, 760.0f, 300.0f, gui_.kit.text(key), 60, kTextColor, true);
    requestView_->addChild(text);
}

void WIN_Social::buildLoggedOut() {
    requestView_->addChild(
        std::make_shared<gui::GUI_Text>(70, 150, 760.0f, 260.0f, gui_.kit.text("FACEBOOK_ERROR"), 60, kTextColor, true));
    const gui::KitServices& kit = gui_.kit;
    auto caption = gui::PillCaption::make(kit, "button_blue_l", kit.text("LOGIN"), 70);
    loginButton_ = std::make_shared<gui::GUI_Button>(
        kit, 200.0f, 480.0f, "button_blue_l",
        [this] {
            // One listener for the view, however often LOGIN is tapped.
            seams_.listenConnected(kListenerOwner, [this] {
                // checkRequests removes the view just while the window is in front; after a login
                // this one must go in either case, since its LOGIN button no longer applies.
                if (isLoggedIn()) removeView();
                checkRequests();
            });
            // Comes after the registration, so that even a login that reports at once finds its
            // listener.
            seams_.login();
        },
        caption);
    requestView_->addChild(loginButton_);
}

void WIN_Social::buildList() {
    const gui::KitServices& kit = gui_.kit;
    // Scrolling moves `rows`, while the clip sits on the sprite around them, so the visible band
    // stays in place.
    auto mask = std::make_shared<platform::Sprite>();
    auto rows = std::make_shared<platform::Sprite>();
    rows->setY(kRowsTop);
    // Must go in list order: buildRow appends each row's tick picture to rowTicks_, and showTicks
    // pairs the two by index.
    for (std::size_t i = 0; i < check_.requestsArr.size(); ++i) rows->addChild(buildRow(i, check_.requestsArr[i]));
    mask->addChild(rows);
    requestView_->addChild(mask);
    // The last row adds its height without the gap below it. Three rows take 200 * 2 + 150 = 550
    // and stand still; four take 750, more than 730, and scroll. The list must not be empty here,
    // as size() - 1 would wrap around; buildView sees to that.
    const float height = kRowStep * static_cast<float>(check_.requestsArr.size() - 1) + kRowHeight;
    if (height > kRowsArea) {
        mask->setClipRect(platform::Rectangle{0.0f, kRowsTop, static_cast<float>(kWindowWidth), kScrollBand});
        gui_.utilities.scroll(rows, gui::ScrollBand{kRowsTop, kScrollBand});
    }

    auto button = [&](float x, const char* icon, const char* key, std::function<void()> tap) {
        auto face = std::make_shared<platform::Sprite>();
        auto plate = std::make_shared<gui::GUI_Image>(kit, 0.0f, 0.0f, "orange_but");
        face->addChild(plate);
        face->addChild(std::make_shared<gui::GUI_Image>(kit, kIconX, kIconY, icon, kIconScale));
        auto caption = listCaption(kit, icon, key, captionSize_);
        auto made = std::make_shared<gui::GUI_Button>(x, kButtonsY, face, std::move(tap), caption);
        requestView_->addChild(made);
        return made;
    };
    rejectButton_ = button(kRejectX, kRejectIcon, "SOCIAL_REJECT", [this] { reject(); });
    acceptButton_ = button(kAcceptX, kAcceptIcon, "SOCIAL_ACCEPT", [this] { accept(); });
    // Kept as a member because showTicks swaps its texture when the common tick changes.
    tickAllBox_ = std::make_shared<gui::GUI_Image>(kit, 0.0f, 0.0f, "tick_false");
    tickAllButton_ = std::make_shared<gui::GUI_Button>(kTickAllX, kButtonsY + 30.0f, tickAllBox_, [this] { tapTickAll(); });
    requestView_->addChild(tickAllButton_);
}

std::shared_ptr<platform::Sprite> WIN_Social::buildRow(std::size_t index, const SocialRequest& request) {
    const gui::KitServices& kit = gui_.kit;
    auto row = std::make_shared<platform::Sprite>();
    row->setPosition(kRowX, kRowStep * static_cast<float>(index));
    row->addChild(std::make_shared<gui::GUI_Quad>(0, 0, static_cast<int>(kRowWidth), static_cast<int>(kRowHeight), 30, 6,
                                                  0xFFF1C4, 0xE8C77A, true, false));
    // A row without a photo address keeps this placeholder.
    row->addChild(std::make_shared<gui::GUI_Image>(kit, 15.0f, 15.0f, "noFriend"));
    if (!request.img.empty()) seams_.getUserPhoto(row, request.img, 150.0f, 15.0f, 0.0f, 0.0f);
    auto tick = std::make_shared<gui::GUI_Image>(kit, 170.0f, 30.0f, "tick_false");
    row->addChild(tick);
    rowTicks_.push_back(tick);
    // Without a name the line is the kind's text alone, with no leading blank.
    const std::string line = request.name.empty() ? kit.text(kindText(request.type))
                                                  : request.name + " " + kit.text(kindText(request.type));
    row->addChild(std::make_shared<gui::GUI_Text>(280, 10, 440.0f, 130.0f, line, 46, kTextColor));
    row->addChild(std::make_shared<gui::GUI_Image>(
        kit, 735.0f, 30.0f, request.type == "invite_reward" ? "resource_premCoins" : "resource_energy"));
    // The tap holds the index rather than the request, whose address changes when the list is
    // replaced; tapRow checks the index against the present list.
    gui::onNearTap(*row, [this, index] { tapRow(index); });
    return row;
}

void WIN_Social::tapRow(std::size_t index) {
    if (view_ != View::List || index >= check_.requestsArr.size()) return;
    auto& row = check_.requestsArr[index];
    row.tick = !row.tick;
    // The common box follows the rows: ticking the last open one of three sets it, and unticking
    // any clears it.
    tickAll_ = std::all_of(check_.requestsArr.begin(), check_.requestsArr.end(),
                           [](const SocialRequest& r) { return r.tick; });
    showTicks();
}

// With one of three rows ticked the common box is still off, so the first tap ticks all three and
// the next clears them.
void WIN_Social::tapTickAll() {
    if (view_ != View::List) return;
    tickAll_ = !tickAll_;
    for (auto& row : check_.requestsArr) row.tick = tickAll_;
    showTicks();
}

void WIN_Social::showTicks() {
    const gui::KitServices& kit = gui_.kit;
    // Bounded by both lengths, because the list may have changed since the tick pictures were
    // made.
    for (std::size_t i = 0; i < rowTicks_.size() && i < check_.requestsArr.size(); ++i)
        rowTicks_[i]->setTexture(kit.texture(check_.requestsArr[i].tick ? "tick_true" : "tick_false"));
    if (tickAllBox_) tickAllBox_->setTexture(kit.texture(tickAll_ ? "tick_true" : "tick_false"));
}

void WIN_Social::accept() {
    if (view_ != View::List) return;
    nlohmann::json& record = seams_.userData();
    AcceptState state;
    state.nowMs = seams_.now();
    // Entries that are not integers are passed over, and a record without the array adds none:
    // [1000, "x", 2000] gives 1000 and 2000.
    if (const auto gifts = record.find("socialGifts"); gifts != record.end() && gifts->is_array()) {
        for (const auto& time : *gifts)
            if (time.is_number_integer()) state.socialGifts.push_back(time.get<int64_t>());
    }
    state.energy = seams_.energy();
    state.energyUnlimited = seams_.energyUnlimited();
    // The paid rewards go into the rules and come back with the outcome, so they carry over from
    // one ACCEPT to the next for as long as this object lives. They are not written to the player
    // record here.
    state.paidRewards = paidRewards_;
    AcceptOutcome out = acceptRequests(check_.requestsArr, state);

    for (int i = 0; i < out.energyAdded; ++i)
        seams_.energyPlus(1);
    // The record is written and saved only when the gift times differ from those read above.
    if (out.socialGifts != state.socialGifts) {
        record["socialGifts"] = out.socialGifts;
        seams_.save();
    }
    if (out.goldCredited > 0) seams_.goldPlus(out.goldCredited);
    paidRewards_ = out.paidRewards;
    for (const auto& id : out.deleteRequests) check_.deleteRequest(id);
    // Has to come before the list is moved out in the next step, or the node would be written from
    // a list that no longer holds the friends still to be paid.
    if (out.clearRewardNode) check_.writeRewardNode(out.requests);
    check_.requestsArr = std::move(out.requests);
    if (out.toast == AcceptToast::EnergyFull) toast("ENERGY_ERROR");
    if (out.toast == AcceptToast::DailyLimit) toast("GIFTS_ERROR");
    buildView();

    if (out.helpSenders.empty()) return;
    std::string to;
    for (const auto& id : out.helpSenders) to += (to.empty() ? "" : ",") + id;
    // Answers the help asks in one dialog: senders "12" and "34" give "to=12,34". The text is
    // captured by copy, since the callback may run after this method has returned.
    close([this, to] {
        seams_.sendRequest("energy", "to=" + to, gui_.kit.text("SOCIAL_SENDENERGYMESSEGE"));
    });
}

void WIN_Social::reject() {
    if (view_ != View::List) return;
    std::vector<SocialRequest> kept;
    // Holds copies of the ids, because the rows they come from are gone once the list is replaced.
    std::vector<std::string> deletes;
    for (const auto& row : check_.requestsArr) {
        if (!row.tick) kept.push_back(row);
        else if (row.type == "energy" || row.type == "help") deletes.push_back(row.id);
    }
    // Invitation rewards only leave the list: they come back at the next check while their node exists.
    check_.requestsArr = std::move(kept);
    buildView();
    for (const auto& id : deletes) check_.deleteRequest(id);
}

void WIN_Social::sendHandler() { requestDialog("energy", "filters=app_users", "SOCIAL_SENDENERGYMESSEGE"); }

void WIN_Social::inviteHandler() { requestDialog("invite", "filters=app_non_users", "SOCIAL_SENDINVITEMESSEGE"); }

// A refused request shows its toast and leaves the window open. The connection is tested before
// the login, so an offline player is told of the connection even when logged out as well.
void WIN_Social::requestDialog(const std::string& data, const std::string& filter, const std::string& messageKey) {
    if (!isAndroid() || !check_.isOnline()) return toast("INTERNET_ERROR");
    if (!isLoggedIn()) return toast("FACEBOOK_ERROR");
    const std::string message = gui_.kit.text(messageKey);
    close([this, data, filter, message] {
        seams_.sendRequest(data, filter, message);
    });
}

void WIN_Social::toast(const char* key) { gui_.messages.show(gui_.kit.text(key)); }

} // namespace internetServices::social
