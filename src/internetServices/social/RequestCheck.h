#pragma once

// The request check of the gifts window (`checkRequests`): the player's incoming social requests
// from the graph ("energy" gifts and "help" asks, one row per sender and kind, with the sender's
// photo), invitations answered by paying the inviter's reward node, then this player's own
// invitation rewards with the friends' names and photos. The list is `requestsArr`.
//
// Every check has a generation: starting a check abandons the one before, whose late answers
// then change nothing, so two overlapping checks cannot list a request twice (and pay it twice)
// nor take a live request of the newer check for a duplicate and delete it. Requests this run
// has already accepted or rejected are deleted again instead of being listed, and an invitation
// whose reward is being sent is not sent a second time meanwhile.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "internetServices/RequestChannel.h"
#include "internetServices/social/GiftRules.h"

namespace internetServices::social {

struct CheckReach {
    RequestChannel& channel;
    // The graph address of a path with its query ("/v2.8/me/apprequests?fields=data,from"), with
    // the login's access token appended.
    std::function<std::string(const std::string& pathAndQuery)> graphUrl;
    // The database address of a node with an auth token; a non-empty `uid` or `fid` replaces
    // that claim of the player's own token.
    std::function<std::string(const std::string& node, const std::string& uid, const std::string& fid)> nodeUrl;
    // The player's social id; 0 when there is none.
    std::function<int64_t()> ownId;
};

class RequestCheck {
public:
    enum class Result { Done, Failed };
    using Finished = std::function<void(Result)>;

    explicit RequestCheck(CheckReach reach);

    std::vector<SocialRequest> requestsArr;

    // Empties the list and asks again; `finished` runs once when every answer of this check has
    // come (Failed when the requests themselves could not be read). A check still running is
    // abandoned and its `finished` never runs.
    void start(Finished finished);
    bool running() const { return running_; }
    int generation() const { return generation_; }
    bool isOnline() const { return reach_.channel.isOnline(); }

    // Deletes a request on the social network and remembers it as handled in this run.
    void deleteRequest(const std::string& id);
    // Writes the player's own invitation-reward node with the friends still to be paid; with none
    // left the node is deleted.
    void writeRewardNode(const std::vector<SocialRequest>& remaining);

private:
    void onRequests(int generation, const std::string& answer);
    void addRequest(int generation, const nlohmann::json& request);
    void askPhoto(int generation, const std::string& id, const std::string& friendId);
    void askRewards(int generation);
    void onRewards(int generation, const std::string& answer);
    void sendInvitationReward(const std::string& inviter, const std::string& requestId);
    void answered(int generation);
    void finish(int generation, Result result);

    CheckReach reach_;
    int generation_ = 0;
    bool running_ = false;
    bool rewardsAsked_ = false;
    int pending_ = 0;
    Finished finished_;
    std::set<std::string> handled_;
    std::set<std::string> invitesInFlight_;
};

// Graph request ids and social ids go into addresses: digits (and "_" in request ids) only.
bool isSocialIdText(const std::string& text);
bool isRequestIdText(const std::string& text);

} // namespace internetServices::social
