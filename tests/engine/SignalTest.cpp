/*
 * Checks who gets called when a signal fires, with the order of calls recorded as strings.
 * Listeners are attached either through a connection object, which detaches them when it dies, or
 * directly, to stay until all are removed. The harder cases change the listener list from inside a
 * listener.
 */
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Signal, AConnectionListensForAsLongAsItLivesAndMayOutliveItsSignal) {
    auto signal = std::make_unique<Signal<int>>();
    std::vector<std::string> calls;
    Connection kept = signal->Connect([&](int v) { calls.push_back("kept" + std::to_string(v)); });
    {
        Connection scoped = signal->Connect([&](int v) { calls.push_back("scoped" + std::to_string(v)); });
        signal->Invoke(1);
    }
    signal->Invoke(2);
    // Moving hands the subscription over: the source reports disconnected, and the listener still
    // hears the third call just once.
    Connection moved = std::move(kept);
    EXPECT_FALSE(kept.Connected());
    EXPECT_TRUE(moved.Connected());
    signal->Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept1", "scoped1", "kept2", "kept3"}));

    signal.reset();
    EXPECT_FALSE(moved.Connected());
    moved.Reset();  // the signal has gone: nothing to reach
}

// A listener may close the screen that owns other listeners (or all of them) while being called.
TEST(Signal, ListenersRemovedDuringACallAreNotCalledByItAndAddedOnesWait) {
    Signal<> clicked;
    std::vector<std::string> calls;
    Connection later;
    clicked.AddListener([&] {
        calls.push_back("first");
        later.Reset();
        // Each call adds one more listener. The first call logs only "first"; the second logs
        // "first" and "added" and adds another, which leaves three attached.
        clicked.AddListener([&] { calls.push_back("added"); });
    });
    later = clicked.Connect([&] { calls.push_back("later"); });
    clicked.Invoke();
    clicked.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
    EXPECT_EQ(clicked.ListenerCount(), 3u);

    calls.clear();
    clicked.RemoveAllListeners();
    clicked.AddListener([&] {
        calls.push_back("clearer");
        // This removes the running listener too, so "cleared" is skipped in this call and the
        // second call reaches nobody.
        clicked.RemoveAllListeners();
    });
    clicked.AddListener([&] { calls.push_back("cleared"); });
    clicked.Invoke();
    clicked.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"clearer"}));
    EXPECT_EQ(clicked.ListenerCount(), 0u);
}

}  // namespace
}  // namespace engine
