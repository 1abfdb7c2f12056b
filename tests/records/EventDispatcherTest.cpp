// The shared dispatcher: listeners by type, removal during dispatch, one-shot listeners.
#include "internetServices/EventDispatcher.h"

#include <gtest/gtest.h>

using internetServices::EventDispatcher;
using internetServices::ServerEvent;

namespace {

TEST(EventDispatcher, ListenersOfTheTypeRunInOrder) {
    EventDispatcher dis;
    std::vector<std::string> calls;
    dis.addEventListener(ServerEvent::FB_CONNECTED, [&](const ServerEvent& e) { calls.push_back("a:" + e.type); });
    // Registered between the two others, to show that another type neither runs nor disturbs their
    // order.
    dis.addEventListener(ServerEvent::SHOPING_SUCCESSFUL, [&](const ServerEvent&) { calls.push_back("shop"); });
    dis.addEventListener(ServerEvent::FB_CONNECTED, [&](const ServerEvent&) { calls.push_back("b"); });
    dis.dispatchEvent({ServerEvent::FB_CONNECTED});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:FB_CONNECTED", "b"}));
}

TEST(EventDispatcher, ListenersMayRemoveThemselvesAndOthers) {
    EventDispatcher dis;
    int first = 0, second = 0;
    // Declared ahead because the first listener names it before the second one exists. Both ids
    // are captured by reference, so the values assigned later are the ones seen during dispatch.
    EventDispatcher::ListenerId secondId = 0;
    EventDispatcher::ListenerId firstId = dis.addEventListener("FB_CONNECTED", [&](const ServerEvent&) {
        ++first;
        dis.removeEventListener(firstId);
        dis.removeEventListener(secondId);
    });
    secondId = dis.addEventListener("FB_CONNECTED", [&](const ServerEvent&) { ++second; });
    dis.dispatchEvent({"FB_CONNECTED"});
    // Finds no listener left, so the counts must not move.
    dis.dispatchEvent({"FB_CONNECTED"});
    EXPECT_EQ(first, 1);
    // The removal has to take effect within the running dispatch; looping over an unchecked copy
    // of the list would still call the second listener.
    EXPECT_EQ(second, 0) << "removed before its turn";
    EXPECT_FALSE(dis.hasEventListener("FB_CONNECTED"));
}

TEST(EventDispatcher, OneShotListenerRunsOnce) {
    EventDispatcher dis;
    int calls = 0;
    // Has to be removed before its callback runs. If it were removed afterwards, the dispatch
    // inside would call it again and recurse without end.
    dis.addOneShotListener(ServerEvent::SHOPING_SUCCESSFUL, [&](const ServerEvent&) {
        ++calls;
        dis.dispatchEvent({ServerEvent::SHOPING_SUCCESSFUL}); // re-entrant dispatch finds it gone
    });
    dis.dispatchEvent({ServerEvent::SHOPING_SUCCESSFUL});
    dis.dispatchEvent({ServerEvent::SHOPING_SUCCESSFUL});
    EXPECT_EQ(calls, 1);
}

} // namespace
