#pragma once

// The player record `userData` and everything that keeps it: its signed file
// "configurators/user", its backend mirror (`personalInfo`, `lvlInfo`, `payInfo` under the
// player's uid), the auth token of every request on a player's node, level results, the purchase
// log and free gold. The game root owns one instance; other features change `userData` directly
// and call wrightData() after their change.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "internetServices/RequestChannel.h"

namespace records {
class Utilities;
}
namespace platform {
class Clock;
class Log;
class Random;
struct Settings;
} // namespace platform

namespace internetServices {

class UserData {
public:
    // Gold granted on the backend goes through the gold wallet of the meta-game when one is set;
    // without it, it is added to `payInfo.premCoins` and the section is sent.
    using GoldCredit = std::function<void(int64_t amount)>;

    static constexpr const char* kFile = "configurators/user";
    // The last copy of the record that was saved or read back verified, restored when the record
    // is rejected.
    static constexpr const char* kBackupFile = "configurators/user.backup";
    // The record's local list of mirrored sections changed since the backend last took them.
    static constexpr const char* kUnsentSections = "unsentSections";
    // Its entry for the social-keyed progress nodes (maxLvl and the scores of an upload), which
    // friends' maps and score strips read: owed until the backend has taken each of them.
    static constexpr const char* kSocialProgress = "socialProgress";
    // Draws of a fresh uid per online report before createUser gives up until the next one.
    static constexpr int kMaxUidDraws = 5;

    UserData(records::Utilities& files, const platform::Clock& clock, const platform::Settings& settings,
             platform::Random& random, platform::Log& log);

    // The request function; set by Server before any request.
    void setRequests(RequestChannel* requests) { requests_ = requests; }
    void setGoldCredit(GoldCredit credit) { creditGold_ = std::move(credit); }
    // `curLvl` of the level controller, for offer records (0 until one is set).
    void setCurrentLevel(std::function<int64_t()> curLvl) { curLvl_ = std::move(curLvl); }

    // The record; an empty object until readData.
    nlohmann::json userData = nlohmann::json::object();

    // Loads the record: written with the defaults when absent; when rejected, the last good copy
    // (kept at every verified read and every save) is restored, or a new player starts when there
    // is none.
    void readData();
    // Writes the whole record to its file, and the good copy beside it.
    bool wrightData();

    // The auth token; a non-empty argument replaces the uid or the fid claim.
    std::string madeAuthToken(const std::string& uid = "", const std::string& fid = "") const;

    void createUser();
    void synchronizeDataToServer();
    // Takes the three mirrored sections from the backend; `after` runs when all three answered,
    // `failed` (once) when one of them did not, leaving the sections that did answer taken.
    void synchronizeDataToLocal(std::function<void()> after = {}, std::function<void()> failed = {});
    void savePersonalInfo();
    void savePayInfo();
    void saveOffer(nlohmann::json offer);
    void getFreeGold();
    void lvlWin(int64_t lvl, int64_t score, int64_t stars);
    void lvlLose(int64_t lvl);

    // The stamp: `lastConnectDate` becomes now; online, it is sent (which writes the record).
    void saveLastConnectDate();
    void saveLvlInfo();
    void saveMaxLvl(int64_t maxLvl);
    void saveCurrentLvlScore(int64_t lvl, int64_t score);

    // A mirrored section, made an object with its defaults first if it is not one.
    nlohmann::json& personalInfo() { return section("personalInfo"); }
    nlohmann::json& lvlInfo() { return section("lvlInfo"); }
    nlohmann::json& payInfo() { return section("payInfo"); }

    int64_t uid() const;
    int64_t socialId() const; // `facebook` of `personalInfo`; 0 when never logged in
    bool isSocialPlayer() const;

    // The address of a player's node with a fresh token.
    std::string nodeUrl(const std::string& path) const;

private:
    nlohmann::json& section(const char* name);
    // A PUT on a player's node. `saveServerDate` first stamps the last-connect date; `saveLocal`
    // then writes the record to its file; both happen before the request leaves.
    void put(const std::string& path, const std::string& body, bool saveLocal, bool saveServerDate,
             RequestChannel::OnComplete onComplete = {}, RequestChannel::OnError onError = {},
             bool inBackground = false);
    void get(const std::string& path, RequestChannel::OnComplete onComplete, RequestChannel::OnError onError = {});
    bool online() const { return requests_ && requests_->isOnline(); }
    // A node under uid 0: the player is not created yet, so it is nobody's and is not sent.
    bool isUnownedPlayerNode(const std::string& path) const;
    void tryUid(int drawsLeft);
    void upload();
    void uploadLevels();
    void putMaxLvl(int64_t maxLvl); // the uid's own maxLvl node
    // The social-keyed progress nodes of an upload. They leave behind every request the player
    // waits for, and the record owes them until the backend has answered each one.
    void uploadSocialProgress(int64_t maxLvl);
    // A social-keyed progress PUT failed: the whole upload of those nodes goes at the next report.
    void oweSocialProgress();
    std::string socialMaxLvlPath() const;
    std::string socialScorePath(int64_t lvl) const;
    void restoreRejectedRecord();
    void completeMembers();
    void putSection(const char* name, const std::string& path);
    void markUnsent(const std::string& name);
    bool clearUnsent(const std::string& name);
    bool isUnsent(const std::string& name);
    nlohmann::json& unsentSections();
    void saveLevel(int64_t lvl);
    void keepLocalChange(bool sent);
    void takeSection(const char* name, const std::string& answer);
    void collectFreeGold(int64_t fid, const std::string& answer);
    void credit(int64_t amount);

    records::Utilities& files_;
    const platform::Clock& clock_;
    const platform::Settings& settings_;
    platform::Random& random_;
    platform::Log& log_;
    RequestChannel* requests_ = nullptr;
    GoldCredit creditGold_;
    std::function<int64_t()> curLvl_;
    bool creatingUser_ = false;
    // The record came back from its good copy: the backend's copy is taken at the next report.
    bool takeBackendCopy_ = false;
    // The record as this object last wrote it: a save of the same content writes nothing (an
    // upload's hundred stamps save the same record within one frame).
    std::string lastWritten_;
    // Changes of each section in this run, so an answer to an older copy clears no newer change.
    std::map<std::string, int> changes_;
    bool collectingGold_ = false;
};

} // namespace internetServices
