// The Windows operating-system layer: kernel events, the engine thread's
// start, clocks and the executable's path.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>

#include "platform/event.h"
#include "platform/platform.h"

TEST(Win32Event, AutoResetsAndDoesNotCount) {
    AutoResetEvent e;
    EXPECT_FALSE(e.try_wait()); // created not signalled
    e.set();
    e.set(); // a second set before any wait adds nothing
    EXPECT_TRUE(e.try_wait());
    EXPECT_FALSE(e.try_wait());
    e.set();
    e.wait(); // returns at once and consumes the signal
    EXPECT_FALSE(e.try_wait());
}

namespace {

// Ping-pong between two threads over two events, as the mailbox uses them.
struct PingPong {
    AutoResetEvent ping, pong;
    std::atomic<int> rounds{0};
};

void answer_pings(void* arg) {
    auto* pp = static_cast<PingPong*>(arg);
    for (;;) {
        pp->ping.wait();
        pp->rounds.fetch_add(1);
        pp->pong.set();
    }
}

} // namespace

TEST(Win32Event, WakesTheOtherThreadEveryTime) {
    static PingPong pp; // the thread runs until the process ends
    ASSERT_TRUE(start_thread(answer_pings, &pp));
    for (int i = 1; i <= 1000; i++) {
        pp.ping.set();
        pp.pong.wait();
        ASSERT_EQ(pp.rounds.load(), i);
    }
    EXPECT_FALSE(pp.pong.try_wait());
}

namespace {

// The other side of a poll: every ping is answered by a pong that the test
// takes with try_wait alone, as the search takes a posted command.
void answer_polled_pings(void* arg) {
    auto* pp = static_cast<PingPong*>(arg);
    for (;;) {
        pp->ping.wait();
        pp->pong.set();
    }
}

} // namespace

// try_wait skips the system call while no set has come since its last look:
// a set made while the poller is looking must still be seen by a later poll,
// and one that a wait has consumed must not be reported again.
TEST(Win32Event, PollSeesEverySetFromAnotherThread) {
    static PingPong pp;
    ASSERT_TRUE(start_thread(answer_polled_pings, &pp));
    for (int i = 0; i < 2000; i++) {
        pp.ping.set();
        if (i % 3 == 2) {
            pp.pong.wait();
        } else {
            DWORD start = GetTickCount();
            while (!pp.pong.try_wait()) ASSERT_LT(GetTickCount() - start, 10000u) << "round " << i;
        }
        ASSERT_FALSE(pp.pong.try_wait()) << "round " << i;
    }
}

TEST(Win32Platform, ExecutablePathIsTheRunningProgram) {
    char path[512];
    ASSERT_TRUE(executable_path(path, sizeof path));
    const char* slash = std::strrchr(path, '\\');
    ASSERT_NE(slash, nullptr);
    EXPECT_STREQ(slash, "\\test_platform_win32.exe");
    // Too small a buffer is refused rather than returning a cut path.
    char tiny[8];
    EXPECT_FALSE(executable_path(tiny, sizeof tiny));
    EXPECT_STREQ(tiny, "");
}

// The settings file is read only beside the executable: no user or system folder.
TEST(Win32Platform, SettingsOnlyBesideTheExecutable) {
    char out[64] = "x";
    EXPECT_FALSE(user_config_dir(out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_EQ(system_config_dir(), nullptr);
    char exe[512];
    ASSERT_TRUE(executable_path(exe, sizeof exe));
    EXPECT_TRUE(file_exists(exe));
    EXPECT_FALSE(file_exists("C:\\"));
    EXPECT_FALSE(file_exists("C:\\no\\such\\file"));
}

TEST(Win32Platform, PathSeparatorsOfWindows) {
    EXPECT_TRUE(is_path_separator('\\'));
    EXPECT_TRUE(is_path_separator('/'));
    EXPECT_FALSE(is_path_separator(':'));
}

TEST(Win32Platform, ClocksAreTheSystemOnes) {
    uint32_t before = GetTickCount();
    uint32_t ours = tick_count();
    EXPECT_LE(ours - before, 1000u);
    UtcTime t = utc_time_now();
    EXPECT_TRUE(t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60);
    EXPECT_TRUE(t.second >= 0 && t.second < 61 && t.millisecond >= 0 && t.millisecond < 1000);
}

TEST(Win32Platform, LowerPriorityIsBelowNormal) {
    static std::atomic<int> seen{THREAD_PRIORITY_ERROR_RETURN};
    static AutoResetEvent done;
    auto body = [](void*) {
        lower_thread_priority();
        seen = GetThreadPriority(GetCurrentThread());
        done.set();
    };
    ASSERT_TRUE(start_thread(body, nullptr));
    done.wait();
    EXPECT_EQ(seen.load(), THREAD_PRIORITY_BELOW_NORMAL);
}
