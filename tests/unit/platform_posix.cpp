// The operating-system layer: clocks, the executable's path, thread priority.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/platform.h"

TEST(Platform, TickCountFollowsTheMonotonicClock) {
    uint32_t t0 = tick_count();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    uint32_t elapsed = tick_count() - t0; // unsigned: right across a wrap too
    EXPECT_GE(elapsed, 29u);
    EXPECT_LT(elapsed, 5000u);
}

TEST(Platform, UtcTimeOfDay) {
    time_t now = time(nullptr);
    UtcTime t = utc_time_now();
    tm utc;
    gmtime_r(&now, &utc);
    int ours = t.hour * 3600 + t.minute * 60 + t.second;
    int theirs = utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec;
    int diff = (ours - theirs + 86400) % 86400;
    EXPECT_TRUE(diff <= 2 || diff >= 86398) << ours << " vs " << theirs;
    EXPECT_GE(t.millisecond, 0);
    EXPECT_LT(t.millisecond, 1000);
}

TEST(Platform, ExecutablePathIsThisProgram) {
    char path[512];
    ASSERT_TRUE(executable_path(path, sizeof path));
    EXPECT_EQ(path[0], '/');
    const char* name = strrchr(path, '/') + 1;
    EXPECT_STREQ(name, "test_platform_posix");
    EXPECT_EQ(access(path, X_OK), 0);

    char tiny[4];
    EXPECT_FALSE(executable_path(tiny, sizeof tiny)); // refused, not cut
    EXPECT_EQ(tiny[0], 0);
}

TEST(Platform, LowerPriorityGoesOneStepBelowNormalOnce) {
    int before = 0, after_one = 0, after_two = 0;
    std::thread t([&] {
        id_t tid = id_t(syscall(SYS_gettid));
        before = getpriority(PRIO_PROCESS, tid);
        lower_thread_priority();
        after_one = getpriority(PRIO_PROCESS, tid);
        lower_thread_priority(); // every think asks again
        after_two = getpriority(PRIO_PROCESS, tid);
    });
    t.join();
    if (before >= 19) GTEST_SKIP() << "already at the lowest priority";
    EXPECT_EQ(after_one, before + 1);
    EXPECT_EQ(after_two, before + 1);
    // Only the calling thread is lowered.
    EXPECT_EQ(getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid))), before);
}
