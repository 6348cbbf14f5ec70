// The auto-reset event: a set is consumed by exactly one wait.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/event.h"

TEST(AutoResetEvent, SetIsConsumedByOneWait) {
    AutoResetEvent event;
    EXPECT_FALSE(event.try_wait()); // created not signalled
    event.set();
    event.set(); // two sets without a waiter still count once
    EXPECT_TRUE(event.try_wait());
    EXPECT_FALSE(event.try_wait());
    event.set();
    event.wait(); // returns at once and resets
    EXPECT_FALSE(event.try_wait());
}

TEST(AutoResetEvent, WaitBlocksUntilSetFromAnotherThread) {
    AutoResetEvent go, done;
    std::atomic<int> stage{0};
    std::thread t([&] {
        go.wait();
        stage = 1;
        done.set();
    });
    EXPECT_EQ(stage.load(), 0);
    go.set();
    done.wait();
    EXPECT_EQ(stage.load(), 1);
    t.join();
}

TEST(AutoResetEvent, EachSetReleasesExactlyOneWaiter) {
    constexpr int WAITERS = 4;
    AutoResetEvent event, passed;
    std::atomic<int> released{0};
    std::thread waiters[WAITERS];
    for (auto& t : waiters)
        t = std::thread([&] {
            event.wait();
            ++released;
            passed.set();
        });
    for (int i = 1; i <= WAITERS; ++i) {
        event.set();
        passed.wait();
        // Only the one waiter released by this set has gone through.
        EXPECT_EQ(released.load(), i);
    }
    for (auto& t : waiters) t.join();
    EXPECT_FALSE(event.try_wait());
}
