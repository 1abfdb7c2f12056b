#pragma once

// One dispatcher shared by the whole game (owned by Server as `dis`). Listeners are called in the
// order they were added; a listener may add or remove listeners, itself included, while an event
// is being dispatched: one removed before its turn is not called, one added is called from the
// next event on.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "internetServices/ServerEvent.h"

namespace internetServices {

class EventDispatcher {
public:
    using ListenerId = uint64_t; // 0 is never issued
    using Listener = std::function<void(const ServerEvent& event)>;

    ListenerId addEventListener(std::string type, Listener listener);
    // A listener that removes itself after its first call (the windows waiting for one purchase).
    ListenerId addOneShotListener(std::string type, Listener listener);
    bool removeEventListener(ListenerId id);
    bool hasEventListener(const std::string& type) const;

    void dispatchEvent(const ServerEvent& event);

private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener listener;
        bool oneShot;
    };
    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
};

} // namespace internetServices
