#include "internetServices/social/Facebook.h"

#include <nlohmann/json.hpp>

#include "gui/GUI_Quad.h"
#include "gui/GuiKit.h"
#include "gui/NativeFunctions.h"
#include "internetServices/EventDispatcher.h"
#include "internetServices/ServerEvent.h"
#include "internetServices/UserData.h"
#include "internetServices/social/PhotoAddress.h"
#include "internetServices/social/ProfileRecord.h"
#include "internetServices/social/RequestDialog.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/PngCodec.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/native/SocialService.h"
#include "platform/native/WebView.h"
#include "platform/runtime/FileRoot.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

namespace internetServices {
namespace {

using nlohmann::json;

constexpr const char* kProfileQuery = "/me?fields=id,name,picture.width(150).height(150){url},email,gender,timezone";
constexpr double kCoverFade = 0.5;

bool isDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A database answer that is a whole number (or digits text); none for "null" and anything else.
std::optional<std::int64_t> wholeAnswer(const std::string& answer) {
    const json value = json::parse(answer, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return social::socialIdOf(value);
}

} // namespace

std::optional<DialogFilter> parseDialogFilter(const std::string& filter) {
    if (filter == "filters=app_users") return DialogFilter{"app_users", {}};
    if (filter == "filters=app_non_users") return DialogFilter{"app_non_users", {}};
    if (filter.rfind("to=", 0) != 0) return std::nullopt;
    DialogFilter parsed;
    std::string rest = filter.substr(3);
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t comma = rest.find(',', start);
        const std::string id = rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!isDigits(id)) return std::nullopt;
        parsed.to.push_back(id);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parsed;
}

Facebook::Facebook(FacebookParts parts, FacebookHooks& hooks) : parts_(parts), hooks_(hooks) {
    parts_.gui.kit.native.setCloseOperation(kScreen, [this] { closeRequestWindow(); });
}

Facebook::~Facebook() {
    *alive_ = false;
    parts_.gui.kit.native.removeCloseOperation(kScreen);
}

bool Facebook::isLoggedIn() const { return parts_.service.isLoggedIn(); }

const std::string& Facebook::accessToken() const { return parts_.service.accessToken(); }

std::int64_t Facebook::socialId() const { return parts_.user.socialId(); }

void Facebook::login() {
    if (!parts_.requests.isOnline()) {
        hooks_.offline();
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    parts_.service.login({"public_profile", "user_friends", "email"}, [this, alive](bool success) {
        if (alive.expired()) return;
        // A login that fails or is cancelled changes nothing.
        if (success) fetchProfile();
    });
}

void Facebook::logout() {
    parts_.service.logout();
    parts_.user.userData["provider"] = "anonymous";
    parts_.user.wrightData();
}

void Facebook::fetchProfile() {
    std::weak_ptr<bool> alive = alive_;
    parts_.service.graphGet(std::string(kGraphVersion) + kProfileQuery, [this, alive](bool ok, const std::string& body) {
        if (alive.expired() || !ok) return;
        profileArrived(body);
    });
}

void Facebook::profileArrived(const std::string& answer) {
    const social::ProfileStored stored = social::storeProfile(parts_.user.userData, answer);
    if (!stored.stored) return;
    parts_.user.wrightData();
    parts_.user.savePersonalInfo();
    parts_.dis.dispatchEvent(ServerEvent{ServerEvent::FB_CONNECTED});
    // The link check runs once per record: at the login that gave it its social id.
    if (stored.previousSocialId == 0 && parts_.user.socialId() != 0) {
        setLinkCheckPending(true);
        linkCheck();
    }
}

void Facebook::retryLinkCheck() {
    if (linkCheckPending()) linkCheck();
}

bool Facebook::linkCheckPending() const {
    const auto flag = parts_.user.userData.find("socialLinkPending");
    return flag != parts_.user.userData.end() && flag->is_boolean() && flag->get<bool>();
}

void Facebook::setLinkCheckPending(bool pending) {
    if (linkCheckPending() == pending) return;
    parts_.user.userData["socialLinkPending"] = pending;
    parts_.user.wrightData();
}

void Facebook::linkCheck() {
    const std::int64_t fid = parts_.user.socialId();
    // A record without its uid yet has nothing to link; the check waits for the next report.
    if (linkCheckRunning_ || fid == 0 || parts_.user.uid() == 0 || !parts_.requests.isOnline()) return;
    linkCheckRunning_ = true;
    std::weak_ptr<bool> alive = alive_;
    parts_.requests.sendRequest(
        parts_.user.nodeUrl("syns_byFid/" + std::to_string(fid)), "GET", "",
        [this, alive](const std::string& answer) {
            if (alive.expired()) return;
            linkCheckRunning_ = false;
            const json value = json::parse(answer, nullptr, false);
            if (value.is_null()) {
                linkUid(parts_.user.uid());
                setLinkCheckPending(false);
                return;
            }
            const auto linked = social::socialIdOf(value);
            if (!linked) {
                // A link node that names no uid is not taken over; it is linked to this record.
                linkUid(parts_.user.uid());
                setLinkCheckPending(false);
                return;
            }
            linkedUid(*linked);
        },
        [this, alive] {
            if (alive.expired()) return;
            linkCheckRunning_ = false;
            parts_.gui.kit.log.info("social link check failed; tried again at the next online report");
        });
}

void Facebook::linkedUid(std::int64_t linked) {
    // Linked to this very record: nothing to merge.
    if (linked == parts_.user.uid()) {
        setLinkCheckPending(false);
        return;
    }
    const std::string uid = std::to_string(linked);
    std::weak_ptr<bool> alive = alive_;
    parts_.requests.sendRequest(
        nodeUrlAs("user_lvlInfo/" + uid + "/maxLvl", uid), "GET", "",
        [this, alive, linked](const std::string& answer) {
            if (alive.expired()) return;
            setLinkCheckPending(false);
            const auto maxLvl = wholeAnswer(answer);
            // The linked player has no progress: nothing to take over, the link stays as it is.
            if (!maxLvl) return;
            askMerge(linked, *maxLvl);
        },
        [this, alive] {
            if (alive.expired()) return;
            parts_.gui.kit.log.info("social link check failed; tried again at the next online report");
        });
}

void Facebook::askMerge(std::int64_t linked, std::int64_t maxLvl) {
    hooks_.closeBanner();
    showBlueWall();
    gui::GuiKit& gui = parts_.gui;
    const std::string question = gui.kit.text("SYNS_QUESTION") + " " + std::to_string(maxLvl) + ")";
    std::weak_ptr<bool> alive = alive_;
    gui.kit.juggler.delayCall(
        [this, alive, question, linked] {
            if (alive.expired()) return;
            parts_.gui.messages.showQuestion(
                question, [this, linked] { mergeYes(linked); }, [this] { mergeNo(); });
        },
        kCoverFade);
}

void Facebook::mergeYes(std::int64_t linked) {
    if (merging_) return;
    merging_ = true;
    hooks_.showSpinner();
    const std::int64_t own = parts_.user.uid();
    // The record as it stands, put back whole when the download fails.
    auto before = std::make_shared<json>(parts_.user.userData);
    parts_.user.userData["uid"] = linked;
    std::weak_ptr<bool> alive = alive_;
    parts_.user.synchronizeDataToLocal(
        [this, alive, own] {
            if (alive.expired()) return;
            merging_ = false;
            mergeYesDownloaded(own);
        },
        [this, alive, before] {
            if (alive.expired()) return;
            merging_ = false;
            parts_.user.userData = *before;
            parts_.user.wrightData();
            hooks_.hideSpinner();
            removeBlueWall();
            parts_.gui.messages.show(parts_.gui.kit.text("SYNS_ERROR"));
        });
}

void Facebook::mergeYesDownloaded(std::int64_t own) {
    const std::string ownUid = std::to_string(own);
    for (const char* tree : {"user_personalStats/", "user_lvlInfo/", "user_payInfo/"})
        parts_.requests.sendRequest(nodeUrlAs(tree + ownUid, ownUid), "PUT", "{}");
    parts_.user.getFreeGold();
    hooks_.reloadWallets();
    const std::string screen = parts_.gui.kit.native.curScreen;
    if (screen == "menu") {
        hooks_.replaceMenuByMap();
        hooks_.reloadLocation();
        return;
    }
    if (screen == "settings" || screen == "social") {
        hooks_.closeBanner();
        parts_.gui.kit.native.closeWindow();
        hooks_.reloadLocation();
        return;
    }
    // No map build follows over other screens: the cover and the spinner go here.
    hooks_.hideSpinner();
    fadeOutBlueWall();
}

void Facebook::mergeNo() {
    // Both players' backend data stay: this record's uid takes the link.
    removeBlueWall();
    linkUid(parts_.user.uid());
    parts_.user.getFreeGold();
}

void Facebook::linkUid(std::int64_t uid) {
    const std::int64_t fid = parts_.user.socialId();
    if (uid == 0 || fid == 0) return;
    parts_.requests.sendRequest(parts_.user.nodeUrl("syns_byFid/" + std::to_string(fid)), "PUT", std::to_string(uid));
}

std::string Facebook::nodeUrlAs(const std::string& path, const std::string& uid) const {
    return parts_.settings.databaseNodeUrl(path) + "?auth=" + parts_.user.madeAuthToken(uid);
}

void Facebook::showBlueWall() {
    gui::KitServices& kit = parts_.gui.kit;
    if (!blueWall_) {
        blueWall_ = std::make_shared<platform::Sprite>();
        blueWall_->addChild(std::make_shared<gui::GUI_Quad>(0, 0, static_cast<int>(kit.realWidth), 1920, 0, 0,
                                                            kBlueWallColor, kBlueWallColor, false, false));
    }
    kit.juggler.removeTweens(blueWall_);
    blueWall_->setAlpha(0.0f);
    kit.mainStage.addChild(blueWall_);
    kit.juggler.tween(blueWall_, kCoverFade, {.to = {{platform::TweenProperty::Alpha, 1.0}}});
}

void Facebook::fadeOutBlueWall() {
    if (!blueWall_) return;
    auto wall = blueWall_;
    blueWall_.reset();
    parts_.gui.kit.juggler.removeTweens(wall);
    parts_.gui.kit.juggler.tween(wall, kCoverFade, {.to = {{platform::TweenProperty::Alpha, 0.0}},
                                                    .onComplete = [wall] { wall->removeFromParent(true); }});
}

void Facebook::removeBlueWall() {
    if (!blueWall_) return;
    parts_.gui.kit.juggler.removeTweens(blueWall_);
    blueWall_->removeFromParent(true);
    blueWall_.reset();
}

void Facebook::publishPost(int, int) {
    if (!parts_.isAndroid || !parts_.requests.isOnline() || !isLoggedIn()) return;
    platform::Log& log = parts_.gui.kit.log;
    parts_.service.shareLink(parts_.settings.communityPage,
                             [&log](bool shared) { log.info(shared ? "link shared" : "link not shared"); });
}

void Facebook::sendRequest(const std::string& data, const std::string& filter, const std::string& message) {
    if (swv_) return;
    const auto parsed = parseDialogFilter(filter);
    if (!parsed) {
        parts_.gui.kit.log.warn("request dialog: refused filter");
        return;
    }
    social::RequestDialog dialog;
    dialog.dialogHost = parts_.settings.graphUrl;
    dialog.storePage = parts_.settings.storePage;
    dialog.accessToken = accessToken();
    dialog.appId = parts_.settings.socialAppId;
    dialog.message = message;
    dialog.filter = parsed->to.empty() ? social::RequestFilter{parsed->filters, {}} : social::RequestFilter::friends(parsed->to);
    dialog.data = data;
    const auto address = social::requestDialogAddress(dialog);
    if (!address) {
        parts_.gui.kit.log.warn("request dialog: refused address");
        return;
    }
    openWebView(*address, true);
}

void Facebook::openCommunity() {
    if (swv_) return;
    openWebView(parts_.settings.communityPage, false);
}

void Facebook::openWebView(const std::string& page, bool closesOnAddressChange) {
    gui::NativeFunctions& native = parts_.gui.kit.native;
    screenBeforeWebView_ = native.curScreen;
    native.curScreen = kScreen;
    swv_ = true;
    hooks_.showBanner();
    std::weak_ptr<bool> alive = alive_;
    platform::WebView::OnAddressChange changed;
    if (closesOnAddressChange) {
        changed = [this, alive](const std::string&) {
            if (!alive.expired()) closeRequestWindow();
        };
    }
    parts_.webView.open(page, std::move(changed), [this, alive] {
        if (!alive.expired()) closeRequestWindow();
    });
}

void Facebook::closeRequestWindow() {
    if (!swv_) return;
    swv_ = false;
    hooks_.closeBanner();
    gui::NativeFunctions& native = parts_.gui.kit.native;
    // Back to the screen the view was opened over (the map when it was opened from none).
    native.curScreen = screenBeforeWebView_.empty() ? "map" : screenBeforeWebView_;
    parts_.webView.close();
}

std::string Facebook::graphAddress(const std::string& pathAndQuery) const {
    const char joiner = pathAndQuery.find('?') == std::string::npos ? '?' : '&';
    return parts_.settings.graphUrl + pathAndQuery + joiner + "access_token=" +
           platform::urlEncode(accessToken());
}

void Facebook::requestsList(RequestChannel::OnComplete onComplete, RequestChannel::OnError onError) {
    parts_.requests.sendRequest(graphAddress(std::string(kGraphVersion) + "/me/apprequests?fields=data,from"), "GET", "", std::move(onComplete),
                                std::move(onError));
}

void Facebook::userInfo(const std::string& fid, const std::string& fields, RequestChannel::OnComplete onComplete,
                        RequestChannel::OnError onError) {
    if (!isDigits(fid)) {
        if (onError) onError();
        return;
    }
    parts_.requests.sendRequest(graphAddress(std::string(kGraphVersion) + "/" + fid + "?fields=" + platform::urlEncode(fields)), "GET", "",
                                std::move(onComplete), std::move(onError));
}

void Facebook::deleteRequest(const std::string& requestId) {
    // Request ids are the network's: digits and "_" only, so none can change the address.
    if (requestId.empty() || requestId.find_first_not_of("0123456789_") != std::string::npos) return;
    parts_.requests.sendRequest(graphAddress(std::string(kGraphVersion) + "/" + requestId), "DELETE", "");
}

void Facebook::getUserPhoto(const std::shared_ptr<platform::Sprite>& container, const std::string& linc, float imgSize,
                            float r, float imgX, float imgY, std::function<void()> after) {
    if (!container || linc.empty()) return;
    const std::string address = social::normalisePhotoAddress(linc);
    const std::string cacheFile = social::photoCacheName(address);
    std::weak_ptr<platform::Sprite> target = container;
    if (parts_.storage.exists(cacheFile)) {
        auto bytes = parts_.storage.readBytes(cacheFile);
        if (bytes) {
            photoLoaded(target, *bytes, cacheFile, true, imgSize, r, imgX, imgY, after);
            return;
        }
    }
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) return;
    std::weak_ptr<bool> alive = alive_;
    parts_.http.request(
        platform::HttpRequest{"GET", address, {}, "", 20},
        [this, alive, target, cacheFile, imgSize, r, imgX, imgY, after](int status, const std::vector<uint8_t>& body) {
            if (alive.expired() || status < 200 || status > 299) return;
            photoLoaded(target, body, cacheFile, false, imgSize, r, imgX, imgY, after);
        },
        [](const std::string&) {});
}

void Facebook::photoLoaded(const std::weak_ptr<platform::Sprite>& container, const std::vector<std::uint8_t>& bytes,
                           const std::string& cacheFile, bool cached, float imgSize, float r, float imgX, float imgY,
                           const std::function<void()>& after) {
    std::shared_ptr<platform::Texture> texture;
    try {
        texture = platform::Texture::fromPng(bytes);
    } catch (const platform::TextureError&) {
        return;
    }
    auto target = container.lock();
    if (target) {
        auto group = std::make_shared<platform::Sprite>();
        const int size = static_cast<int>(imgSize);
        group->addChild(std::make_shared<gui::GUI_Quad>(0, 0, size, size, static_cast<int>(r), 0, 0xFFFFFF, 0xFFFFFF,
                                                        false, false));
        auto photo = std::make_shared<platform::Image>(texture);
        const float inset = static_cast<float>(static_cast<int>(r / 2.0f));
        photo->setPosition(inset, inset);
        photo->setWidth(imgSize - r);
        photo->setHeight(imgSize - r);
        group->addChild(photo);
        group->setPosition(imgX, imgY);
        group->setTouchable(false);
        target->addChild(group);
        if (after) after();
    }
    if (!cached && texture->pixels()) {
        const auto& pixels = *texture->pixels();
        parts_.storage.makeFolders(social::kPhotoFolder);
        parts_.storage.write(cacheFile, platform::encodePng(pixels.width(), pixels.height(), pixels.rgba()));
    }
}

} // namespace internetServices
