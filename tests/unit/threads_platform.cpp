// Threads of the operating-system layer: any number started at once, joined
// threads gone, detached starts that overlap each run their own routine.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/event.h"
#include "platform/platform.h"

#ifdef __linux__
#include <dirent.h>

namespace {
// Threads of this process, from the system's own list.
int thread_count() {
    DIR* dir = opendir("/proc/self/task");
    if (dir == nullptr) return -1;
    int n = 0;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') ++n;
    closedir(dir);
    return n;
}
} // namespace
#endif

namespace {

// Each thread checks in, then waits until all have, so that all run at once.
struct Crowd {
    std::atomic<int> arrived{0};
    std::atomic<bool> go{false};
    std::atomic<int> done{0};
};

void crowd_member(void* arg) {
    auto* crowd = static_cast<Crowd*>(arg);
    crowd->arrived.fetch_add(1);
    while (!crowd->go.load()) std::this_thread::yield();
    crowd->done.fetch_add(1);
}

} // namespace

namespace {

// All threads of the crowd started at once, released and joined.
void run_crowd(int threads_count) {
    Crowd crowd;
    JoinableThread threads[80];
    for (int i = 0; i < threads_count; ++i)
        ASSERT_TRUE(start_joinable_thread(threads[i], crowd_member, &crowd));
    while (crowd.arrived.load() < threads_count) std::this_thread::yield();
    crowd.go.store(true);
    for (int i = 0; i < threads_count; ++i) join_thread(threads[i]);
    ASSERT_EQ(crowd.done.load(), threads_count);
    for (int i = 0; i < threads_count; ++i) EXPECT_FALSE(threads[i].running);
    join_thread(threads[0]); // a second join does nothing
}

} // namespace

TEST(PlatformThreads, ManyJoinableThreadsRunAtOnceAndLeaveNoneBehind) {
    constexpr int THREADS = 80; // more than the old Windows list held
    run_crowd(1);               // a sanitizer's runtime may start a thread of its own at first
#ifdef __linux__
    const int before = thread_count();
#endif
    for (int round = 0; round < 10; ++round) run_crowd(THREADS);
#ifdef __linux__
    EXPECT_EQ(thread_count(), before);
#endif
}

namespace {

struct Mark {
    std::atomic<int> hits{0};
};
Mark marks[64];

void hit_mark(void* arg) {
    static_cast<Mark*>(arg)->hits.fetch_add(1);
}

} // namespace

// Detached starts from several threads at once: each runs its own routine
// with its own argument, whatever the others start meanwhile.
TEST(PlatformThreads, OverlappingDetachedStartsKeepTheirArguments) {
    constexpr int STARTERS = 4, EACH = 16;
    std::thread starters[STARTERS];
    for (int s = 0; s < STARTERS; ++s)
        starters[s] = std::thread([s] {
            for (int i = 0; i < EACH; ++i) start_thread(hit_mark, &marks[s * EACH + i]);
        });
    for (std::thread& t : starters) t.join();
    for (Mark& m : marks)
        while (m.hits.load() == 0) std::this_thread::yield();
    for (Mark& m : marks) EXPECT_EQ(m.hits.load(), 1);
}

TEST(PlatformThreads, LogicalCoresCountsTheMachine) {
    const int32_t cores = logical_core_count();
    EXPECT_GE(cores, 1);
    const unsigned known = std::thread::hardware_concurrency();
    if (known != 0) {
        EXPECT_EQ(cores, int32_t(known));
    }
}

// Events past the old list's end still work as events.
TEST(PlatformThreads, ManyEvents) {
    static AutoResetEvent events[100];
    for (AutoResetEvent& e : events) {
        e.set();
        EXPECT_TRUE(e.try_wait());
        EXPECT_FALSE(e.try_wait());
    }
}
