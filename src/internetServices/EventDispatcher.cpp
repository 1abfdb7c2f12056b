#include "internetServices/EventDispatcher.h"

#include <algorithm>

namespace internetServices {

EventDispatcher::ListenerId EventDispatcher::addEventListener(std::string type, Listener listener) {
    entries_.push_back({nextId_, std::move(type), std::move(listener), false});
    return nextId_++;
}

EventDispatcher::ListenerId EventDispatcher::addOneShotListener(std::string type, Listener listener) {
    entries_.push_back({nextId_, std::move(type), std::move(listener), true});
    return nextId_++;
}

bool EventDispatcher::removeEventListener(ListenerId id) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(), [&type](const Entry& e) { return e.type == type; });
}

void EventDispatcher::dispatchEvent(const ServerEvent& event) {
    // Ids of the listeners present now; each is looked up again before its call, so removals
    // made by earlier listeners are honoured.
    std::vector<ListenerId> due;
    for (const Entry& entry : entries_) {
        if (entry.type == event.type) due.push_back(entry.id);
    }
    for (ListenerId id : due) {
        const auto found = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (found == entries_.end()) continue;
        Listener listener = found->listener; // a copy: the listener may remove itself
        if (found->oneShot) entries_.erase(found);
        listener(event);
    }
}

} // namespace internetServices
