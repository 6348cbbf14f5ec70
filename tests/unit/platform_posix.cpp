// The operating-system layer: clocks, the executable's path, thread priority.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "platform/platform.h"

TEST(Platform, TickCountFollowsTheMonotonicClock) {
    uint32_t t0 = tick_count();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    uint32_t elapsed = tick_count() - t0; // unsigned: right across a wrap too
    // The lower bound leaves one millisecond of slack under the sleep, and the upper one is wide
    // so that a busy machine does not fail the test.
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
    // The difference is taken around the clock, so midnight between the two readings does no harm.
    // With theirs at 86399 and ours at 0 it is (0 - 86399 + 86400) % 86400 = 1. A value of 86398
    // or more means ours is one or two seconds behind.
    int diff = (ours - theirs + 86400) % 86400;
    EXPECT_TRUE(diff <= 2 || diff >= 86398) << ours << " vs " << theirs;
    EXPECT_GE(t.millisecond, 0);
    EXPECT_LT(t.millisecond, 1000);
}

TEST(Platform, ExecutablePathIsThisProgram) {
    char path[512];
    ASSERT_TRUE(executable_path(path, sizeof path));
    EXPECT_EQ(path[0], '/');
    // The name is that of the test program itself, so renaming the build target means changing the
    // expected text as well.
    const char* name = strrchr(path, '/') + 1;
    EXPECT_STREQ(name, "test_platform_posix");
    EXPECT_EQ(access(path, X_OK), 0);

    char tiny[4];
    EXPECT_FALSE(executable_path(tiny, sizeof tiny)); // refused, not cut
    EXPECT_EQ(tiny[0], 0);
}

// The work runs in a thread of its own because an ordinary process may not be allowed to raise its
// priority again. On Linux each thread has its own nice value, which is why getpriority is given
// the thread id.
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
    // 19 is the highest nice value, so there is no step left to take. This stands after the join
    // because GTEST_SKIP returns only from the function it is in, which inside the thread would be
    // the lambda.
    if (before >= 19) GTEST_SKIP() << "already at the lowest priority";
    EXPECT_EQ(after_one, before + 1);
    EXPECT_EQ(after_two, before + 1);
    // Only the calling thread is lowered.
    EXPECT_EQ(getpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid))), before);
}

TEST(Platform, UserSettingsFolderFollowsXdgThenHome) {
    struct Case {
        const char* xdg;      // null: unset
        const char* home;     // null: unset
        const char* expected; // null: none
    } cases[] = {
        {"/x/conf", "/home/me", "/x/conf"},
        {"/x/conf", nullptr, "/x/conf"},
        {"", "/home/me", "/home/me/.config"},
        {nullptr, "/home/me", "/home/me/.config"},
        {"relative/conf", "/home/me", "/home/me/.config"}, // not absolute: ignored
        {nullptr, "", nullptr},
        {nullptr, nullptr, nullptr},
    };
    // The values are copied into strings because later setenv calls may invalidate the pointers
    // from getenv. The flags keep an unset variable apart from an empty one, so that the end of
    // the test can restore either.
    std::string saved_xdg = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
    bool had_xdg = getenv("XDG_CONFIG_HOME") != nullptr;
    std::string saved_home = getenv("HOME") ? getenv("HOME") : "";
    bool had_home = getenv("HOME") != nullptr;
    auto put = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    // An absolute XDG_CONFIG_HOME is taken as it stands; otherwise "/.config" is added to HOME.
    // With neither usable, the call returns false and leaves an empty string.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)"));
        put("XDG_CONFIG_HOME", c.xdg);
        put("HOME", c.home);
        char out[64];
        EXPECT_EQ(user_config_dir(out, sizeof out), c.expected != nullptr);
        EXPECT_STREQ(out, c.expected ? c.expected : "");
    }
    // A folder that does not fit is refused, not cut.
    put("XDG_CONFIG_HOME", nullptr);
    // The name alone is longer than the 16 bytes of the buffer, before "/.config" is added.
    put("HOME", "/home/someone-with-a-long-name");
    char tiny[16];
    EXPECT_FALSE(user_config_dir(tiny, sizeof tiny));
    EXPECT_STREQ(tiny, "");
    put("XDG_CONFIG_HOME", had_xdg ? saved_xdg.c_str() : nullptr);
    put("HOME", had_home ? saved_home.c_str() : nullptr);
}

// A folder such as "/" exists but does not count as a file, and a null path gives false.
TEST(Platform, FileExistsOnlyForFiles) {
    char exe[512];
    ASSERT_TRUE(executable_path(exe, sizeof exe));
    EXPECT_TRUE(file_exists(exe));
    EXPECT_FALSE(file_exists("/"));
    EXPECT_FALSE(file_exists("/no/such/file"));
    EXPECT_FALSE(file_exists(nullptr));
    EXPECT_EQ(system_config_dir()[0], '/');
}
