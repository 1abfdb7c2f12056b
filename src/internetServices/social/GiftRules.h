#pragma once

// The rules of the gifts window: what ACCEPT does with the ticked requests (energy gifts at most
// five in any 24 hours, help requests answered, invitation rewards paid once), and the
// invitation-reward node read as JSON.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace internetServices::social {

// One row of `requestsArr`.
struct SocialRequest {
    std::string id;        // the request's id on the social network; empty for invitation rewards
    std::string name;      // the sender's name
    std::string friendId;  // `friend`: the sender's social id
    std::string type;      // "energy", "help" or "invite_reward"
    std::string img;       // the sender's photo address, "" until known
    bool tick = false;

    bool operator==(const SocialRequest&) const = default;
};

inline constexpr int kDailyGiftLimit = 5;
inline constexpr int64_t kGiftWindowMs = 86400000;
inline constexpr int kMaxEnergy = 5;

// What the accept works on besides the rows.
struct AcceptState {
    int64_t nowMs = 0;
    std::vector<int64_t> socialGifts;  // times of accepted energy gifts, oldest first
    int energy = 0;
    bool energyUnlimited = false;
    std::set<std::string> paidRewards; // friends whose invitation reward was paid in this run
};

enum class AcceptToast { None, EnergyFull, DailyLimit };

struct AcceptOutcome {
    std::vector<SocialRequest> requests;   // the list after the accept: unticked rows and refused gifts
    std::vector<int64_t> socialGifts;      // old times dropped, accepted gifts' times appended
    int energyAdded = 0;
    int goldCredited = 0;
    std::vector<std::string> deleteRequests; // request ids to delete on the social network
    std::vector<std::string> helpSenders;    // friends to send energy to, in list order
    bool clearRewardNode = false;            // PUT "{}" to the player's own invitation-reward node
    std::set<std::string> paidRewards;
    AcceptToast toast = AcceptToast::None;   // the first refusal; toasts show one at a time
};

// Drops every time more than 24 hours before `nowMs` from the front; a time after `nowMs` (the
// clock was set back) becomes `nowMs`.
std::vector<int64_t> recentGifts(const std::vector<int64_t>& socialGifts, int64_t nowMs);

AcceptOutcome acceptRequests(const std::vector<SocialRequest>& requests, const AcceptState& state);

// The friends' social ids in an invitation-reward node: a JSON list, or an object of numbered
// keys, holding numbers or digits text. "null", empty or malformed text gives none; values that
// are not social ids are skipped, and an id given twice is read once.
std::vector<int64_t> readInvitationRewards(std::string_view text);

// The inviter's node after this player accepted their invitation: the ids already there under the
// keys "0", "1", ..., then `ownId` under the next key unless it is there already.
nlohmann::json invitationRewardObject(std::string_view nodeText, int64_t ownId);

} // namespace internetServices::social
