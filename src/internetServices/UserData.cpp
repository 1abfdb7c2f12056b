#include "internetServices/UserData.h"

#include "records/Utilities.h"
#include "internetServices/RecordRules.h"
#include "platform/crypto/WebToken.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

#include <memory>

namespace internetServices {

using nlohmann::json;

UserData::UserData(records::Utilities& files, const platform::Clock& clock, const platform::Settings& settings,
                   platform::Random& random, platform::Log& log)
    : files_(files), clock_(clock), settings_(settings), random_(random), log_(log) {}

void UserData::readData() {
    lastWritten_.clear(); // the files are read and may be written anew below
    const bool existed = files_.exists(kFile);
    const auto verified = files_.readVerified(kFile);
    // A rejected file is kept aside and replaced by the defaults here.
    userData = files_.readData(defaultUserData(), kFile);
    if (verified) {
        completeMembers();
        // The good copy is taken only from a record that read back verified.
        files_.wrightData(userData, kBackupFile);
        return;
    }
    if (existed) restoreRejectedRecord();
    completeMembers();
}

void UserData::completeMembers() {
    const std::vector<std::string> replaced = completeRecord(userData);
    if (replaced.empty()) return;
    std::string names;
    for (const auto& name : replaced) names += (names.empty() ? "" : ", ") + name;
    log_.warn("player record: unreadable members replaced by their defaults: " + names);
    wrightData();
}

void UserData::restoreRejectedRecord() {
    auto backup = files_.readVerified(kBackupFile);
    if (!backup) {
        log_.warn("player record rejected and no good copy kept: starting as a new player");
        return;
    }
    userData = std::move(*backup);
    wrightData();
    // The copy may be older than the lost record: the backend's copy of this player is taken at
    // the next online report.
    takeBackendCopy_ = uid() != 0;
    log_.warn("player record rejected; the last good copy (uid " + std::to_string(uid()) +
              ") is restored" + (takeBackendCopy_ ? ", and the backend's copy is taken when online" : ""));
}

bool UserData::wrightData() {
    std::string content = userData.dump();
    if (!lastWritten_.empty() && content == lastWritten_) return true;
    lastWritten_.clear();
    if (!files_.wrightData(userData, kFile)) return false;
    // The good copy follows every save, so a record damaged later loses none of this session.
    if (files_.wrightData(userData, kBackupFile)) lastWritten_ = std::move(content);
    return true;
}

json& UserData::section(const char* name) {
    json& found = userData[name];
    if (!found.is_object()) found = defaultUserData()[name];
    return found;
}

int64_t UserData::uid() const { return wholeNumber(userData, "uid"); }

int64_t UserData::socialId() const {
    const auto personal = userData.find("personalInfo");
    return personal == userData.end() ? 0 : wholeNumber(*personal, "facebook");
}

bool UserData::isSocialPlayer() const {
    const auto provider = userData.find("provider");
    return provider != userData.end() && provider->is_string() && provider->get<std::string>() == "facebook";
}

std::string UserData::madeAuthToken(const std::string& uid, const std::string& fid) const {
    const json payload = {
        {"iat", clock_.wallMillis() / 1000},
        {"v", "0"},
        {"d", tokenIdentity(userData, uid, fid)},
    };
    return platform::encodeHs256Token(payload, settings_.databaseKey);
}

std::string UserData::nodeUrl(const std::string& path) const {
    return settings_.databaseNodeUrl(path) + "?auth=" + madeAuthToken();
}

bool UserData::isUnownedPlayerNode(const std::string& path) const {
    // The trees keyed by the player's uid; until the player is created there is no owner for them,
    // and every install without one would write the same node.
    for (const char* tree : {"user_personalStats/", "user_lvlInfo/", "user_payInfo/"}) {
        const std::string prefix = std::string(tree) + "0";
        if (path.rfind(prefix, 0) == 0 && (path.size() == prefix.size() || path[prefix.size()] == '/')) return true;
    }
    return false;
}

void UserData::put(const std::string& path, const std::string& body, bool saveLocal, bool saveServerDate,
                   RequestChannel::OnComplete onComplete, RequestChannel::OnError onError, bool inBackground) {
    if (!requests_) return;
    if (isUnownedPlayerNode(path)) {
        // Nothing leaves before the player has a uid; the change is kept on disk, and the upload
        // after creation sends every section.
        if (saveLocal) wrightData();
        log_.debug("no player id yet: " + path + " kept local");
        return;
    }
    // The address (with its token) is made before the stamp; the stamp, when online, sends its own
    // PUT first, and the record is on disk before this request leaves.
    const std::string url = nodeUrl(path);
    if (saveServerDate) saveLastConnectDate();
    if (saveLocal) wrightData();
    if (inBackground) {
        requests_->sendInBackground(url, "PUT", body, std::move(onComplete), std::move(onError));
    } else {
        requests_->sendRequest(url, "PUT", body, std::move(onComplete), std::move(onError));
    }
}

void UserData::get(const std::string& path, RequestChannel::OnComplete onComplete, RequestChannel::OnError onError) {
    if (!requests_ || isUnownedPlayerNode(path)) return;
    requests_->sendRequest(nodeUrl(path), "GET", "", std::move(onComplete), std::move(onError));
}

void UserData::saveLastConnectDate() {
    section("personalInfo")["lastConnectDate"] = clock_.wallMillis();
    if (online() && uid() != 0) {
        put("user_personalStats/" + std::to_string(uid()) + "/lastConnectDate",
            std::to_string(clock_.wallMillis()), true, false);
    }
}

void UserData::savePersonalInfo() { putSection("personalInfo", "user_personalStats/" + std::to_string(uid())); }

void UserData::savePayInfo() { putSection("payInfo", "user_payInfo/" + std::to_string(uid()) + "/resources"); }

void UserData::saveLvlInfo() { putSection("lvlInfo", "user_lvlInfo/" + std::to_string(uid())); }

void UserData::putSection(const char* name, const std::string& path) {
    // The section counts as unsent until the backend has taken this very copy; a change made
    // meanwhile marks it again, so an earlier copy's answer does not clear it.
    markUnsent(name);
    const int change = changes_[name];
    put(path, section(name).dump(), true, true, [this, name = std::string(name), change](const std::string&) {
        if (changes_[name] != change) return;
        if (clearUnsent(name)) wrightData();
    });
}

void UserData::markUnsent(const std::string& name) {
    ++changes_[name];
    json& unsent = unsentSections();
    for (const auto& entry : unsent) {
        if (entry == name) return;
    }
    unsent.push_back(name);
}

bool UserData::clearUnsent(const std::string& name) {
    json& unsent = unsentSections();
    for (auto it = unsent.begin(); it != unsent.end(); ++it) {
        if (*it == name) {
            unsent.erase(it);
            return true;
        }
    }
    return false;
}

json& UserData::unsentSections() {
    json& unsent = userData[kUnsentSections];
    if (!unsent.is_array()) {
        // A record from before this list was kept (or a damaged list): nothing is known to have
        // reached the backend, so every section goes once.
        unsent = json::array({"personalInfo", "lvlInfo", "payInfo"});
    }
    return unsent;
}

bool UserData::isUnsent(const std::string& name) {
    for (const auto& entry : unsentSections()) {
        if (entry == name) return true;
    }
    return false;
}

void UserData::saveMaxLvl(int64_t maxLvl) {
    putMaxLvl(maxLvl);
    if (online() && isSocialPlayer()) {
        put(socialMaxLvlPath(), std::to_string(maxLvl), false, true, {}, [this] { oweSocialProgress(); });
    }
}

void UserData::putMaxLvl(int64_t maxLvl) {
    if (!online()) return;
    // A part of lvlInfo that does not arrive leaves the whole section to go at the next report.
    put("user_lvlInfo/" + std::to_string(uid()) + "/maxLvl", std::to_string(maxLvl), false, true, {},
        [this] { markUnsent("lvlInfo"); });
}

void UserData::saveCurrentLvlScore(int64_t lvl, int64_t score) {
    if (!online() || !isSocialPlayer()) return;
    put(socialScorePath(lvl), std::to_string(score), false, true, {}, [this] { oweSocialProgress(); });
}

void UserData::createUser() {
    if (uid() != 0) {
        synchronizeDataToServer();
        return;
    }
    // One search at a time: a second online report while ids are being tried waits for it.
    if (creatingUser_) return;
    creatingUser_ = true;
    tryUid(kMaxUidDraws);
}

void UserData::tryUid(int drawsLeft) {
    if (drawsLeft <= 0) {
        userData["uid"] = 0;
        creatingUser_ = false;
        log_.warn("no free player id found; trying again at the next online report");
        return;
    }
    const int64_t drawn = drawUid(random_);
    userData["uid"] = drawn;
    get(
        "user_personalStats/" + std::to_string(drawn) + "/name",
        [this, drawsLeft](const std::string& answer) {
            if (answer == "null") {
                creatingUser_ = false;
                // A fresh id has nothing on the backend: send every section now rather than
                // comparing dates, which the stamp's own PUT could make look equal.
                upload();
            } else {
                tryUid(drawsLeft - 1);
            }
        },
        // The id stays unchecked in memory and is written with the next save of the record.
        [this] { creatingUser_ = false; });
}

void UserData::synchronizeDataToServer() {
    // What goes is what changed since the backend last took it, whatever dates either side holds:
    // the start-up's own stamp can reach the backend before any date is read.
    if (uid() == 0) return;
    if (takeBackendCopy_) {
        takeBackendCopy_ = false;
        synchronizeDataToLocal();
        return;
    }
    const bool personal = isUnsent("personalInfo");
    const bool levels = isUnsent("lvlInfo");
    const bool pay = isUnsent("payInfo");
    if (personal) savePersonalInfo();
    if (levels) {
        uploadLevels();
    } else if (isUnsent(kSocialProgress)) {
        // Owed by an upload that was cut short or failed in part.
        if (isSocialPlayer()) {
            markUnsent(kSocialProgress);
            uploadSocialProgress(wholeNumber(section("lvlInfo"), "maxLvl"));
        } else if (clearUnsent(kSocialProgress)) {
            wrightData(); // logged out since: no social node is the player's now
        }
    }
    if (pay) savePayInfo();
}

void UserData::upload() {
    savePersonalInfo();
    uploadLevels();
    savePayInfo();
}

void UserData::uploadLevels() {
    const int64_t maxLvl = wholeNumber(section("lvlInfo"), "maxLvl");
    // Owed before the first request leaves, so a game closed meanwhile still sends them.
    const bool social = online() && isSocialPlayer();
    if (social) markUnsent(kSocialProgress);
    saveLvlInfo();
    putMaxLvl(maxLvl);
    if (social) uploadSocialProgress(maxLvl);
}

void UserData::uploadSocialProgress(int64_t maxLvl) {
    if (!online()) return;
    struct Upload {
        std::size_t left = 0;
        bool failed = false;
        int change = 0;
    };
    auto upload = std::make_shared<Upload>();
    upload->change = changes_[kSocialProgress];
    const std::vector<int64_t> levels = uploadScoreLevels(maxLvl);
    upload->left = levels.size() + 1;
    auto taken = [this, upload](const std::string&) {
        if (--upload->left > 0 || upload->failed) return;
        // A later upload owes them anew; its own answers clear the entry.
        if (changes_[kSocialProgress] != upload->change) return;
        if (clearUnsent(kSocialProgress)) wrightData();
    };
    auto failed = [upload] { upload->failed = true; };
    put(socialMaxLvlPath(), std::to_string(maxLvl), false, true, taken, failed, true);
    for (const int64_t n : levels) {
        const int64_t score = wholeNumber(section("lvlInfo")[levelKey(n)], "score");
        put(socialScorePath(n), std::to_string(score), false, true, taken, failed, true);
    }
}

void UserData::oweSocialProgress() {
    markUnsent(kSocialProgress);
    wrightData();
}

std::string UserData::socialMaxLvlPath() const { return "user_maxLvl_byFid/" + std::to_string(socialId()); }

std::string UserData::socialScorePath(int64_t lvl) const {
    return "user_lvlScore_byFid/" + levelKey(lvl) + "/" + std::to_string(socialId());
}

void UserData::synchronizeDataToLocal(std::function<void()> after, std::function<void()> failed) {
    struct Merge {
        int answered = 0;
        bool failed = false;
        std::function<void()> after;
        std::function<void()> onFailure;
    };
    auto merge = std::make_shared<Merge>();
    merge->after = std::move(after);
    merge->onFailure = std::move(failed);
    const std::string id = std::to_string(uid());
    const std::pair<const char*, std::string> sections[] = {
        {"personalInfo", "user_personalStats/" + id},
        {"lvlInfo", "user_lvlInfo/" + id},
        {"payInfo", "user_payInfo/" + id + "/resources"},
    };
    for (const auto& [name, path] : sections) {
        get(
            path,
            [this, merge, name = name](const std::string& answer) {
                if (merge->failed) return;
                takeSection(name, answer);
                if (++merge->answered < 3) return;
                wrightData();
                if (merge->after) merge->after();
            },
            [merge] {
                if (merge->failed) return;
                merge->failed = true;
                if (merge->onFailure) merge->onFailure();
            });
    }
}

void UserData::takeSection(const char* name, const std::string& answer) {
    const bool isLvlInfo = std::string_view(name) == "lvlInfo";
    auto accepted = acceptedSection(answer, isLvlInfo);
    if (!accepted) {
        log_.info(std::string("backend has no usable ") + name + "; keeping the local one");
        return;
    }
    userData[name] = std::move(*accepted);
    clearUnsent(name); // the record holds the backend's own copy of it
    if (isLvlInfo) userData["lvlInfo"][levelKey(wholeNumber(userData["lvlInfo"], "maxLvl"))] = freshLevelNode();
}

void UserData::saveOffer(json offer) {
    const json& personal = section("personalInfo");
    const bool isPaying = personal.contains("isPaying") && personal["isPaying"] == true;
    const bool isGoldPurchase = offer.is_object() && offer.contains("type") && offer["type"] == "premCoins";
    if (!isPaying && isGoldPurchase) {
        // The first gold purchase marks the player as paying, so the level of the first payment
        // is taken once and the record's flag agrees with the backend's.
        section("personalInfo")["isPaying"] = true;
        section("payInfo")["firstPaidLvl"] = wholeNumber(section("lvlInfo"), "maxLvl");
        put("user_personalStats/" + std::to_string(uid()) + "/isPaying", "true", true, true);
    }
    put("user_payInfo/" + std::to_string(uid()) + "/" + std::to_string(clock_.wallMillis()), offer.dump(), false,
        false);
}

void UserData::getFreeGold() {
    const int64_t fid = socialId();
    // One collection at a time: overlapping reports would otherwise credit the same grant twice.
    if (fid == 0 || collectingGold_) return;
    collectingGold_ = true;
    get(
        "freeGold/" + std::to_string(fid),
        [this, fid](const std::string& answer) { collectFreeGold(fid, answer); },
        [this] { collectingGold_ = false; });
}

void UserData::collectFreeGold(int64_t fid, const std::string& answer) {
    const auto amount = freeGoldAmount(answer);
    if (!amount && answer != "null") log_.warn("free gold: ignoring an answer that is no positive whole number");
    // The grant is credited once the backend has let go of it, so a failed delete cannot lead to
    // the same grant being credited again at the next report.
    put(
        "freeGold/" + std::to_string(fid), "{}", false, false,
        [this, amount](const std::string&) {
            collectingGold_ = false;
            if (amount) credit(*amount);
        },
        [this] { collectingGold_ = false; });
}

void UserData::credit(int64_t amount) {
    if (creditGold_) {
        creditGold_(amount);
        return;
    }
    json& payInfo = section("payInfo");
    payInfo["premCoins"] = wholeNumber(payInfo, "premCoins") + amount;
    savePayInfo();
}

void UserData::lvlWin(int64_t lvl, int64_t score, int64_t stars) {
    const LevelWinChanges changes = applyLevelWin(section("lvlInfo"), lvl, score, stars);
    if (changes.openedNextLevel) saveMaxLvl(lvl + 1);
    for (int i = 0; i < changes.levelSaves; ++i) saveLevel(lvl);
    if (changes.changed()) keepLocalChange(online());
}

void UserData::keepLocalChange(bool sent) {
    // Offline nothing is sent, so nothing else writes the file: the result must survive the game
    // being closed, marked unsent so the next online report uploads it.
    if (!sent) {
        saveLastConnectDate();
        markUnsent("lvlInfo");
    }
    wrightData();
}

void UserData::saveLevel(int64_t lvl) {
    if (!online()) return;
    const json& node = section("lvlInfo")[levelKey(lvl)];
    // The friends' strip shows the best score, never a lower play that only earned more stars.
    saveCurrentLvlScore(lvl, wholeNumber(node, "score"));
    put("user_lvlInfo/" + std::to_string(uid()) + "/" + levelKey(lvl), node.dump(), true, true, {},
        [this] { markUnsent("lvlInfo"); });
}

void UserData::lvlLose(int64_t lvl) {
    applyLevelLose(section("lvlInfo"), lvl);
    // A lost try is never sent on its own: it goes with the next upload of lvlInfo.
    keepLocalChange(false);
}

} // namespace internetServices
