/*
 * Works out the result of accepting ticked gift rows as plain data; nothing is sent or stored
 * here. The gift times are trimmed first, because their count sets how many energy gifts may still
 * be taken, and the ticked rows are then handled in list order against one shared outcome. The
 * last two functions convert the invitation-reward node between JSON text and ids.
 */
#include "internetServices/social/GiftRules.h"

#include <algorithm>

#include "internetServices/social/ProfileRecord.h"

namespace internetServices::social {

using nlohmann::json;

std::vector<int64_t> recentGifts(const std::vector<int64_t>& socialGifts, int64_t nowMs) {
    // The scan stops at the first time still inside the window, so it relies on oldest-first
    // order. A gift exactly 86400000 ms old still counts.
    auto first = socialGifts.begin();
    while (first != socialGifts.end() && nowMs - *first > kGiftWindowMs) ++first;
    std::vector<int64_t> recent(first, socialGifts.end());
    // A time after now was stamped by a clock since set back: it counts as taken now, so the
    // limit lapses a day from here rather than a day after the clock's wrong time.
    for (int64_t& time : recent) time = std::min(time, nowMs);
    return recent;
}

namespace {

void refuse(AcceptOutcome& out, const SocialRequest& request, AcceptToast toast) {
    out.requests.push_back(request);
    if (out.toast == AcceptToast::None) out.toast = toast;
}

// Energy already added by earlier rows counts: starting at 3 with three ticked gifts and enough
// allowance, two are taken and the third is refused as EnergyFull. When both limits apply,
// EnergyFull is the one reported.
void acceptEnergy(AcceptOutcome& out, const SocialRequest& request, const AcceptState& state, int& allowed) {
    const int energy = state.energy + out.energyAdded;
    if (state.energyUnlimited || energy >= kMaxEnergy) return refuse(out, request, AcceptToast::EnergyFull);
    if (allowed <= 0) return refuse(out, request, AcceptToast::DailyLimit);
    ++out.energyAdded;
    --allowed;
    out.socialGifts.push_back(state.nowMs);
    out.deleteRequests.push_back(request.id);
}

} // namespace

AcceptOutcome acceptRequests(const std::vector<SocialRequest>& requests, const AcceptState& state) {
    AcceptOutcome out;
    out.socialGifts = recentGifts(state.socialGifts, state.nowMs);
    out.paidRewards = state.paidRewards;
    int allowed = std::max(0, kDailyGiftLimit - static_cast<int>(out.socialGifts.size()));
    std::vector<SocialRequest> taken;
    // Unticked rows are copied before any gift is judged, so refused gifts end up behind them.
    for (const auto& request : requests) (request.tick ? taken : out.requests).push_back(request);

    for (const auto& request : taken) {
        if (request.type == "energy") {
            acceptEnergy(out, request, state, allowed);
        } else if (request.type == "help") {
            out.helpSenders.push_back(request.friendId);
            out.deleteRequests.push_back(request.id);
        } else if (request.type == "invite_reward") {
            // The node goes as a whole; a reward read twice, or accepted again, pays nothing more.
            out.clearRewardNode = true;
            if (out.paidRewards.insert(request.friendId).second) ++out.goldCredited;
        }
    }
    return out;
}

std::vector<int64_t> readInvitationRewards(std::string_view text) {
    std::vector<int64_t> ids;
    const json node = json::parse(text, nullptr, false);
    if (!node.is_array() && !node.is_object()) return ids;
    for (const auto& value : node) {
        const auto id = socialIdOf(value);
        if (id && std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
    }
    return ids;
}

json invitationRewardObject(std::string_view nodeText, int64_t ownId) {
    auto ids = readInvitationRewards(nodeText);
    if (std::find(ids.begin(), ids.end(), ownId) == ids.end()) ids.push_back(ownId);
    json object = json::object();
    // Keys are renumbered from "0": a node {"3":7} with own id 9 becomes {"0":7,"1":9}.
    for (size_t i = 0; i < ids.size(); ++i) object[std::to_string(i)] = ids[i];
    return object;
}

} // namespace internetServices::social
