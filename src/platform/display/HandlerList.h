#pragma once

// A list of callbacks with ids, safe to change while it is being invoked: a handler may remove
// itself or others, or add new ones, and the current round calls only those still registered.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

using HandlerId = std::uint64_t;

template <typename... Args>
class HandlerList {
public:
    using Function = std::function<void(Args...)>;

    HandlerId add(Function function) {
        auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(function), true});
        entries_.push_back(entry);
        return entry->id;
    }

    bool remove(HandlerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void clear() {
        for (auto& entry : entries_) entry->live = false;
        entries_.clear();
    }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    void invoke(Args... args) {
        if (entries_.empty()) return;
        auto round = entries_; // a snapshot: handlers may change the list meanwhile
        for (auto& entry : round) {
            if (entry->live) entry->function(args...);
        }
    }

private:
    struct Entry {
        HandlerId id;
        Function function;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    HandlerId nextId_ = 1;
};

} // namespace platform
