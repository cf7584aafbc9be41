#include "framework/Multicast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Names.h"

namespace framework {
namespace {

TEST(Multicast, CallsInSubscriptionOrderAndUnsubscribeRemovesOnlyItsOwn) {
    Multicast<int> changed;
    std::vector<std::string> calls;
    const SubscriptionToken a =
        changed.Subscribe([&](int v) { calls.push_back(pairlink::testing::Numbered("a", v)); });
    changed.Subscribe([&](int v) { calls.push_back(pairlink::testing::Numbered("b", v)); });
    changed.Invoke(1);
    changed.Unsubscribe(a);
    changed.Unsubscribe(a);      // spent
    changed.Unsubscribe(12345);  // never issued
    changed.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(changed.Count(), 1u);
}

// Subscribers often come and go from inside a notification (a screen closes itself, another opens).
TEST(Multicast, ChangesMadeDuringACallTakeEffectSafely) {
    Multicast<int> changed;
    std::vector<std::string> calls;
    SubscriptionToken self = 0;
    SubscriptionToken victim = 0;
    self = changed.Subscribe([&](int) {
        calls.push_back("self");
        changed.Unsubscribe(self);
    });
    changed.Subscribe([&](int v) {
        calls.push_back("killer");
        changed.Unsubscribe(victim);
        // Many additions force the list to grow while this callback runs.
        for (int i = 0; i < 20; ++i) changed.Subscribe([&calls](int) { calls.push_back("late"); });
        if (v == 1) changed.Invoke(2);  // nested call sees the current list
    });
    victim = changed.Subscribe([&](int) { calls.push_back("victim"); });

    changed.Invoke(1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "victim"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "self"), 1);
    EXPECT_EQ(calls[0], "self");
    EXPECT_EQ(calls[1], "killer");
    EXPECT_EQ(calls[2], "killer");  // the nested call: self is gone, the first 20 late ones follow
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "late"), 20);
    EXPECT_EQ(changed.Count(), 41u);  // killer and forty late ones
}

}  // namespace
}  // namespace framework
