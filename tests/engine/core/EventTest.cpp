/*
 * Checks the order and timing rules of engine::Event. Listeners are lambdas that capture a local
 * log or counter by reference, so a test can compare what ran after an Invoke. The delicate part
 * is the listener list changing while an Invoke is walking it.
 */
#include "engine/core/Event.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(EventTest, ListenersRunInOrderAdded) {
    engine::Event<int> e;
    std::vector<std::string> calls;
    e.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(EventTest, ListenerAddedDuringInvokeWaitsForNextInvoke) {
    engine::Event<> e;
    std::vector<std::string> calls;
    e.AddListener([&] {
        calls.push_back("a");
        // The log holds one entry only during the first Invoke, so the late listener is added
        // once; the second Invoke starts with "a" already logged and adds nothing.
        if (calls.size() == 1) e.AddListener([&] { calls.push_back("late"); });
    });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

TEST(EventTest, ListenerRemovedDuringInvokeIsSkipped) {
    engine::Event<> e;
    std::vector<std::string> calls;
    // Captured by reference, because the id exists only once the second listener is added, after
    // the lambda that uses it.
    engine::ListenerId second = 0;
    e.AddListener([&] {
        calls.push_back("a");
        e.RemoveListener(second);
    });
    second = e.AddListener([&] { calls.push_back("b"); });
    e.AddListener([&] { calls.push_back("c"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(e.ListenerCount(), 2u);
}

TEST(EventTest, ListenerRemovingItselfRunsOnce) {
    engine::Event<> e;
    int runs = 0;
    engine::ListenerId self = 0;
    self = e.AddListener([&] {
        ++runs;
        e.RemoveListener(self);
    });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(runs, 1);
}

TEST(EventTest, CopyStartsWithoutListeners) {
    engine::Event<> e;
    int runs = 0;
    e.AddListener([&] { ++runs; });
    engine::Event<> copy = e;
    copy.Invoke();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(copy.ListenerCount(), 0u);
}

}  // namespace
